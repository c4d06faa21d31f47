// Each loader reads its own columns, kinds and header rows. Every test writes a
// tiny table and looks only at the records its load appended to the table.
#include <gtest/gtest.h>

#include "src/data/BattleStageInfo.h"
#include "src/data/CChouJiangInfo.h"
#include "src/data/CHeroInfoManager.h"
#include "src/data/CItemInfoManager.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CMusicInfoManager.h"
#include "src/data/CNextExpInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CSkillInfoManager.h"
#include "src/data/CStageInfo.h"
#include "src/data/CStageInfoManager.h"
#include "src/data/DropListInfo.h"
#include "tests/game/TestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Feeds small CSV texts to the loaders and compares the records that come out, then checks how a
// stage table finds its rows. The loaders append to singleton tables that outlive a single test,
// so each LoaderTest notes the table size before loading and addresses its own records from that
// index on. The asset folder and the settings store are replaced before each of these tests, and
// the files must be written before the load is called. The TableLookup tests fill a local table by
// hand and need neither files nor store.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useAssets(dir.path());
        testsupport::freshStore(dir.path());
    }
    testsupport::TempDir dir;
};

// Counted from 0, col7to13 must supply exactly seven cells, or everything after it shifts. The
// stage items then fall on columns 14 to 18, bigIcon on 25 and the pattern set on 30.
std::string stageRow(int id, const std::string& col7to13, int bigIcon) {
    // id, code, -, stage number, map x, map y, title, goal columns 7..13,
    // five stage items, six unused, big icon, map, boss, -, music, pattern set.
    return std::to_string(id) + ",S,0,4,12.5,300.25,标题," + col7to13 + ",2,6,15,10,11,0,0,0,0,0,0," +
           std::to_string(bigIcon) + ",1,-1,0,3,2\n";
}

TEST_F(LoaderTest, StageColumnsTruncAndBigIconFlag) {
    dir.write("Info/StageInfo.csv", "header\n" + stageRow(40, "6.9,12.7,0,-1.5,0,0,7", -1) +
                                        stageRow(41, "1,300,0,0,0,0,0", 0) + stageRow(42, "1,300,0,0,0,0,0", 3));
    auto* stages = CSingleton<CStageInfo>::getInstance();
    const int before = static_cast<int>(stages->getStageInfo().size());
    CSingleton<CStageInfoManager>::getInstance()->LoadAllTheStageInfo();
    ASSERT_EQ(static_cast<int>(stages->getStageInfo().size()), before + 3);

    // The argument is the position in the table, although the row's own id is 40.
    const _StageInfo* s = stages->getStageInfoById(before);
    EXPECT_EQ(s->id, 40);
    EXPECT_EQ(s->kind, 3);
    EXPECT_EQ(s->stageNum, 4);
    EXPECT_FLOAT_EQ(s->mapX, 12.5f);
    EXPECT_FLOAT_EQ(s->mapY, 300.25f);
    EXPECT_EQ(s->title, "标题");
    EXPECT_EQ(s->goalType, 6);    // 6.9
    EXPECT_EQ(s->distance, 12);   // 12.7
    // Fractions are cut toward zero: -1.5 becomes -1, where rounding down would give -2.
    EXPECT_EQ(s->unused10, -1);   // -1.5
    // The 7 is the last of the seven goal cells, column 13.
    EXPECT_EQ(s->coins, 7);
    EXPECT_EQ(s->stageItems, (std::array<int, 5>{2, 6, 15, 10, 11}));
    EXPECT_EQ(s->music, 3);
    EXPECT_EQ(s->patternSet, 2);
    // Only -1 means an ordinary stage; 0 is a big icon too.
    EXPECT_FALSE(stages->getStageInfoById(before)->bigIconOn);
    EXPECT_TRUE(stages->getStageInfoById(before + 1)->bigIconOn);
    EXPECT_TRUE(stages->getStageInfoById(before + 2)->bigIconOn);
}

