#pragma once
// Which monster and obstacle records fill a run's pools: each chapter meets
// its own ordinary monsters and obstacles, the records that name it. A chapter
// may bring in new monsters as it goes (a record's first stage): a stage meets
// the last two of its chapter's monsters to have come in by then, in table
// order (the first fills the pool's first half, the second the other); the
// chapter's first obstacle hurts, its second blocks. What a stage lacks comes
// from records 0 and 1, the first chapter's.
#include <array>
#include <vector>

struct _MonsterInfo;
struct _ObstacleList;

struct ChapterFoes {
    std::array<_MonsterInfo*, 2> monsters{};   // pool halves 0-3 and 4-7; null when the table has none
    _ObstacleList* hazard = nullptr;
    _ObstacleList* blocker = nullptr;
};

ChapterFoes chapterFoes(int chapter, int stage, const std::vector<_MonsterInfo*>& monsters,
                        const std::vector<_ObstacleList*>& obstacles);
