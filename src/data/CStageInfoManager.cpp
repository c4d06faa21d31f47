/*
 * Reads five tables, each through CTableFile::read with a handler that builds one heap record per
 * row and hands it to the singleton that keeps it. The cell count passed to read() must cover the
 * highest cell its handler uses, because CVSRow does not check indexes. Chapter and stage rows
 * both go to CStageInfo, which finds a stage by adding up chapter sizes. The battlefield table
 * alone accepts incomplete rows.
 */
#include "src/data/CStageInfoManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/app/CTools.h"
#include "src/data/BattleStageInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/CTableFile.h"
#include "src/data/MapElementInfo.h"
#include "src/data/StageItemInfo.h"

namespace {
constexpr int PATTERNS = 35;
constexpr int LANES = 3;
}   // namespace

void CStageInfoManager::LoadChapterInfo() {
    auto* table = CSingleton<CStageInfo>::getInstance();
    CTableFile::read("ChapterInfo.csv", 1, 6, [table](const CVSRow& row, int line) {
        auto* chapter = new _ChapterInfo();
        chapter->id = row.getInt(0);
        chapter->kind = KindChapter;
        chapter->name = row.getText(1);
        chapter->unused2 = row.getInt(2);
        chapter->unused3 = row.getInt(3);
        chapter->unused4 = row.getInt(4);
        chapter->stageCount = row.getInt(5);
        // A chapter holds stage rows of the stage table, so never more than it may have.
        if (chapter->stageCount < 0 || chapter->stageCount > CTableFile::MAX_ROWS) {
            // A count of -2 becomes 0 and 5000 becomes 1000, so the running sums in CStageInfo
            // never go backwards.
            const int kept = std::clamp(chapter->stageCount, 0, CTableFile::MAX_ROWS);
            eng::log("data", "ChapterInfo.csv:%d: a chapter of %d stages; read as %d", line, chapter->stageCount, kept);
            chapter->stageCount = kept;
        }
        table->addChapterInfo(chapter);
    });
}

void CStageInfoManager::LoadAllTheStageInfo() {
    auto* table = CSingleton<CStageInfo>::getInstance();
    CTableFile::read("Info/StageInfo.csv", 1, 31, [table](const CVSRow& row, int) {
        auto* stage = new _StageInfo();
        stage->id = row.getInt(0);
        stage->kind = KindStage;
        stage->code = row.getText(1);
        stage->unused2 = row.getInt(2);
        stage->stageNum = row.getInt(3);
        stage->mapX = row.getFloat(4);
        stage->mapY = row.getFloat(5);
        stage->title = row.getText(6);
        // From here to cell 24 the text is parsed as a decimal and cut: 1e3 gives 1000, where
        // getInt would stop at 1.
        stage->goalType = row.getTrunc(7);
        stage->distance = row.getTrunc(8);
        stage->time = row.getTrunc(9);
        stage->unused10 = row.getTrunc(10);
        stage->kills = row.getTrunc(11);
        stage->unused12 = row.getTrunc(12);
        stage->coins = row.getTrunc(13);
        for (std::size_t k = 0; k < stage->stageItems.size(); ++k) {
            stage->stageItems[k] = row.getTrunc(14 + k);
        }
        for (std::size_t k = 0; k < stage->unused19to24.size(); ++k) {
            // Cells 19 to 24, right after the five pickup cells 14 to 18; the array sizes and
            // these offsets must change together.
            stage->unused19to24[k] = row.getTrunc(19 + k);
        }
        stage->bigIcon = row.getInt(25);
        stage->map = row.getInt(26);
        stage->boss = row.getInt(27);
        stage->unused28 = row.getInt(28);
        stage->music = row.getInt(29);
        stage->patternSet = row.getInt(30);
        stage->bigIconOn = stage->bigIcon != -1;
        table->addStageInfo(stage);
    });
    // Progress is loaded only once stages are in; with none, currentStage_ keeps its value.
    if (!table->getStageInfo().empty()) {
        table->load();
    }
}

// The minimum of one cell lets short rows through, while an empty line has no cells, so it is
// skipped and takes no step.
void CStageInfoManager::LoadBattleStageInfo() {
    const char* path = "Info/BattleStageInfo.csv";
    auto* table = BattleStageInfo::getInstance();
    // The handler runs only before read() returns, so it can hold this by reference.
    int step = 0;
    // A step is a row position the run walks through, so a short row is kept
    // (its missing lanes stay at their shaped values) rather than skipped, which
    // would move every later step up by one.
    CTableFile::read(path, 2, 1, [table, &step, path](const CVSRow& row, int line) {
        constexpr std::size_t CELLS = PATTERNS * LANES;
        if (row.size() < CELLS) {
            eng::log("data",
                     "%s:%d: row has %zu cells, the table reads %zu; the missing lanes keep their shaped values", path,
                     line, row.size(), CELLS);
        }
        auto* battle = new _BattleStage();
        battle->id = step++;
        battle->kind = KindBattleStage;
        // The grid needs its full shape first, because a short row fills only part of it.
        CTools::getInstance()->initV2D(PATTERNS, LANES, battle->grid);
        // Stops at whichever ends first: extra cells are ignored and missing ones are not read.
        for (std::size_t cell = 0; cell < CELLS && cell < row.size(); ++cell) {
            // Each pattern takes three neighbouring cells: cell 7 goes to pattern 7 / 3 = 2, lane
            // 7 % 3 = 1.
            battle->grid[cell / LANES][cell % LANES] = row.getTrunc(cell);
        }
        table->addBattleStageInfo(battle);
    });
}

// StageItemInfo looks records up by position, so a skipped short row moves the later ones up.
void CStageInfoManager::LoadStageItemInfo() {
    auto* table = StageItemInfo::getInstance();
    CTableFile::read("Info/StageItemInfo.csv", 1, 6, [table](const CVSRow& row, int) {
        auto* item = new _StageItem();
        item->id = row.getInt(0);
        item->kind = KindStageItem;
        item->name = row.getText(1);
        item->unused2 = row.getInt(2);
        item->unused3 = row.getInt(3);
        item->element = row.getInt(4);
        item->skill = row.getInt(5);
        table->addStageItemInfo(item);
    });
}

// HeroSkeleton and HeroSpine take row h for hero h, so this table must be filled before they load.
void CStageInfoManager::LoadMapElementInfo() {
    auto* table = MapElementInfo::getInstance();
    CTableFile::read("Info/MapElement.csv", 1, 3, [table](const CVSRow& row, int) {
        auto* element = new _MapElement();
        element->id = row.getInt(0);
        element->kind = KindMapElement;
        element->skeleton = row.getText(1);
        element->atlas = row.getText(2);
        table->addMapElement(element);
    });
}
