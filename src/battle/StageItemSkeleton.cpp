/*
 * Builds a coin or pickup node from its table record and moves it along a timed straight flight.
 * init keeps the record pointer, which setAction reads again to pick the looping animation. flyTo
 * records the start, target and duration, and a flightStep per frame carries the flight on until
 * it lands or stopMoving ends it.
 */
#include "src/battle/StageItemSkeleton.h"

#include "engine/core/Director.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/BattleAnimations.h"
#include "src/data/TableRecords.h"

namespace {
// The pickup element that holds one animation per pickup kind, chosen by its skill.
constexpr int PICKUP_SET_ELEMENT = 13;
constexpr float FRAME_TIME = 0.02f;

// A null result means no animation is known for that skill, and setAction then leaves the skeleton
// as it was.
const char* pickupAnimation(const _StageItem& record) {
    if (record.element != PICKUP_SET_ELEMENT) return "action1";
    if (record.skill >= 16 && record.skill <= 19) return "zhiliaozhichu";
    if (record.skill >= 20 && record.skill <= 23) return "kuangyenuhou";
    if (record.skill == 24) return "shandianfengbao";
    return nullptr;
}
}   // namespace

StageItemSkeleton* StageItemSkeleton::createStageItem(_StageItem* record) {
    return eng::createInitialized<StageItemSkeleton>(record);
}

bool StageItemSkeleton::init(_StageItem* record) {
    if (!record || !Node::init()) return false;
    winSize = eng::Director::getInstance()->getVisibleSize();
    stageItemInfo = record;
    skeleton = battle::createMapElementAnimation(record->element);
    if (skeleton) addChild(skeleton);
    moveOn = false;
    return true;
}

void StageItemSkeleton::setAction(int a) {
    if (a == SHOWN && skeleton) {
        if (const char* name = pickupAnimation(*stageItemInfo)) skeleton->startAnimation(0, name, true);
    }
    if (a == STOPPED) stopMoving();
    action = a;
}

// A duration above zero is what marks a flight as under way, so zero or negative seconds become
// one frame and the next flightStep lands.
void StageItemSkeleton::flyTo(const eng::Vec2& target, float seconds) {
    flightFrom_ = getPosition();
    flightTo_ = target;
    flightElapsed_ = 0;
    flightDuration_ = seconds > 0 ? seconds : FRAME_TIME;
}

void StageItemSkeleton::flightStep() {
    if (!isFlying()) return;
    flightElapsed_ += FRAME_TIME;
    // The small tolerance absorbs rounding from the repeated additions: a flight of 0.1 seconds
    // lands on its fifth step, not a sixth.
    if (flightElapsed_ >= flightDuration_ - 1e-4f) {
        setPosition(flightTo_);
        flightDuration_ = 0;
        return;
    }
    const float t = flightElapsed_ / flightDuration_;
    setPosition(flightFrom_ + (flightTo_ - flightFrom_) * t);
}

void StageItemSkeleton::stopMoving() {
    stopAllActions();
    flightDuration_ = 0;
}