TEST_F(LoaderTest, BattlefieldDropsTwoHeaderLinesAndNumbersItsSteps) {
    std::string text = "names\nkinds\n";
    // Step 1 is cut short after ten cells.
    const int cellsOfStep[] = {105, 10, 105};
    // Each cell holds step * 1000 + cell, so a value tells where it came from: 1009 is cell 9 of
    // step 1. A full row has 105 cells, 35 patterns of 3 lanes.
    for (int step = 0; step < 3; ++step) {
        const int cells = cellsOfStep[step];
        for (int cell = 0; cell < cells; ++cell) {
            text += std::to_string(step * 1000 + cell) + (cell < cells - 1 ? "," : "\n");
        }
    }
    dir.write("Info/BattleStageInfo.csv", text);
    auto* table = BattleStageInfo::getInstance();
    const int before = static_cast<int>(table->getBattleStageInfo().size());
    // The warning about the short row goes to stderr, so the capture has to start before the load
    // and end right after it.
    testing::internal::CaptureStderr();
    CSingleton<CStageInfoManager>::getInstance()->LoadBattleStageInfo();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(static_cast<int>(table->getBattleStageInfo().size()), before + 3);
    const _BattleStage* first = table->getBattleStageInfoById(before);
    EXPECT_EQ(first->kind, 8);
    ASSERT_EQ(first->grid.size(), 35u);
    EXPECT_EQ(first->grid[0][0], 0);      // the third line is step 0
    EXPECT_EQ(first->grid[34][2], 104);   // pattern p, lane l is cell 3p + l
    // Pattern 2, lane 1 is cell 3 * 2 + 1 = 7.
    EXPECT_EQ(first->grid[2][1], 7);

    // The short row keeps its place; the lanes it lacks keep their shaped values.
    const _BattleStage* cut = table->getBattleStageInfoById(before + 1);
    // The id is the count of data rows, not a cell: this row's first cell holds 1000.
    EXPECT_EQ(cut->id, 1);
    ASSERT_EQ(cut->grid.size(), 35u);
    // Pattern 3, lane 0 is cell 9, the last one the short row has. From lane 1 on, the values are
    // pattern times lane.
    EXPECT_EQ(cut->grid[3][0], 1009);
    EXPECT_EQ(cut->grid[3][1], 3);   // row 3 x column 1
    // No cell was read for this lane, so it holds 34 * 2 = 68.
    EXPECT_EQ(cut->grid[34][2], 68);
    EXPECT_NE(log.find("Info/BattleStageInfo.csv:4"), std::string::npos) << log;

    const _BattleStage* third = table->getBattleStageInfoById(before + 2);
    // The short row before it used up id 1, so later steps don't move forward.
    EXPECT_EQ(third->id, 2);
    EXPECT_EQ(third->grid[1][0], 2003);
}

// Column 1 holds the entry count N and column 2 the draws. Each entry takes three cells, so a row
// needs 3 + 3N of them: 9 for N = 2, 12 for N = 3.
TEST_F(LoaderTest, DropListReadsOnlyItsEntries) {
    dir.write("Info/DropListInfo.csv",
              "header\n"
              "0,2,1,-1,40,300,32,100,1,99,99,99\n"   // N = 2: columns 3..8; the rest ignored
              "1,3,1,-1,40,300,32,100,1\n");          // N = 3 needs 12 cells: skipped
    auto* table = DropListInfo::getInstance();
    const int before = static_cast<int>(table->getAllDropListInfo().size());
    CSingleton<CItemInfoManager>::getInstance()->LoadDropListInfo();
    // A drop list that is too short leaves no record behind, unlike a short battlefield row, which
    // keeps its place.
    ASSERT_EQ(static_cast<int>(table->getAllDropListInfo().size()), before + 1);
    const _DropList* list = table->getDropListInfoById(before);
    EXPECT_EQ(list->kind, 7);
    EXPECT_EQ(list->entryCount, 2);
    EXPECT_EQ(list->draws, 1);
    EXPECT_EQ(list->entries, (std::vector<std::vector<int>>{{-1, 40, 300}, {32, 100, 1}}));
}

// One id and eight prizes of three cells make 1 + 8 * 3 = 25. The second row stops at 24 cells and
// is dropped whole.
TEST_F(LoaderTest, LotteryRowNeedsAllTwentyFiveCells) {
    std::string full = "5", shorter = "6";
    for (int k = 0; k < 24; ++k) full += "," + std::to_string(k);
    for (int k = 0; k < 23; ++k) shorter += "," + std::to_string(k);
    dir.write("Info/ChouJiangInfo.csv", "header\n" + full + "\n" + shorter + "\n");
    auto* table = CChouJiangInfo::getInstance();
    const int before = static_cast<int>(table->getChouJiangInfo().size());
    CSingleton<CItemInfoManager>::getInstance()->LoadChouJiangListInfo();
    ASSERT_EQ(static_cast<int>(table->getChouJiangInfo().size()), before + 1);
    const _ChouJiangInfo* lottery = table->getInfoById(before);
    EXPECT_EQ(lottery->id, 5);
    EXPECT_EQ(lottery->kind, 11);
    ASSERT_EQ(lottery->prizes.size(), 8u);
    EXPECT_EQ(lottery->prizes[0], (std::vector<int>{0, 1, 2}));
    // Prize p starts at cell 3p + 1, so prize 7 covers cells 22 to 24, which hold 21, 22 and 23.
    EXPECT_EQ(lottery->prizes[7], (std::vector<int>{21, 22, 23}));
}

