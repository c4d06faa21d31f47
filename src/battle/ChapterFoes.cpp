/*
 * Picks two monsters and two obstacles for a stage out of the whole tables. Each table is first
 * filtered for the chapter's own records, then the places still empty are filled by standIn() from
 * records 0 and 1. The result points at the table's records and copies none of them.
 */
#include "src/battle/ChapterFoes.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "src/data/TableRecords.h"

namespace {

// Record `index` of the table, standing in for a chapter's missing one, when it is there and fit for the place.
template <class Record, class Fits>
Record* standIn(const std::vector<Record*>& records, std::size_t index, Fits fits) {
    // The index and the pointer are tested before fits() reads the record; a record that fails
    // leaves the place null.
    return index < records.size() && records[index] && fits(*records[index]) ? records[index] : nullptr;
}

}   // namespace

ChapterFoes chapterFoes(int chapter, int stage, const std::vector<_MonsterInfo*>& monsters,
                        const std::vector<_ObstacleList*>& obstacles) {
    ChapterFoes foes;
    std::vector<_MonsterInfo*> arrived;
    for (_MonsterInfo* record : monsters) {
        if (record && record->boss != 1 && record->chapter == chapter && record->fromStage <= stage)
            arrived.push_back(record);
    }
    const std::size_t found = std::min(arrived.size(), foes.monsters.size());
    // Takes the end of the list in table order: of arrived monsters A, B and C, B and C are
    // copied. With one arrived only the first half is filled.
    std::copy(arrived.end() - std::ptrdiff_t(found), arrived.end(), foes.monsters.begin());
    const auto ordinary = [](const _MonsterInfo& m) { return m.boss != 1; };
    if (found < foes.monsters.size()) {
        eng::log("ChapterFoes",
                 "Info/MonsterInfo.csv: stage %d of chapter %d meets %zu ordinary monsters of its own, not 2; "
                 "monsters 0 and 1 stand in",
                 stage, chapter, found);
    }
    // The half is also the record number: with one monster found, half 1 asks for record 1, and
    // stays null if that is a boss.
    for (std::size_t half = found; half < foes.monsters.size(); ++half)
        foes.monsters[half] = standIn(monsters, half, ordinary);

    std::vector<_ObstacleList*> own;
    for (_ObstacleList* record : obstacles) {
        // Stops at two, so further obstacles of the chapter are ignored.
        if (record && record->chapter == chapter && own.size() < 2) own.push_back(record);
    }
    if (own.size() < 2) {
        eng::log("ChapterFoes",
                 "Info/ObstacleListInfo.csv: chapter %d has %zu obstacles of its own, not 2; "
                 "obstacles 0 and 1 stand in",
                 chapter, own.size());
    }
    const auto any = [](const _ObstacleList&) { return true; };
    foes.hazard = own.size() > 0 ? own[0] : standIn(obstacles, 0, any);
    foes.blocker = own.size() > 1 ? own[1] : standIn(obstacles, 1, any);
    return foes;
}
