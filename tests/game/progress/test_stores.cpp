// Item, skill, stage, achievement and guide progress over the settings store.
#include <vector>

#include <gtest/gtest.h>

#include "src/data/CAchievementInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CStageInfo.h"
#include "tests/game/TestSupport.h"

namespace {

// The tests build their own progress objects over a fresh store. A typical test changes values,
// checks the raw keys, restarts, and loads a second object to see what survived.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::freshStore(dir.path()); }
    // Returns -777 for a key that was never written, which lets a test tell a refused change from
    // a stored 0 or -1.
    int stored(const char* key) { return eng::SettingsStore::getInstance()->getInt(key, -777); }
    // Closes and reopens the store, as the next launch of the game would.
    void restart() { testsupport::reopenStore(); }
    testsupport::TempDir dir;
};

TEST_F(StoreTest, ItemCounts) {
    std::vector<_ItemInfo> rows(3);
    CItemInfo items;
    for (auto& r : rows) items.addItemInfo(&r);
    items.load();
    EXPECT_EQ(items.getItemCount(2), 0);
    items.setItemCount(2, 4);
    // Refused, so the count is still 4 when the next line subtracts 6 and reaches -2.
    items.setItemCount(2, -1);
    items.addItemCount(2, -6);   // no bounds: callers check first
    EXPECT_EQ(items.getItemCount(2), -2);
    EXPECT_EQ(stored("iCount2"), -2);
    // The table has rows 0 to 2, so id 3 is the first one past its end.
    items.addItemCount(3, 1);   // outside the table: nothing stored
    EXPECT_EQ(stored("iCount3"), -777);

    restart();
    CItemInfo again;
    for (auto& r : rows) again.addItemInfo(&r);
    again.load();
    EXPECT_EQ(again.getItemCount(2), -2);
}

TEST_F(StoreTest, SkillsLevelsBonusesAndRunMarks) {
    std::vector<_SkillInfo> rows(2);
    rows[1].atk = 3;
    CSkillInfo skills;
    for (auto& r : rows) skills.addItemInfo(&r);
    skills.load();
    // With an empty store a skill starts with number 1 and level 1, and its attack is the table's
    // value.
    EXPECT_EQ(skills.getSkillNum(1), 1);
    EXPECT_EQ(skills.getSkillLevel(1), 1);
    EXPECT_EQ(skills.getSkillAtk(1), 3);

    // The level goes from 1 to 3, and the negative value on the next line leaves it there.
    skills.addSkillLevel(1, 2);
    skills.setSkillLevel(1, -4);
    skills.addSkillAtk(1, 5);
    skills.setSkillNum(1, 9);
    skills.setUseSkill(1, true);
    EXPECT_EQ(skills.getSkillLevel(1), 3);
    EXPECT_EQ(skills.getSkillAtk(1), 8);
    EXPECT_EQ(stored("skillLevel1"), 3);
    // Just the bonus of 5 is stored. The attack of 8 is that bonus on top of the table's 3, so a
    // changed table value would also reach existing saves.
    EXPECT_EQ(stored("skillAtk1"), 5);
    EXPECT_EQ(stored("skillNum1"), 9);

    restart();
    for (auto& r : rows) r.inUse = false;   // a new process builds fresh records
    CSkillInfo again;
    for (auto& r : rows) again.addItemInfo(&r);
    again.load();
    EXPECT_EQ(again.getSkillLevel(1), 3);
    EXPECT_EQ(again.getSkillAtk(1), 8);
    EXPECT_FALSE(again.getUseSkill(1));   // the mark is never stored
}

TEST_F(StoreTest, StageFrontier) {
    CStageInfo stages;
    stages.load();
    EXPECT_EQ(stages.getCurrnetStage(), 0);
    // Adding needs a positive amount: 0 and -1 are both refused before anything is written. The
    // setter below does accept 0 and stores it.
    stages.addCurrnetStage(0);
    stages.addCurrnetStage(-1);
    EXPECT_EQ(stored("iCurrentStage"), -777);   // refused changes store nothing
    stages.setCurrnetStage(0);
    EXPECT_EQ(stored("iCurrentStage"), 0);
    stages.addCurrnetStage(3);
    stages.setCurrnetStage(-2);
    // The clicked stage belongs to the session: after the restart it reads 0, while the frontier
    // of 3 is kept.
    stages.setClickStage(7);
    EXPECT_EQ(stages.getCurrnetStage(), 3);

    restart();
    CStageInfo again;
    again.load();
    EXPECT_EQ(again.getCurrnetStage(), 3);
    EXPECT_EQ(again.getClickStage(), 0);
}

TEST_F(StoreTest, AchievementsProgressFlagsAndPoints) {
    std::vector<_AchievementInfo> rows(2);
    rows[0].progress = 40;   // the table's start value is replaced by the stored one
    // Written before load, so the flag is read from a value other than 0 or 1.
    eng::SettingsStore::getInstance()->setInt("AchieveDC1", 5);
    CAchievementInfo achievements;
    for (auto& r : rows) achievements.addAchievementInfo(&r);
    achievements.load();
    // The store has no progress for row 0, so load replaces the table's 40 with 0.
    EXPECT_EQ(achievements.getAchievementPR(0), 0);
    EXPECT_TRUE(achievements.getReachType(1));   // any non-zero value counts
    EXPECT_FALSE(achievements.getReceiveType(1));
    EXPECT_EQ(achievements.getAchievementNum(), 0);

    // Progress runs 12, then 12 again because -1 is refused, then 15. That last value is expected
    // under "AchievePR0" and after the restart.
    achievements.setAchievementPR(0, 12);
    achievements.setAchievementPR(0, -1);
    achievements.addAchievementPR(0, 3);
    achievements.setReceiveType(0, true);
    achievements.addAchievementNum(30);
    achievements.setAchievementNum(0);   // ignored: points never set to 0 this way
    EXPECT_EQ(achievements.getAchievementNum(), 30);
    achievements.addAchievementNum(-30);   // but spending them all reaches 0
    EXPECT_EQ(achievements.getAchievementNum(), 0);
    EXPECT_EQ(stored("AchievePR0"), 15);
    EXPECT_EQ(stored("AchieveLQ0"), 1);   // flags are stored as integers
    EXPECT_EQ(stored("AchieveNum"), 0);

    restart();
    CAchievementInfo again;
    // The rows still hold the first object's values, so the raw key checks above are what prove
    // that the store was written.
    for (auto& r : rows) again.addAchievementInfo(&r);
    again.load();
    EXPECT_EQ(again.getAchievementPR(0), 15);
    EXPECT_TRUE(again.getReceiveType(0));
}

TEST_F(StoreTest, GuideStepAndHubAnimation) {
    CPlayerGuideInfo guide;
    guide.load();
    EXPECT_EQ(guide.getGuideNum(), 0);
    EXPECT_FALSE(guide.getPlayAnimation());
    // Refused without a write, so the key is still absent.
    guide.setGuideNum(-1);
    EXPECT_EQ(stored("playerGuideNum"), -777);
    guide.addGuideNum(0);   // stores the unchanged step again
    EXPECT_EQ(stored("playerGuideNum"), 0);
    guide.setGuideNum(12);
    // A negative step is ignored, so 12 goes to 14 and not to 11. Unlike the stage frontier,
    // adding 0 here is accepted and written.
    guide.addGuideNum(-3);
    guide.addGuideNum(2);
    guide.setPlayAnimation(true);

    restart();
    CPlayerGuideInfo again;
    again.load();
    EXPECT_EQ(again.getGuideNum(), 14);
    EXPECT_TRUE(again.getPlayAnimation());
}

}   // namespace
