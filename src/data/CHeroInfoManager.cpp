#include "src/data/CHeroInfoManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CNextExpInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CTableFile.h"

namespace {

constexpr const char* GUIDE_FILE = "Info/PlayerGuideInfo.csv";
// Far beyond any screen, and small enough that the overlay's sums of edges and
// half sizes stay inside int.
constexpr int MAX_GUIDE_COORDINATE = 1 << 20;

int guideCoordinate(const CVSRow& row, std::size_t column, int line) {
    const int value = row.getInt(column);
    const int clamped = std::clamp(value, -MAX_GUIDE_COORDINATE, MAX_GUIDE_COORDINATE);
    if (clamped != value) {
        eng::log("data", "%s:%d: column %zu holds %d, outside +-%d; clamped", GUIDE_FILE, line, column + 1, value,
                 MAX_GUIDE_COORDINATE);
    }
    return clamped;
}

}   // namespace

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
    // A step is a row position, so a row with an empty text (a line ending in
    // "40," has no last cell) keeps its place with no text.
    CTableFile::read(GUIDE_FILE, 1, 5, [table](const CVSRow& row, int line) {
        auto* step = new _PlayerGuideInfo();   // column 0 is not read: the id stays 0
        step->kind = KindPlayerGuide;
        step->x = guideCoordinate(row, 1, line);
        step->y = guideCoordinate(row, 2, line);
        step->width = guideCoordinate(row, 3, line);
        step->height = guideCoordinate(row, 4, line);
        if (row.size() > 5) step->text = row.getText(5);
        table->addPlayerGuideInfo(step);
    });
    if (!table->getPlayerGuideInfo().empty()) {
        table->load();
    }
}
