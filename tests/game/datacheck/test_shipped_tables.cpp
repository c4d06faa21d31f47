// The shipped tables through the real loading sequence: what the run and the
// screens rely on by position is where they expect it.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "src/data/BattleStageInfo.h"
#include "src/data/CGameData.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CNextExpInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/CVSRow.h"
#include "src/data/MapElementInfo.h"
#include "tests/game/TestSupport.h"

namespace {

const std::string ASSETS = std::string(BL_SOURCE_DIR) + "/assets";

class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static testsupport::TempDir store;
        testsupport::useAssets(ASSETS);
        testsupport::freshStore(store.path());
        auto* data = CSingleton<CGameData>::getInstance();
        data->loadAll(CGameData::Art::SKIP);
    }
};

TEST_F(ShippedTables, CountsAndFirstLaunchProgress) {
    EXPECT_EQ(CSingleton<CHeroInfo>::getInstance()->getHeroInfo().size(), 5u);
    EXPECT_EQ(CSingleton<CItemInfo>::getInstance()->getItemInfo().size(), 82u);
    EXPECT_EQ(CSingleton<CStageInfo>::getInstance()->getStageInfo().size(), 50u);
    EXPECT_EQ(CSingleton<CStageInfo>::getInstance()->getChapterInfo().size(), 3u);
    EXPECT_EQ(CSingleton<CPlayerGuideInfo>::getInstance()->getPlayerGuideInfo().size(), 48u);
    EXPECT_EQ(BattleStageInfo::getInstance()->getBattleStageInfo().size(), 50u);
    EXPECT_GE(MapElementInfo::getInstance()->getAllMapElement().size(), 14u);
    EXPECT_EQ(CSingleton<CHeroInfo>::getInstance()->getLevel(4), 1);
    EXPECT_EQ(CSingleton<CSkillInfo>::getInstance()->getSkillLevel(0), 1);
    EXPECT_EQ(CSingleton<CItemInfo>::getInstance()->getItemCount(31), 0);
}

TEST_F(ShippedTables, HeaderRowsMatchTheirLoaders) {
    // Step 0 of the battlefield is the third line of its file.
    std::ifstream file(ASSETS + "/Info/BattleStageInfo.csv");
    CVSRow row;
    for (int line = 0; line < 3; ++line) row.readNextRow(file);
    const _BattleStage* step0 = BattleStageInfo::getInstance()->getBattleStageInfoById(0);
    ASSERT_NE(step0, nullptr);
    EXPECT_EQ(step0->id, 0);
    for (int p = 0; p < 35; ++p) {
        for (int l = 0; l < 3; ++l) EXPECT_EQ(step0->grid[p][l], row.getInt(static_cast<std::size_t>(3 * p + l)));
    }
    // The experience table has no header: its first record is level 1.
    EXPECT_EQ(CSingleton<CNextExpInfo>::getInstance()->getNextExpById(0)->heroExp, 500);
    // Stage row 0 is the first data line, the endless stage.
    EXPECT_EQ(CSingleton<CStageInfo>::getInstance()->getStageInfoById(0)->stageNum, 0);
}

TEST_F(ShippedTables, FixedIdsMeanWhatTheGameExpects) {
    auto* items = CSingleton<CItemInfo>::getInstance();
    for (int h = 0; h < 5; ++h) {
        EXPECT_EQ(items->getInfoById(h + 10)->category, 2);
        EXPECT_EQ(items->getInfoById(h + 10)->link, h);
    }
    EXPECT_EQ(items->getInfoById(16)->name, "荣耀冲锋");   // the tutorial's blessing names it
    auto* stages = CSingleton<CStageInfo>::getInstance();
    EXPECT_EQ(stages->getStageInfoByStageNum(1, 0), stages->getStageInfoById(17));
    EXPECT_EQ(stages->getStageInfoByStageNum(2, 0), stages->getStageInfoById(35));
    EXPECT_EQ(stages->getStageInfoById(2)->boss, 2);   // the tutorial's boss stage
    auto* skills = CSingleton<CSkillInfo>::getInstance();
    EXPECT_LT(skills->getSkillInfoById(1)->distance, 125);   // the tutorial sprint ends before step 8
    EXPECT_EQ(CSingleton<CMusicInfo>::getInstance()->getInfoById(11)->file, "common_click_feedback.mp3");
}

}   // namespace
