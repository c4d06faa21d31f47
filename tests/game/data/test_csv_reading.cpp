// How a table file becomes rows and cells, and how cells become numbers.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/data/CStageInfo.h"
#include "src/data/CStageInfoManager.h"
#include "src/data/CTableFile.h"
#include "src/data/CVSRow.h"
#include "tests/game/TestSupport.h"

namespace {

std::vector<std::string> cellsOf(const std::string& line) {
    std::istringstream in(line);
    CVSRow row;
    row.readNextRow(in);
    std::vector<std::string> cells;
    for (std::size_t k = 0; k < row.size(); ++k) cells.push_back(row[k]);
    return cells;
}

TEST(CVSRow, SplitsAtEveryCommaWithoutQuoting) {
    struct Case {
        std::string line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"1,abc,3", {"1", "abc", "3"}},
        {"7,,3", {"7", "", "3"}},   // two commas: an empty cell between
        {"7,3,", {"7", "3"}},       // a final comma adds no empty cell
        {",5", {"", "5"}},
        {"", {}},                        // an empty line has no cells
        {" a , b ", {" a ", " b "}},     // spaces stay
        {"\"x,y\"", {"\"x", "y\""}},     // quotes are ordinary characters
        {"1,text\r", {"1", "text\r"}},   // the carriage return of CRLF stays
        {"a,b\nc,d", {"a", "b"}},        // one line per read
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellsOf(c.line), c.cells) << "line: " << c.line;
    }
}

TEST(CVSRow, ReportsEndOfInputThroughTheStream) {
    struct Case {
        std::string text;
        int rows;
    };
    const Case cases[] = {
        {"1\n2\n", 2},   // a final line feed adds no row
        {"1\n2", 2},     // a last line without a line feed is still read
        {"", 0},
        {"\n", 1},   // one empty line
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        CVSRow row;
        int rows = 0;
        while (row.readNextRow(in)) ++rows;
        EXPECT_EQ(rows, c.rows) << "text: " << c.text;
    }
}

TEST(CVSRow, ConvertsCellsAsTheTablesStoreThem) {
    struct Case {
        std::string cell;
        int asInt;
        int asTrunc;
        float asFloat;
    };
    const Case cases[] = {
        {"7", 7, 7, 7.0f},
        {"", 0, 0, 0.0f},   // empty cells read as 0
        {"abc", 0, 0, 0.0f},
        {"12abc", 12, 12, 12.0f},   // the leading number
        {"  -3", -3, -3, -3.0f},
        {"12.7", 12, 12, 12.7f},   // trunc cuts toward zero
        {"2.9", 2, 2, 2.9f},
        {"-1.5", -1, -1, -1.5f},
        {"5\r", 5, 5, 5.0f},              // a CRLF line end does not disturb numbers
        {"1e30", 1, 2147483647, 1e30f},   // out of range clamps instead of overflowing
        {"-1e30", -1, -2147483647 - 1, -1e30f},
        {"nan", 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.cell + ",end");
        CVSRow row;
        row.readNextRow(in);
        EXPECT_EQ(row.getInt(0), c.asInt) << c.cell;
        EXPECT_EQ(row.getTrunc(0), c.asTrunc) << c.cell;
        if (c.cell != "nan") {
            EXPECT_FLOAT_EQ(row.getFloat(0), c.asFloat) << c.cell;
        }
    }
}

class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::useAssets(dir.path()); }

    std::vector<std::string> firstCells(const char* name, int headerRows, std::size_t minCells) {
        std::vector<std::string> seen;
        CTableFile::read(name, headerRows, minCells, [&](const CVSRow& row, int) { seen.push_back(row[0]); });
        return seen;
    }

    testsupport::TempDir dir;
};

