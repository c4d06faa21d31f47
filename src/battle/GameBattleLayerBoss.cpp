// Bosses and their warnings: when a boss comes, its walk and stand, the lane
// warnings and the strike, and its leaving when the hero falls.
#include "battle/GameBattleLayer.h"
#include "battle/MonsterSpine.h"

void GameBattleLayer::initBoss(_MonsterInfo*) {}

void GameBattleLayer::initYuJing() {}

void GameBattleLayer::setStageBossShow(int) {}

void GameBattleLayer::bossUpdate() {}

void GameBattleLayer::bossLogic(MonsterSpine*) {}

void GameBattleLayer::bossSkillLogic(eng::SkeletonAnimation*, int, bool) {}

void GameBattleLayer::setBossSkillYuJing(int) {}

void GameBattleLayer::boss_StateEvent(const AnimationNote&) {}

void GameBattleLayer::diJing_StateEvent(const AnimationNote&) {}

void GameBattleLayer::renMa_StateEvent(const AnimationNote&) {}

void GameBattleLayer::bossYuJing_StateEvent(const AnimationNote&) {}

void GameBattleLayer::bossLeave() {}

std::array<MonsterSpine*, 3> GameBattleLayer::bossesOnField() const {
    if (endless_) return {boss, bossMates[0], bossMates[1]};
    return {boss, nullptr, nullptr};
}
