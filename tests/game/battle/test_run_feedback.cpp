// What the run shows beside its rules, watched from the run's own children:
// the boss bar follows the boss's hit points while it is on the field, a hurt
// hero flashes red and the field shakes back into place, a kill leaves a spark
// and its score, and none of it reaches the trace.
#include <gtest/gtest.h>

#include "src/battle/MonsterSkeleton.h"
#include "src/battle/RunFeedback.h"
#include "src/battle/RunView.h"
#include "tests/game/battle/RunFixture.h"

namespace {

constexpr int BOSS_STAGE = 2;
constexpr int PLAIN_STAGE = 4;

class RunFeedbackTest : public RunFixture {
protected:
    static RunFeedback* feedbackOf(GameBattleLayer* run) {
        for (eng::Node* child : run->getChildren()) {
            if (auto* f = dynamic_cast<RunFeedback*>(child)) return f;
        }
        return nullptr;
    }
};

TEST_F(RunFeedbackTest, TheBossBarShowsTheBossesHitPointsOnlyWhileItIsOnTheField) {
    GameBattleLayer* run = startRun(BOSS_STAGE);
    ASSERT_NE(run, nullptr);
    RunFeedback* feedback = feedbackOf(run);
    ASSERT_NE(feedback, nullptr);
    frames(60);
    EXPECT_FALSE(feedback->bossBarShown());
    RunSetup nearTheBoss;
    nearTheBoss.distance = RunView(*run).coreState().stageInfo->distance - 1;
    run->setUpForTest(nearTheBoss);
    frames(12);
    ASSERT_TRUE(RunView(*run).bossState().bossActive);
    EXPECT_TRUE(feedback->bossBarShown());
    EXPECT_FLOAT_EQ(feedback->bossBarFill(), 1.f);
    const int full = RunView(*run).bossState().boss->getMonsterInfo()->hp;
    run->arrangeForTest(RunView(*run).bossState().boss, {.hpChange = -(full / 2)});
    frames(1);
    EXPECT_NEAR(feedback->bossBarFill(), float(full - full / 2) / float(full), 0.01f);
    run->arrangeForTest(RunView(*run).bossState().boss, {.hpChange = -RunView(*run).bossState().boss->getMonsterHP()});
    for (int i = 0; i < 100 && RunView(*run).bossState().bossActive; ++i) frames(1);
    EXPECT_FALSE(feedback->bossBarShown());
}

TEST_F(RunFeedbackTest, AHurtHeroFlashesRedAndTheFieldShakesBackIntoPlace) {
    GameBattleLayer* run = settledRun(PLAIN_STAGE);
    ASSERT_NE(run, nullptr);
    const std::vector<std::string> before = traced("event");
    const eng::Vec2 home = run->getPosition();
    run->setUpForTest({.heroHpLeft = RunView(*run).heroState().heroHp - 1});   // as a hit takes it
    frames(2);
    EXPECT_EQ(RunView(*run).heroState().hero->getColor().g, 90);
    EXPECT_NE(run->getPosition(), home);
    frames(20);
    EXPECT_EQ(RunView(*run).heroState().hero->getColor().g, 255);
    EXPECT_EQ(run->getPosition(), home);
    EXPECT_EQ(traced("event"), before) << "the feedback traces nothing";
}

TEST_F(RunFeedbackTest, AKillLeavesASparkAndItsScoreThatFadeAway) {
    GameBattleLayer* run = settledRun(PLAIN_STAGE);
    ASSERT_NE(run, nullptr);
    RunFeedback* feedback = feedbackOf(run);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->popsShown(), 0);
    const MonsterSkeleton* monster = RunView(*run).foesState().monsters[0];
    placeAhead(run, monster, RunView(*run).heroState().heroLane, 400);
    frames(1);
    run->arrangeForTest(monster, {.hpChange = -monster->getMonsterHP()});   // a lethal hit
    for (int i = 0; i < 10 && feedback->popsShown() == 0; ++i) frames(1);
    EXPECT_EQ(feedback->popsShown(), 1);
    frames(50);   // a pop lasts 0.7 s
    EXPECT_EQ(feedback->popsShown(), 0);
}

}   // namespace