TEST_F(TableFileTest, SkipsExactlyTheHeaderRowsOfItsTable) {
    dir.write("t.csv", "h1\nh2\nd1\nd2\n");
    EXPECT_EQ(firstCells("t.csv", 0, 1), (std::vector<std::string>{"h1", "h2", "d1", "d2"}));
    EXPECT_EQ(firstCells("t.csv", 1, 1), (std::vector<std::string>{"h2", "d1", "d2"}));
    EXPECT_EQ(firstCells("t.csv", 2, 1), (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(firstCells("t.csv", 5, 1), std::vector<std::string>{});
}

TEST_F(TableFileTest, LastLineWithoutLineFeedIsARecord) {
    dir.write("no-lf.csv", "id\n1\n2");
    dir.write("lf.csv", "id\n1\n2\n");
    EXPECT_EQ(firstCells("no-lf.csv", 1, 1), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(firstCells("lf.csv", 1, 1), (std::vector<std::string>{"1", "2"}));
}

TEST_F(TableFileTest, MissingFileGivesNoRows) {
    EXPECT_EQ(CTableFile::read("absent.csv", 1, 1, [](const CVSRow&, int) { FAIL(); }), 0);
}

TEST_F(TableFileTest, ShortRowsAreSkippedWithTheirFileAndLine) {
    dir.write("Info/short.csv", "a,b,c\n1,2,3\n4,5\n\n6,7,8\n");
    testing::internal::CaptureStderr();
    const auto seen = firstCells("Info/short.csv", 1, 3);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "6"}));
    EXPECT_NE(log.find("Info/short.csv:3"), std::string::npos) << log;   // "4,5"
    EXPECT_NE(log.find("Info/short.csv:4"), std::string::npos) << log;   // the blank line
    EXPECT_EQ(log.find("Info/short.csv:2"), std::string::npos) << log;
}

// Limits every table keeps: a file too big is not read at all, rows past the
// row limit are left out, a row too wide is skipped; each says where.
TEST_F(TableFileTest, TablesBeyondTheirLimitsAreCutWithTheirFileAndLine) {
    std::string tall = "id\n";
    for (int i = 0; i < CTableFile::MAX_ROWS + 20000; ++i) tall += std::to_string(i) + "\n";
    dir.write("tall.csv", tall);
    std::string wide = "id\n1\n" + std::string(CTableFile::MAX_CELLS, ',') + "x\n3\n";
    dir.write("wide.csv", wide);
    dir.write("huge.csv", "id\n1\n" + std::string(CTableFile::MAX_BYTES, 'x') + "\n");
    testing::internal::CaptureStderr();
    const auto tallRows = firstCells("tall.csv", 1, 1);
    const auto wideRows = firstCells("wide.csv", 1, 1);
    const auto hugeRows = firstCells("huge.csv", 1, 1);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(tallRows.size(), std::size_t(CTableFile::MAX_ROWS));
    EXPECT_EQ(tallRows.back(), std::to_string(CTableFile::MAX_ROWS - 1));
    EXPECT_NE(log.find("tall.csv:1002: more than 1000 rows"), std::string::npos) << log;
    EXPECT_EQ(wideRows, (std::vector<std::string>{"1", "3"}));
    EXPECT_NE(log.find("wide.csv:3: row has 257 cells, more than the 256"), std::string::npos) << log;
    EXPECT_TRUE(hugeRows.empty());
    EXPECT_NE(log.find("huge.csv: 1048582 bytes, above the 1048576 a table may hold"), std::string::npos) << log;
}

// A chapter's stage count is a loop bound of the stage map: it stays in range.
TEST_F(TableFileTest, AChaptersStageCountStaysWithinTheTableLimit) {
    dir.write("ChapterInfo.csv", "id,name,a,b,c,stages\n0,one,0,0,0,2147483647\n1,two,0,0,0,-5\n2,three,0,0,0,12\n");
    CStageInfo& stages = *CSingleton<CStageInfo>::getInstance();
    const std::size_t before = stages.getChapterInfo().size();
    testing::internal::CaptureStderr();
    CStageInfoManager().LoadChapterInfo();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::vector<_ChapterInfo*> chapters = stages.getChapterInfo();
    ASSERT_EQ(chapters.size(), before + 3);
    EXPECT_EQ(chapters[before]->stageCount, CTableFile::MAX_ROWS);
    EXPECT_EQ(chapters[before + 1]->stageCount, 0);
    EXPECT_EQ(chapters[before + 2]->stageCount, 12);
    EXPECT_NE(log.find("ChapterInfo.csv:2: a chapter of 2147483647 stages; read as 1000"), std::string::npos) << log;
}

}   // namespace