// The two rows differ only in their first cell, 7 and 99, and must give equal records with id 0.
TEST_F(LoaderTest, GuideStepIgnoresItsFirstCell) {
    dir.write("Info/PlayerGuideInfo.csv", "header\n7,10,20,30,40,点击\n99,10,20,30,40,点击\n");
    auto* table = CSingleton<CPlayerGuideInfo>::getInstance();
    const int before = static_cast<int>(table->getPlayerGuideInfo().size());
    CSingleton<CHeroInfoManager>::getInstance()->LoadPlayerGuideInfo();
    ASSERT_EQ(static_cast<int>(table->getPlayerGuideInfo().size()), before + 2);
    for (int k = 0; k < 2; ++k) {
        const _PlayerGuideInfo* step = table->getInfoById(before + k);
        EXPECT_EQ(step->id, 0);
        EXPECT_EQ(step->kind, 0);
        EXPECT_EQ(std::make_tuple(step->x, step->y, step->width, step->height, step->text),
                  std::make_tuple(10, 20, 30, 40, std::string("点击")));
    }
}

// Rows are steps by position: an empty text keeps the row in its place, and
// coordinates far outside any screen are clamped so the overlay's sums stay in range.
TEST_F(LoaderTest, GuideRowsKeepTheirPlaceAndCoordinatesStayInRange) {
    dir.write("Info/PlayerGuideInfo.csv",
              "header\n"
              "0,10,20,30,40,\n"
              "1,2147483647,20,30,-2147483648,second\n"
              "2,11,21,31,41,third\n");
    auto* table = CSingleton<CPlayerGuideInfo>::getInstance();
    const int before = static_cast<int>(table->getPlayerGuideInfo().size());
    testsupport::LogCapture logs;
    CSingleton<CHeroInfoManager>::getInstance()->LoadPlayerGuideInfo();
    ASSERT_EQ(static_cast<int>(table->getPlayerGuideInfo().size()), before + 3);
    EXPECT_EQ(table->getInfoById(before)->text, "");
    // The row with the empty text still has its numbers read, so it is a complete step and no
    // blank filler.
    EXPECT_EQ(table->getInfoById(before)->width, 30);
    const _PlayerGuideInfo* second = table->getInfoById(before + 1);
    EXPECT_EQ(second->text, "second");
    // The limit is 1 << 20 = 1048576 in both directions: 2147483647 comes down to it, and
    // -2147483648 is raised to its negative.
    EXPECT_EQ(second->x, 1 << 20);
    EXPECT_EQ(second->height, -(1 << 20));
    EXPECT_TRUE(logs.contains("Info/PlayerGuideInfo.csv:3: column 2 holds 2147483647"));
    EXPECT_EQ(table->getInfoById(before + 2)->text, "third");
}

TEST_F(LoaderTest, NextExpHasNoHeaderLine) {
    // This table lies outside Info/, and its last line has no line break, yet that line must still
    // give a record.
    dir.write("heroNextExp.csv", "1,500,600\n2,1000,1200");
    auto* table = CSingleton<CNextExpInfo>::getInstance();
    const int before = static_cast<int>(table->getNextExpInfo().size());
    CSingleton<CHeroInfoManager>::getInstance()->LoadNextExp();
    ASSERT_EQ(static_cast<int>(table->getNextExpInfo().size()), before + 2);
    EXPECT_EQ(table->getNextExpById(before)->heroExp, 500);   // the first line is data
    EXPECT_EQ(table->getNextExpById(before)->skillExp, 600);
    EXPECT_EQ(table->getNextExpById(before + 1)->heroExp, 1000);
}

