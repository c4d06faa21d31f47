// Each chapter's runs meet its own ordinary monsters and obstacles, with the
// monsters' own sounds, the monsters a chapter brings in later from their
// first stage on; a stage the tables leave short borrows the first chapter's
// records 0 and 1.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "src/battle/ChapterFoes.h"
#include "src/battle/RunView.h"
#include "src/data/TableRecords.h"
#include "tests/game/battle/RunFixture.h"
#include "tests/support/LogCapture.h"

namespace {

struct FoeTables {
    std::vector<std::unique_ptr<_MonsterInfo>> monsterRecords;
    std::vector<std::unique_ptr<_ObstacleList>> obstacleRecords;
    std::vector<_MonsterInfo*> monsters;
    std::vector<_ObstacleList*> obstacles;

    void monster(int chapter, int boss = 0, int fromStage = 0) {
        auto record = std::make_unique<_MonsterInfo>();
        record->id = static_cast<int>(monsters.size());
        record->chapter = chapter;
        record->boss = boss;
        record->fromStage = fromStage;
        monsters.push_back(record.get());
        monsterRecords.push_back(std::move(record));
    }
    void obstacle(int chapter) {
        auto record = std::make_unique<_ObstacleList>();
        record->id = static_cast<int>(obstacles.size());
        record->chapter = chapter;
        obstacles.push_back(record.get());
        obstacleRecords.push_back(std::move(record));
    }
};

int idOf(const _Info* record) {
    return record ? record->id : -1;
}

TEST(ChapterFoes, EachStageTakesTheLastTwoOfItsChaptersMonstersToArriveAndShortOnesBorrowRecordsZeroAndOne) {
    FoeTables t;
    // monsters: 0, 1 chapter 0 from stage 0; 2 a boss naming chapter 1; 3, 4 chapter 1 from stage 10;
    // 5 chapter 2 alone; 6 and 7 chapter 0 again, from stages 3 and 6
    for (const auto& [chapter, boss, from] :
         {std::tuple{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 10}, {1, 0, 10}, {2, 0, 20}, {0, 0, 3}, {0, 0, 6}})
        t.monster(chapter, boss, from);
    // obstacles: 0, 1 chapter 0; 2, 3 chapter 1; 4 chapter 2 alone
    for (int chapter : {0, 0, 1, 1, 2}) t.obstacle(chapter);
    const struct {
        int chapter, stage;
        int first, second, hazard, blocker;
        bool logged;
    } cases[] = {
        {0, 0, 0, 1, 0, 1, false}, {0, 2, 0, 1, 0, 1, false},
        {0, 3, 1, 6, 0, 1, false},   // the newcomer takes the second half, the oldest leaves
        {0, 9, 6, 7, 0, 1, false}, {1, 10, 3, 4, 2, 3, false},   // the boss is no ordinary monster of the chapter
        {1, 9, 0, 1, 2, 3, true},                                // before its own monsters arrive
        {2, 20, 5, 1, 4, 1, true},   // one of each of its own: the second place borrows record 1
        {7, 40, 0, 1, 0, 1, true},   // none of its own
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        const ChapterFoes foes = chapterFoes(c.chapter, c.stage, t.monsters, t.obstacles);
        const std::string where = "chapter " + std::to_string(c.chapter) + " stage " + std::to_string(c.stage);
        EXPECT_EQ(idOf(foes.monsters[0]), c.first) << where;
        EXPECT_EQ(idOf(foes.monsters[1]), c.second) << where;
        EXPECT_EQ(idOf(foes.hazard), c.hazard) << where;
        EXPECT_EQ(idOf(foes.blocker), c.blocker) << where;
        EXPECT_EQ(log.contains("stage " + std::to_string(c.stage) + " of chapter") ||
                      log.contains("chapter " + std::to_string(c.chapter) + " has"),
                  c.logged)
            << where;
    }
}

TEST(ChapterFoes, TablesWithoutRecordsLeaveThePlacesEmpty) {
    FoeTables t;
    t.monster(0, 1);   // only a boss
    testsupport::LogCapture log;
    const ChapterFoes foes = chapterFoes(0, 0, t.monsters, t.obstacles);
    EXPECT_EQ(foes.monsters[0], nullptr);
    EXPECT_EQ(foes.monsters[1], nullptr);
    EXPECT_EQ(foes.hazard, nullptr);
    EXPECT_EQ(foes.blocker, nullptr);
}

class ChapterRun : public RunFixture {};

TEST_F(ChapterRun, EachChaptersStagesFillThePoolsWithItsOwnMonstersAndObstacles) {
    const struct {
        int stage;
        bool endless;
        int first, second, hazard, blocker;
    } cases[] = {
        // the forest brings in its wolf at stage 3 and its mushroom at stage 9
        {0, false, 0, 1, 0, 1},  {2, false, 0, 1, 0, 1},   {3, false, 1, 9, 0, 1},  {8, false, 1, 9, 0, 1},
        {9, false, 9, 10, 0, 1}, {16, false, 9, 10, 0, 1}, {17, false, 5, 6, 2, 3}, {34, false, 5, 6, 2, 3},
        {35, false, 7, 8, 4, 5}, {49, false, 7, 8, 4, 5},  {0, true, 0, 1, 0, 1},   // the endless run is stage 0's
    };
    for (const auto& c : cases) {
        GameBattleLayer* run = startRun(c.stage, c.endless);
        ASSERT_NE(run, nullptr) << "stage " << c.stage;
        for (std::size_t i = 0; i < RunView(*run).foesState().monsters.size(); ++i) {
            ASSERT_NE(RunView(*run).foesState().monsters[i], nullptr);
            EXPECT_EQ(RunView(*run).foesState().monsters[i]->getMonsterInfo()->id, i < 4 ? c.first : c.second)
                << "stage " << c.stage << " monster " << i;
        }
        for (const ObstacleSkeleton* hazard : RunView(*run).foesState().hazards)
            EXPECT_EQ(hazard->getObstacleInfo()->id, c.hazard);
        for (const ObstacleSkeleton* blocker : RunView(*run).foesState().blockers)
            EXPECT_EQ(blocker->getObstacleInfo()->id, c.blocker);
    }
}

TEST_F(ChapterRun, AMonsterAttacksAndDiesWithItsKindsOwnSounds) {
    const struct {
        int stage;
        std::size_t monster;
        std::vector<std::string> sounds;   // its attack, then its death
    } cases[] = {
        {0, 0, {"48", "49"}},   // the forest's first two share the common ones
        {3, 4, {"44", "45"}},  {9, 4, {"46", "47"}},  {17, 0, {"36", "37"}},
        {17, 4, {"38", "39"}}, {35, 0, {"40", "41"}}, {35, 4, {"42", "43"}},
    };
    for (const auto& c : cases) {
        GameBattleLayer* run = settledRun(c.stage);
        ASSERT_NE(run, nullptr);
        run->setUpForTest({.heroGuarded = true});   // nothing hurts the hero meanwhile
        trace_.clear();
        const MonsterSkeleton* monster = RunView(*run).foesState().monsters[c.monster];
        placeAhead(run, monster, RunView(*run).heroState().heroLane,
                   150);   // in reach of its attack, out of the hero's
        frames(1);
        run->arrangeForTest(monster, {.hpChange = -99});
        frames(2);
        EXPECT_EQ(traced("sound"), c.sounds) << "stage " << c.stage << " monster " << c.monster;
    }
}

}   // namespace
