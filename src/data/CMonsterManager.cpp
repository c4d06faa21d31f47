/*
 * Fills the monster and obstacle tables from their CSV files, one heap record per accepted row.
 * Records are added in file order and CMonSterInfo is addressed by index, so moving a row changes
 * which monster an index means, whatever its id cell says.
 */
#include "src/data/CMonsterManager.h"

#include "src/data/CMonSterInfo.h"
#include "src/data/CTableFile.h"
#include "src/data/ObstacleInfo.h"

void CMonsterManager::LoadAllMonsterInfo() {
    auto* table = CMonSterInfo::getInstance();
    // Columns 0 to 10 are read, hence 11 cells; raise this number together with any further
    // column.
    CTableFile::read("Info/MonsterInfo.csv", 1, 11, [table](const CVSRow& row, int) {
        auto* monster = new _MonsterInfo();
        monster->id = row.getInt(0);
        monster->kind = KindMonster;
        monster->name = row.getText(1);
        monster->description = row.getText(2);
        monster->boss = row.getInt(3);
        monster->chapter = row.getInt(4);
        monster->hp = row.getInt(5);
        monster->unused6 = row.getInt(6);
        monster->attackSound = row.getInt(7);
        monster->dieSound = row.getInt(8);
        monster->fromStage = row.getInt(9);
        monster->element = row.getInt(10);
        table->addMonsterInfo(monster);
    });
}

void CMonsterManager::LoadAllObstacleInfo() {
    auto* table = ObstacleInfo::getInstance();
    // Here the last column read is 5, so six cells are enough.
    CTableFile::read("Info/ObstacleListInfo.csv", 1, 6, [table](const CVSRow& row, int) {
        auto* obstacle = new _ObstacleList();
        obstacle->id = row.getInt(0);
        obstacle->kind = KindObstacle;
        obstacle->unused1 = row.getInt(1);
        obstacle->name = row.getText(2);
        obstacle->hp = row.getInt(3);
        obstacle->chapter = row.getInt(4);
        obstacle->element = row.getInt(5);
        table->addObstacleInfo(obstacle);
    });
}
