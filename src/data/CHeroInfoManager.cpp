#include "data/CHeroInfoManager.h"

#include "data/CHeroInfo.h"
#include "data/CNextExpInfo.h"
#include "data/CPlayerGuideInfo.h"
#include "data/CTableFile.h"

void CHeroInfoManager::LoadAllTheHeroInfo() {
    auto* table = CSingleton<CHeroInfo>::getInstance();
    CTableFile::read("Info/HeroInfo.csv", 1, 16, [table](const CVSRow& row, int) {
        auto* hero = new _HeroInfo();
        hero->id = row.getInt(0);
        hero->kind = KindHero;
        hero->name = row.getText(1);
        hero->title = row.getText(2);
        hero->unused3 = row.getInt(3);
        hero->headImage = row.getInt(4);
        hero->hp = row.getInt(5);
        hero->atk = row.getInt(6);
        hero->reach = row.getInt(7);
        hero->skillId = row.getInt(8);
        hero->soundAttack = row.getInt(9);
        hero->unused10 = row.getInt(10);
        hero->image1 = row.getInt(11);
        hero->image2 = row.getInt(12);
        hero->soundDeath = row.getInt(13);
        hero->soundSkill = row.getInt(14);
        hero->quality = static_cast<_HeroQuality>(row.getInt(15));
        table->addHeroInfo(hero);
    });
    if (!table->getHeroInfo().empty()) {
        table->load();
    }
}

void CHeroInfoManager::LoadNextExp() {
    auto* table = CSingleton<CNextExpInfo>::getInstance();
    // No header line: the first line is level 1.
    CTableFile::read("heroNextExp.csv", 0, 3, [table](const CVSRow& row, int) {
        auto* next = new _NextExpInfo();
        next->heroExp = row.getInt(1);
        next->skillExp = row.getInt(2);
        table->addNextExpInfo(next);
    });
}

void CHeroInfoManager::LoadPlayerGuideInfo() {
    auto* table = CSingleton<CPlayerGuideInfo>::getInstance();
    CTableFile::read("Info/PlayerGuideInfo.csv", 1, 6, [table](const CVSRow& row, int) {
        auto* step = new _PlayerGuideInfo();   // column 0 is not read: the id stays 0
        step->kind = KindPlayerGuide;
        step->x = row.getInt(1);
        step->y = row.getInt(2);
        step->width = row.getInt(3);
        step->height = row.getInt(4);
        step->text = row.getText(5);
        table->addPlayerGuideInfo(step);
    });
    if (!table->getPlayerGuideInfo().empty()) {
        table->load();
    }
}