TEST_F(LoaderTest, SkillsStartNotInUseWithStoredProgress) {
    dir.write("Info/SkillInfo.csv", "header\n3,冲锋,desc,203,0,2,1,5,0,0,60,0,0,0,0,0\n");
    auto* table = CSingleton<CSkillInfo>::getInstance();
    const int before = static_cast<int>(table->getSkillInfo().size());
    // The level is stored before the load, under a key made from the position the record will
    // take, not from the 3 in its first cell.
    eng::SettingsStore::getInstance()->setInt(("skillLevel" + std::to_string(before)).c_str(), 4);
    CSingleton<CSkillInfoManager>::getInstance()->LoadAllTheSkillInfo();
    const _SkillInfo* skill = table->getSkillInfoById(before);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->kind, 2);
    // The 60 stands in column 10, and the attack value 5 checked below in column 7, both counted
    // from 0.
    EXPECT_EQ(skill->distance, 60);
    EXPECT_FALSE(skill->inUse);
    EXPECT_EQ(table->getSkillLevel(before), 4);
    EXPECT_EQ(table->getSkillNum(before), 1);
    EXPECT_EQ(table->getSkillAtk(before), 5);
}

TEST_F(LoaderTest, SoundRowsKeepTheirPositionsAndCarriageReturns) {
    // The lines end in CR LF except the last, which ends with the file. That is why a.mp3 carries
    // a carriage return and b.mp3 does not.
    dir.write("Info/MusicInfo.csv", "id,file\r\n0,a.mp3\r\n1,\r\n2,b.mp3");
    auto* table = CSingleton<CMusicInfo>::getInstance();
    const int before = static_cast<int>(table->getMusicInfo().size());
    CSingleton<CMusicInfoManager>::getInstance()->LoadAllTheMusicInfo();
    ASSERT_EQ(static_cast<int>(table->getMusicInfo().size()), before + 3);
    EXPECT_EQ(table->getInfoById(before)->kind, 12);
    EXPECT_EQ(table->getInfoById(before)->file, "a.mp3\r");   // text cells keep the CR
    // The file cell of this row is empty but for the carriage return. The row is kept, so the
    // sound after it stays at position 2.
    EXPECT_EQ(table->getInfoById(before + 1)->file, "\r");
    EXPECT_EQ(table->getInfoById(before + 2)->id, 2);
    EXPECT_EQ(table->getInfoById(before + 2)->file, "b.mp3");
}

// The table hands back the very addresses it was given, so the rows have to live as long as the
// table is used.
TEST(TableLookup, ByPositionNotByIdAndNullOutside) {
    CStageInfo stages;
    _StageInfo a, b;
    a.id = 7;
    b.id = 7;
    stages.addStageInfo(&a);
    stages.addStageInfo(&b);   // duplicates are kept, in file order
    EXPECT_EQ(stages.getStageInfoById(0), &a);
    EXPECT_EQ(stages.getStageInfoById(1), &b);
    // Both rows carry id 7, so a lookup by id would find one for 7. By position, 7 lies beyond the
    // two rows and gives null, as does 2, the first index past the end.
    for (int outside : {-1, 2, 7, 1 << 30}) {
        EXPECT_EQ(stages.getStageInfoById(outside), nullptr) << outside;
    }
    // Lookups outside the table must not have made it grow.
    EXPECT_EQ(stages.getStageInfo().size(), 2u);
}

TEST(TableLookup, StageOfAChapterPageCountsEarlierChapters) {
    CStageInfo stages;
    // The vector gets its full size at once, because growing it later could move the rows whose
    // addresses the table holds.
    std::vector<_StageInfo> rows(40);
    for (auto& row : rows) stages.addStageInfo(&row);
    _ChapterInfo first, second;
    first.stageCount = 17;
    second.stageCount = 18;
    stages.addChapterInfo(&first);
    stages.addChapterInfo(&second);
    // The row index is the stage counts of all earlier chapters plus the stage within the page.
    // For chapter 2, stage 3 that is 17 + 18 + 3 = 38. Only two chapters are registered, which is
    // enough, since chapter 2's own count isn't needed.
    EXPECT_EQ(stages.getStageInfoByStageNum(0, 0), &rows[0]);
    EXPECT_EQ(stages.getStageInfoByStageNum(1, 0), &rows[17]);
    EXPECT_EQ(stages.getStageInfoByStageNum(2, 3), &rows[38]);
    EXPECT_EQ(stages.getStageInfoByStageNum(0, 20), &rows[20]);   // no check against the chapter's count
    // 17 + 18 + 5 = 40 is one past the last of the 40 rows.
    EXPECT_EQ(stages.getStageInfoByStageNum(2, 5), nullptr);
    // 17 + 2147483647 does not fit in an int, and a wrapped sum must not reach a row.
    EXPECT_EQ(stages.getStageInfoByStageNum(1, 2147483647), nullptr);   // no overflow into the table
}

}   // namespace
