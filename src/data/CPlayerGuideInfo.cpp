/*
 * Keeps the tutorial step and the animation flag in memory and mirrors them in the settings store.
 * Each accepted change saves both values together, so load must run before the first setter, or
 * the defaults would overwrite the stored progress.
 */
#include "src/data/CPlayerGuideInfo.h"

#include "engine/core/ClampedInt.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr const char* STEP_KEY = "playerGuideNum";
constexpr const char* ANIMATION_KEY = "playAnimation";
}   // namespace

void CPlayerGuideInfo::load() {
    auto* store = eng::SettingsStore::getInstance();
    guideNum_ = store->getInt(STEP_KEY, 0);
    playAnimation_ = store->getBool(ANIMATION_KEY, false);
}

void CPlayerGuideInfo::save() {
    auto* store = eng::SettingsStore::getInstance();
    store->setInt(STEP_KEY, guideNum_);
    store->setBool(ANIMATION_KEY, playAnimation_);
    store->commit();
}

// Logs on each call; peekGuideNum suits code that asks often.
int CPlayerGuideInfo::getGuideNum() const {
    eng::log("progress", "guide step %d", guideNum_);
    return guideNum_;
}

void CPlayerGuideInfo::setGuideNum(int step) {
    if (step < 0) {
        return;
    }
    guideNum_ = step;
    save();
}

void CPlayerGuideInfo::addGuideNum(int delta) {
    if (delta < 0) {
        return;
    }
    // Near int's limit the step stops there instead of wrapping to a negative number.
    guideNum_ = eng::clampedAdd(guideNum_, delta);
    save();
}

void CPlayerGuideInfo::setPlayAnimation(bool played) {
    playAnimation_ = played;
    save();
}
