/*
 * Fills the CSkillInfo singleton with one heap record for each skill row that CTableFile accepts,
 * then calls the table's load().
 */
#include "src/data/CSkillInfoManager.h"

#include "src/data/CSkillInfo.h"
#include "src/data/CTableFile.h"

void CSkillInfoManager::LoadAllTheSkillInfo() {
    auto* table = CSingleton<CSkillInfo>::getInstance();
    CTableFile::read("Info/SkillInfo.csv", 1, 16, [table](const CVSRow& row, int) {
        auto* skill = new _SkillInfo();
        skill->id = row.getInt(0);
        skill->kind = KindSkill;
        skill->name = row.getText(1);
        skill->description = row.getText(2);
        skill->icon = row.getInt(3);
        skill->unused4 = row.getInt(4);
        skill->category = row.getInt(5);
        skill->effect = row.getInt(6);
        skill->atk = row.getInt(7);
        skill->unused8 = row.getInt(8);
        skill->range = row.getInt(9);
        skill->distance = row.getInt(10);
        skill->duration = row.getInt(11);
        // Cells 12 to 15, the last of the 16 cells asked for above.
        for (std::size_t k = 0; k < skill->unused12to15.size(); ++k) {
            skill->unused12to15[k] = row.getInt(12 + k);
        }
        skill->inUse = false;
        // Skills are looked up by the order of these calls, not by id.
        table->addItemInfo(skill);
    });
    // Runs after the records are in; an empty table skips it.
    if (!table->getSkillInfo().empty()) {
        table->load();
    }
}
