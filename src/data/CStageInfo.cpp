#include "data/CStageInfo.h"

_StageInfo* CStageInfo::getStageInfoByStageNum(int chapter, int n) const {
    int first = 0;
    for (int c = 0; c < chapter; ++c) {
        if (const auto* info = chapters_.at(c)) {
            first += info->stageCount;
        }
    }
    return stages_.at(first + n);
}
