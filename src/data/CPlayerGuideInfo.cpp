/*
 * Keeps the tutorial step and the animation flag as one pair for the whole table, not per record.
 * load fills both from the settings store; each accepted change writes both back and flushes.
 */
#include "data/CPlayerGuideInfo.h"

#include "engine/core/Log.h"
#include "engine/store/UserDefault.h"

namespace {
// Progress is stored under these names, so changing one makes load fall back to its default for
// existing players.
constexpr const char* STEP_KEY = "playerGuideNum";
constexpr const char* ANIMATION_KEY = "playAnimation";
}  // namespace

void CPlayerGuideInfo::load() {
    auto* store = eng::UserDefault::getInstance();
    guideNum_ = store->getIntegerForKey(STEP_KEY, 0);
    playAnimation_ = store->getBoolForKey(ANIMATION_KEY, false);
}

void CPlayerGuideInfo::save() {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(STEP_KEY, guideNum_);
    store->setBoolForKey(ANIMATION_KEY, playAnimation_);
    store->flush();
}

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
    guideNum_ += delta;
    save();
}

void CPlayerGuideInfo::setPlayAnimation(bool played) {
    playAnimation_ = played;
    save();
}
