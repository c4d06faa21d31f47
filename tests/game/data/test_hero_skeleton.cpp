// The hero animation cache: one retained animation per hero, playing "Wait".
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/TrackAnimation.h"
#include "src/data/CHeroInfo.h"
#include "src/data/HeroSkeleton.h"
#include "src/data/MapElementInfo.h"
#include "tests/game/TestSupport.h"

namespace {

const char* SKELETON = R"({
  "skeleton": { "width": 40, "height": 60 },
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
  "skins": { "default": { "body": { "body": { "width": 40, "height": 60 } } } },
  "animations": { "Wait": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 5 } ] } } } }
})";

// The region is named body like the attachment in the skeleton, and its 40 by 60 pixels at 0, 0
// fit inside the 64 by 64 page.
const char* ATLAS =
    "hero.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "body\n  rotate: false\n  xy: 0, 0\n  size: 40, 60\n  orig: 40, 60\n  offset: 0, 0\n  index: -1\n";

TEST(HeroSkeleton, OneRetainedWaitingAnimationPerHeroRow) {
    testsupport::TempDir dir;
    testsupport::useAssets(dir.path());
    // Three heroes; elements 0-2 are their animations, element 1's files are missing.
    static _HeroInfo heroes[3];
    // Static storage keeps the row addresses valid after the test body ends, while the singletons
    // they are handed to live on.
    static _MapElement elements[3];
    // Hero 2, for example, gets hero2/skeleton.json and hero2/hero2.atlas. The files are written
    // under MapElement/, a prefix the rows themselves leave out.
    for (int h = 0; h < 3; ++h) {
        const std::string folder = "hero" + std::to_string(h);
        elements[h].skeleton = folder + "/skeleton.json";
        elements[h].atlas = folder + "/" + folder + ".atlas";
        if (h != 1) {
            dir.write("MapElement/" + elements[h].skeleton, SKELETON);
            dir.write("MapElement/" + elements[h].atlas, ATLAS);
        }
        CSingleton<CHeroInfo>::getInstance()->addHeroInfo(&heroes[h]);
        MapElementInfo::getInstance()->addMapElement(&elements[h]);
    }
    HeroSkeleton cache;
    cache.LoadHeroSkeleton();
    eng::FrameReleasePool::current().drain();   // only the cache's references remain

    ASSERT_EQ(cache.getHeroSkeleton().size(), 3u);
    // Missing files: an empty skeleton keeps its place, its waiting loop standing in empty.
    ASSERT_NE(cache.getHeroSkeletonById(1), nullptr);
    ASSERT_NE(cache.getHeroSkeletonById(1)->getCurrentAnimation(0), nullptr);
    EXPECT_EQ(cache.getHeroSkeletonById(1)->getCurrentAnimation(0)->getAnimation()->duration, 0);
    EXPECT_EQ(cache.getHeroSkeletonById(3), nullptr);
    for (int h : {0, 2}) {
        eng::AnimatedSkeleton* animation = cache.getHeroSkeletonById(h);
        ASSERT_NE(animation, nullptr) << h;
        EXPECT_EQ(animation->getReferenceCount(), 1u);
        ASSERT_NE(animation->getCurrentAnimation(0), nullptr);
        EXPECT_EQ(animation->getCurrentAnimation(0)->getAnimation()->name, "Wait");
        EXPECT_TRUE(animation->getCurrentAnimation(0)->isLoop());
    }

    cache.retainHeroSkeleton(0);
    EXPECT_EQ(cache.getHeroSkeletonById(0)->getReferenceCount(), 2u);
    // The count goes from 2 to 1 with the first release and stays at 1 with the second.
    cache.releaseHeroSkeleton(0);
    cache.releaseHeroSkeleton(0);   // the cache's own reference is never given up
    EXPECT_EQ(cache.getHeroSkeletonById(0)->getReferenceCount(), 1u);
}

}   // namespace
