/*
 * Keeps the current stage number and writes it to the settings store, flushed, at every accepted
 * change.
 */
#include "data/CStageInfo.h"

#include "engine/store/UserDefault.h"

namespace {
constexpr const char* kCurrentStageKey = "iCurrentStage";
}

void CStageInfo::load() {
    currentStage_ = eng::UserDefault::getInstance()->getIntegerForKey(kCurrentStageKey, 0);
}

void CStageInfo::save() {
    eng::UserDefault::getInstance()->setIntegerForKey(kCurrentStageKey, currentStage_);
    eng::UserDefault::getInstance()->flush();
}

void CStageInfo::setCurrnetStage(int stage) {
    if (stage >= 0) {
        currentStage_ = stage;
        save();
    }
}

void CStageInfo::addCurrnetStage(int delta) {
    // Zero and negative steps are ignored without saving, so this can only move forward;
    // setCurrnetStage can also move back.
    if (delta > 0) {
        currentStage_ += delta;
        save();
    }
}
