#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"
#include "tools/checkers/AssetChecker.h"

// The generated skeletons read by the engine's own runtime: every one the
// game names loads, every attachment finds its atlas region, and the
// animations and events the game waits for are there with a length.
TEST(GeneratedSkeletons, LoadInTheEngineWithEveryNamedAnimationAndEvent) {
    AssetChecker checker(BL_ASSET_DIR);
    checker.check();
    ASSERT_FALSE(checker.skeletonUses().empty());
    eng::FileUtils::getInstance().setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
    for (const auto& [file, use] : checker.skeletonUses()) {
        SCOPED_TRACE(file);
        auto data = eng::SkeletonReader::readFiles(use.skeleton, use.atlas);
        ASSERT_TRUE(data) << "does not load";
        for (const auto& slot : data->slots) {
            for (const auto& att : slot.attachments) {
                EXPECT_TRUE(att.region) << "slot " << slot.name << " attachment " << att.name << " has no region";
            }
        }
        for (const auto& name : use.animations) {
            const eng::AnimationData* anim = data->findAnimation(name);
            ASSERT_TRUE(anim) << "no animation " << name;
            EXPECT_GT(anim->duration, 0) << name;
        }
        for (const auto& [animName, events] : use.events) {
            const eng::AnimationData* anim = data->findAnimation(animName);
            ASSERT_TRUE(anim) << "no animation " << animName;
            for (const auto& ev : events) {
                bool found = false;
                for (const auto& key : anim->events) found = found || key.event.name == ev;
                EXPECT_TRUE(found) << animName << " fires no " << ev;
            }
        }
    }
}
