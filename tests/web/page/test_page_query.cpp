// The page's address query as the game's flags: each part decoded and checked
// alone, the bad ones left out with a sentence, the rest kept.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/PageQuery.h"

namespace {

TEST(PageQuery, KeepsTheGoodPartsAndNamesEachBadOne) {
    using Args = std::vector<std::string>;
    const struct {
        const char* query;
        Args flags;   // after "brisklander"
        size_t problems;
    } CASES[] = {
        {"", {}, 0},
        {"seed=5&trace", {"--seed=5", "--trace"}, 0},
        {"&&trace&", {"--trace"}, 0},
        {"seed=%35&clock=2026-12-24T08%3A00%3A00", {"--seed=5", "--clock=2026-12-24T08:00:00"}, 0},
        {"%E0%A4%A&trace", {"--trace"}, 1},
        {"%zz&trace%", {}, 2},
        {"seed=abc&autoplay", {"--autoplay"}, 1},
        {"seed", {}, 1},
        {"clock=2026-13-40T99:00:00&stats", {"--stats"}, 1},
        {"data-dir=/tmp&frames=5&endless", {"--endless"}, 2},
    };
    for (const auto& c : CASES) {
        const PageQuery q = readPageQuery(c.query);
        Args expected{"brisklander"};
        expected.insert(expected.end(), c.flags.begin(), c.flags.end());
        EXPECT_EQ(q.args, expected) << c.query;
        EXPECT_EQ(q.problems.size(), c.problems) << c.query;
    }
    EXPECT_NE(readPageQuery("seed=abc").problems.at(0).find("--seed"), std::string::npos);
}

}   // namespace
