// The shared tools: box overlap, number text, grid shaping, whole-file reads, singletons.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "src/app/CFileOperate.h"
#include "src/app/CSingleton.h"
#include "src/app/CTools.h"
#include "tests/game/TestSupport.h"

namespace {

// The cases pin both edges of the overlap test: centres exactly half the summed sizes apart still
// overlap, one more apart do not. The last row needs a difference wider than int: INT_MAX -
// INT_MIN is 4294967295, which would wrap to -1 in int and look like a touch.
TEST(CTools, CheckDectUsesTruncatedHalfSums) {
    struct Case {
        int a[4];
        int b[4];
        bool overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, true},   // |dx| = 10 = (10 + 10) / 2: touching counts
        {{0, 0, 10, 10}, {11, 0, 10, 10}, false},
        {{0, 0, 3, 3}, {3, 0, 4, 4}, true},   // half-sum 7 / 2 = 3
        {{0, 0, 3, 3}, {4, 0, 4, 4}, false},
        {{0, 0, 10, 10}, {-10, 0, 10, 10}, true},   // symmetric in x
        {{0, 0, 10, 10}, {0, 11, 10, 10}, false},   // and tested in y too
        {{0, 0, 10, 10}, {0, -10, 10, 10}, true},
        {{INT_MAX, 0, 2, 2}, {INT_MIN, 0, 2, 2}, false},   // far apart, no overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTools::getInstance()->checkDect(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]),
                  c.overlap)
            << c.a[0] << "," << c.a[1] << " vs " << c.b[0] << "," << c.b[1];
    }
}

TEST(CTools, IntToCharTextLivesUntilThePoolDrains) {
    struct Case {
        int n;
        bool colon;
        const char* text;
    };
    // INT_MIN is in the list because it has no positive counterpart in int, so text made by
    // negating the number first would go wrong on it.
    const Case cases[] = {{-5, true, "-5:"}, {0, false, "0"}, {42, true, "42:"}, {INT_MIN, false, "-2147483648"}};
    auto& pool = eng::FrameReleasePool::current();
    // Empties the pool before the calls, so that the count of 4 below comes from these four texts
    // and not from objects left by an earlier test.
    pool.drain();
    for (const Case& c : cases) {
        EXPECT_STREQ(CTools::getInstance()->intToChar(c.n, c.colon), c.text);
    }
    EXPECT_EQ(pool.size(), 4u);   // each text is owned by one pending string object
    pool.drain();
    EXPECT_EQ(pool.size(), 0u);
}

TEST(CTools, GetRealNum) {
    // The result is the absolute value, except that INT_MIN comes back as itself because
    // 2147483648 does not fit in an int.
    const std::pair<int, int> cases[] = {{-7, 7}, {7, 7}, {0, 0}, {INT_MIN, INT_MIN}};
    for (auto [n, expected] : cases) EXPECT_EQ(CTools::getInstance()->getRealNum(n), expected) << n;
}

TEST(CTools, InitV2DShapesAndFillsRowTimesColumn) {
    // The grid starts larger than requested in both directions and full of -1, so a row, column or
    // value that was not reshaped or overwritten shows up. Each cell must become row times column,
    // as in 34 * 2 = 68.
    std::vector<std::vector<int>> grid(40, std::vector<int>(9, -1));
    CTools::getInstance()->initV2D(35, 3, grid);
    ASSERT_EQ(grid.size(), 35u);   // rows beyond are dropped
    for (const auto& row : grid) ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(grid[2][1], 2);
    EXPECT_EQ(grid[34][2], 68);
    EXPECT_EQ(grid[0][2], 0);
    EXPECT_EQ(grid[5][0], 0);

    CTools::getInstance()->initV2D(0, 3, grid);
    EXPECT_TRUE(grid.empty());
    CTools::getInstance()->initV2D(-2, -2, grid);   // nonsense sizes give an empty grid
    EXPECT_TRUE(grid.empty());
}

TEST(CFileOperate, GetFileStringReturnsBytesUnchangedOrEmpty) {
    testsupport::TempDir dir;
    dir.write("Info/crlf.csv", "a,b\r\nc\r\n");
    testsupport::useAssets(dir.path());
    struct Case {
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"Info/crlf.csv", "a,b\r\nc\r\n"},
        {dir.file("Info/crlf.csv"), "a,b\r\nc\r\n"},   // a full path is used directly
        {"Info/missing.csv", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The returned text is compared as a std::string built from a C string, so these samples
        // hold no zero byte. The pool is drained after the last comparison, not between the calls.
        EXPECT_EQ(std::string(CFileOperate::getInstance()->getFileString(c.name.c_str())), c.text) << c.name;
    }
    EXPECT_STREQ(CFileOperate::getInstance()->getFileString(nullptr), "");
    eng::FrameReleasePool::current().drain();
}

struct Counted {
    Counted() { ++constructed; }
    static inline int constructed = 0;
};

TEST(CSingleton, FirstCallConstructsLaterCallsShare) {
    // This holds as long as nothing asks for this singleton earlier in the process, so Counted
    // must stay private to this test.
    EXPECT_EQ(Counted::constructed, 0);
    Counted* first = CSingleton<Counted>::getInstance();
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(CSingleton<Counted>::getInstance(), first);
    EXPECT_EQ(Counted::constructed, 1);
    // A class deriving from CSingleton of itself shares the one instance.
    EXPECT_EQ(CTools::getInstance(), CSingleton<CTools>::getInstance());
}

}   // namespace
