// The hero's skill and its button, the item skills chosen before the run
// (sprint, shield, last stand, rebirth) and the assist hero.
#include "battle/GameBattleLayer.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

eng::SkeletonAnimation* GameBattleLayer::initHeroSkill(int) { return nullptr; }

void GameBattleLayer::initSkills() {}

void GameBattleLayer::initHeroAtk1() {}

void GameBattleLayer::initUseItemSkill() {}

void GameBattleLayer::itemSkillUpdate() {}

void GameBattleLayer::onSkillClickCallBack(eng::Ref*, TouchEventType) {}

void GameBattleLayer::onSummonClickCallBack(eng::Ref*, TouchEventType) {}

void GameBattleLayer::heroSkill_StateEvent(const AnimationNote&) {}

void GameBattleLayer::helpHeroSkill_StateEvent(const AnimationNote&) {}

void GameBattleLayer::helpHero_StateEvent(const AnimationNote&) {}

void GameBattleLayer::shanGuang_StateEvent(const AnimationNote&) {}

void GameBattleLayer::initSkillButton(const eng::Vec2&) {}

void GameBattleLayer::skillEnergyTick() {}

void GameBattleLayer::heroSkillUpdate() {}

void GameBattleLayer::heroCastEvent(const eng::SkeletonEvent&) {}

void GameBattleLayer::heroCastEnd() {}

void GameBattleLayer::lastStandSprintStart() {}

void GameBattleLayer::rebirthSprintStart() {}

void GameBattleLayer::rebirthEffectShow() {}

eng::Node* GameBattleLayer::projectile(int index) const {
    if (index < 0 || index >= 4) return nullptr;
    if (heroId == 3) return iceShots[std::size_t(index)];
    if (heroId == 4) return tigerShots[std::size_t(index)];
    return nullptr;
}
