// Armature files: any bytes give an armature that plays each of its animations
// (frames from the shipped sheets it names), or a log line; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureCache.h"
#include "engine/skeleton/ArmatureData.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The file lies beside the shipped armature's sheet, as the game's would.
    static const std::string ARMATURE_FILE = "UI/fuzz.ExportJson";
    static const testsupport::TempDir dir("bl_fuzz_armature");
    static const bool ready = [] {
        eng::FileUtils::getInstance().setSearchPaths({dir.path() + "/", std::string(BL_ASSET_DIR) + "/"});
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    dir.write(ARMATURE_FILE, text);

    eng::ArmatureCache& manager = eng::ArmatureCache::getInstance();
    const auto parsed = eng::ArmatureData::parse(text, "UI/", ARMATURE_FILE);
    if (parsed && manager.addFile(ARMATURE_FILE)) {
        eng::Armature* armature = eng::Armature::create(parsed->name);
        eng::ArmaturePlayer* animation = armature->getAnimation();
        for (int k = -1; k <= animation->getAnimationCount(); ++k) {
            animation->playAt(k, k % 3 - 1);
            for (float dt : {0.02f, 0.5f, 0.0f, 7.0f, 0.02f}) armature->update(dt);
        }
        animation->play(parsed->animations.empty() ? "" : parsed->animations.back().name, 0);
        animation->setSpeedScale(3);
        for (int frame = 0; frame < 200; ++frame) armature->update(0.02f);
        animation->stop();
        armature->update(0.02f);
    }
    manager.removeFile(ARMATURE_FILE);
    eng::FrameReleasePool::current().drain();
    return 0;
}
