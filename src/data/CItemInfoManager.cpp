/*
 * Turns the rows of three CSV tables into heap records and hands each to its table object. Cells
 * are mapped by fixed column number, so a column inserted in a file shifts the fields after it.
 * Item counts come from the settings store, not the file, and are loaded once the rows are in,
 * because that load walks the records.
 */
#include "src/data/CItemInfoManager.h"

#include "src/app/CTools.h"
#include "src/data/CChouJiangInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CTableFile.h"
#include "src/data/DropListInfo.h"

namespace {
constexpr int LOTTERY_PRIZES = 8;
// A drop list is N entries of (item, bound, count) after id, N and draws.
constexpr int DROP_LIST_LEAD = 3;
}   // namespace

void CItemInfoManager::LoadAllTheItemsInfo() {
    const char* path = "Info/ItemInfo.csv";
    auto* table = CSingleton<CItemInfo>::getInstance();
    CTableFile::read(path, 1, 12, [table](const CVSRow& row, int) {
        auto* item = new _ItemInfo();
        item->id = row.getInt(0);
        item->kind = KindItem;
        item->name = row.getText(1);
        item->description = row.getText(2);
        item->category = row.getInt(3);
        item->grade = row.getInt(4);
        item->quality = row.getInt(5);
        item->image = row.getInt(6);
        item->link = row.getInt(7);
        item->price = row.getInt(8);
        item->unused9 = row.getInt(9);
        item->image2 = row.getInt(10);
        item->gemType = row.getInt(11);
        table->addItemInfo(item);
    });
    if (!table->getItemInfo().empty()) {
        table->load();
    }
}

void CItemInfoManager::LoadDropListInfo() {
    const char* path = "Info/DropListInfo.csv";
    auto* table = DropListInfo::getInstance();
    CTableFile::read(path, 1, DROP_LIST_LEAD, [table, path](const CVSRow& row, int line) {
        const int entries = row.getInt(1);
        // Two entries need 3 + 3 * 2 = 9 cells. N is widened before the multiplication so that a
        // huge value does not overflow int, and a negative one counts as 0 here because the cast
        // would wrap it; the next test still refuses it.
        const std::size_t needed = DROP_LIST_LEAD + 3 * static_cast<std::size_t>(entries < 0 ? 0 : entries);
        // Tested before the record is allocated, so a refused row leaves nothing behind.
        if (entries < 0 || row.size() < needed) {
            CTableFile::logShortRow(path, line, row.size(), needed);
            return;
        }
        auto* list = new _DropList();
        list->id = row.getInt(0);
        list->kind = KindDropList;
        list->entryCount = entries;
        list->draws = row.getInt(2);
        CTools::getInstance()->initV2D(entries, 3, list->entries);
        for (int k = 0; k < entries; ++k) {
            for (int f = 0; f < 3; ++f) {
                // Entry 1, field 2 comes from column 3 + 3 * 1 + 2 = 8, the last of the nine cells
                // that two entries need.
                list->entries[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] =
                    row.getInt(static_cast<std::size_t>(DROP_LIST_LEAD + 3 * k + f));
            }
        }
        table->addDropListInfo(list);
    });
}

void CItemInfoManager::LoadChouJiangListInfo() {
    auto* table = CChouJiangInfo::getInstance();
    // The id and eight prizes of three cells make 25 columns; the last read, k = 7 and f = 2, is
    // column 24.
    CTableFile::read("Info/ChouJiangInfo.csv", 1, 1 + 3 * LOTTERY_PRIZES, [table](const CVSRow& row, int) {
        auto* lottery = new _ChouJiangInfo();
        lottery->id = row.getInt(0);
        lottery->kind = KindChouJiang;
        CTools::getInstance()->initV2D(LOTTERY_PRIZES, 3, lottery->prizes);
        for (int k = 0; k < LOTTERY_PRIZES; ++k) {
            for (int f = 0; f < 3; ++f) {
                lottery->prizes[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] =
                    row.getInt(static_cast<std::size_t>(1 + 3 * k + f));
            }
        }
        table->addChouJiangInfo(lottery);
    });
}
