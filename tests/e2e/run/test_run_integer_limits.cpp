// A run from a save whose hero and skill numbers sit at the integer limit: the
// run's figures stop at the limit instead of overflowing (the sanitizer build
// stops the game on any overflow).
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

TEST(RunIntegerLimits, AHeroAtTheLimitsPlaysARun) {
    testsupport::TempDir tmp{"run-limits"};
    headless::storeBetweenRuns(tmp.dir(), {{"playerGuideNum", 101},
                                           {"heroAtk0", INT_MAX},
                                           {"heroHP0", INT_MAX},
                                           {"skillAtk0", INT_MAX},
                                           {"heroExp0", INT_MAX - 3},
                                           {"money", INT_MAX - 5}});
    const headless::GameRun run =
        headless::run(tmp.dir(), "2026-12-06T10:30:00", "", 2000, "--seed 1 --start-stage 0 --dump-store");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GE(run.details("run").size(), 30u);   // a line a second: it played on
    EXPECT_EQ(run.value("money"), INT_MAX - 5);
}

}   // namespace
