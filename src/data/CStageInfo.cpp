/*
 * Finds stages and chapters by adding up the chapters' stage counts, and keeps the current stage
 * in the settings store. Both lookups rely on the stage table following the order of the chapters.
 * The set and add methods save at once, while load() replaces the value with the stored one, or 0.
 */
#include "src/data/CStageInfo.h"

#include <algorithm>
#include <climits>

#include "engine/core/ClampedInt.h"
#include "engine/store/SettingsStore.h"

_StageInfo* CStageInfo::getStageInfoByStageNum(int chapter, int n) const {
    // Summed in 64 bits and only over chapters that exist, so a wild argument
    // yields no stage instead of an overflowed position or a long loop.
    long long position = n;
    for (int c = 0; c < std::min(chapter, chapters_.size()); ++c) {
        // With 10 stages in chapter 0, chapter 1 and n 3 give position 13.
        position += chapters_.at(c)->stageCount;
    }
    if (position < INT_MIN || position > INT_MAX) {
        return nullptr;
    }
    return stages_.at(static_cast<int>(position));
}

int CStageInfo::getChapterOfStage(int stage) const {
    long long first = 0;
    // The last chapter is left out, since it takes whatever the earlier ones don't.
    for (int c = 0; c + 1 < chapters_.size(); ++c) {
        first += chapters_.at(c)->stageCount;
        if (stage < first) return c;
    }
    return std::max(chapters_.size() - 1, 0);
}

// ---- progress ----

namespace {
constexpr const char* CURRENT_STAGE_KEY = "iCurrentStage";
}

void CStageInfo::load() {
    currentStage_ = eng::SettingsStore::getInstance()->getInt(CURRENT_STAGE_KEY, 0);
}

void CStageInfo::save() {
    eng::SettingsStore::getInstance()->setInt(CURRENT_STAGE_KEY, currentStage_);
    eng::SettingsStore::getInstance()->commit();
}

void CStageInfo::setCurrnetStage(int stage) {
    if (stage >= 0) {
        currentStage_ = stage;
        save();
    }
}

void CStageInfo::addCurrnetStage(int delta) {
    if (delta > 0) {
        currentStage_ = eng::clampedAdd(currentStage_, delta);
        save();
    }
}
