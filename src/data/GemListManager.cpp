/*
 * Reads the gem table into GemListInfo, one heap record per accepted row.
 */
#include "src/data/GemListManager.h"

#include "src/data/CTableFile.h"
#include "src/data/GemListInfo.h"

void GemListManager::LoadGemInfo() {
    auto* table = GemListInfo::getInstance();
    CTableFile::read("Info/GemListInfo.csv", 1, 9, [table](const CVSRow& row, int) {
        auto* gem = new _GemInfo();
        gem->id = row.getInt(0);
        gem->kind = KindGem;
        gem->name = row.getText(1);
        for (std::size_t k = 0; k < gem->bonus.size(); ++k) {
            // Seven bonuses fill cells 2 to 8, which is why a row needs 9 cells.
            gem->bonus[k] = row.getInt(2 + k);
        }
        table->addGemInfo(gem);
    });
}
