/*
 * Turns each row of the achievement table into a heap record, hands it to the shared list, then
 * lets the list overlay the player's saved state.
 */
#include "src/data/CAchievementManager.h"

#include "src/data/CAchievementInfo.h"
#include "src/data/CTableFile.h"

void CAchievementManager::LoadAllTheAchievementInfo() {
    auto* table = CSingleton<CAchievementInfo>::getInstance();
    CTableFile::read("Info/AchievementInfo.csv", 1, 10, [table](const CVSRow& row, int) {
        auto* a = new _AchievementInfo();
        a->id = row.getInt(0);
        a->kind = KindAchievement;
        a->name = row.getText(1);
        a->description = row.getText(2);
        a->type = row.getInt(3);
        a->target = row.getInt(4);
        a->progress = row.getInt(5);
        a->unused6 = row.getInt(6);
        a->points = row.getInt(7);
        a->unused8 = row.getInt(8);
        a->icon = row.getInt(9);
        table->addAchievementInfo(a);
    });
    if (!table->getAchievementInfo().empty()) {
        // Must follow the read, since load walks the records already in the list; with no rows
        // there is nothing to overlay.
        table->load();
    }
}
