// The run's scene on the real assets: it is made through createScene(), named
// for the trace, and runs by itself.
#include "src/battle/GameBattleLayer.h"
#include "src/battle/RunView.h"
#include "tests/game/battle/RunFixture.h"

namespace {

using RunScene = RunFixture;

TEST_F(RunScene, IsNamedForTheTraceAndRunsByItself) {
    GameBattleLayer* run = startRun(3);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "GameBattleLayer");
    frames(600);
    EXPECT_GT(RunView(*run).coreState().distance, 0);
}

}   // namespace
