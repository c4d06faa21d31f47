// Monsters and obstacles: the pools, their movement with the world, contact
// with the hero, the hits of the hero's attacks and skills, and the per-frame
// step of every actor on the field.
#include "app/CSingleton.h"
#include "battle/BattleConstants.h"
#include "battle/ChapterFoes.h"
#include "battle/GameBattleLayer.h"
#include "battle/MonsterSkeleton.h"
#include "battle/ObstacleSkeleton.h"
#include "battle/StageItemSkeleton.h"
#include "data/CMonSterInfo.h"
#include "data/CMusicInfo.h"
#include "data/CSkillInfo.h"
#include "data/CStageInfo.h"
#include "data/ObstacleInfo.h"
#include "data/TableRecords.h"
#include "engine/skeleton/AnimatedSkeleton.h"

namespace {

constexpr int MONSTER_OFFSET = 90, OBSTACLE_OFFSET = 50, ICE_OBSTACLE_OFFSET = 30;
constexpr int HERO_ICE = 3, HERO_TIGER = 4;
constexpr int BOSS_KILL_SCORE = 100;

// The chapter of the stage run (the endless run's is stage 0's) chooses the pools' records.
ChapterFoes runFoes(const _StageInfo* stage) {
    const int chapter = CSingleton<CStageInfo>::getInstance()->getChapterOfStage(stage ? stage->id : 0);
    return chapterFoes(chapter, CSingleton<CMonSterInfo>::getInstance()->getMonsterInfo(),
                       CSingleton<ObstacleInfo>::getInstance()->getObstacleInfo());
}

}   // namespace

// ---- pools --------------------------------------------------------------------

void GameBattleLayer::initMonster() {
    for (_MonsterInfo* record : CSingleton<CMonSterInfo>::getInstance()->getMonsterInfo()) {
        if (record && record->boss == 1) initBoss(record);
    }
    const ChapterFoes foes = runFoes(stageInfo);
    for (std::size_t half = 0; half < foes.monsters.size(); ++half) {
        if (!foes.monsters[half]) continue;
        for (std::size_t i = half * 4; i < half * 4 + 4; ++i) {
            MonsterSkeleton* monster = MonsterSkeleton::createMonster(foes.monsters[half]);
            monster->setPosition(eng::Vec2(2 * winSize.width, 0));
            monster->setScale(0.8f);
            monster->setAction(MonsterSkeleton::WAIT);
            monster->setVisible(false);
            addChild(monster);
            monsters[i] = monster;
        }
    }
}

void GameBattleLayer::initObstacle() {
    const ChapterFoes foes = runFoes(stageInfo);
    for (const bool hazard : {true, false}) {
        _ObstacleList* record = hazard ? foes.hazard : foes.blocker;
        if (!record) continue;
        for (ObstacleSkeleton*& slot : hazard ? hazards : blockers) {
            slot = ObstacleSkeleton::createObstacle(record);
            slot->setPosition(eng::Vec2(2 * winSize.width, 0));
            if (hazard) {
                slot->setScale(0.8f);
            } else {
                slot->setScale(0.7f, 0.9f);
            }
            slot->setAction(ObstacleSkeleton::STANDING);
            slot->setVisible(false);
            addChild(slot);
        }
    }
}

// ---- the field's frame --------------------------------------------------------

void GameBattleLayer::mapElementLogic() {
    for (MonsterSkeleton* monster : monsters) {
        if (monster && monster->isVisible()) monsterUpdate(monster);
    }
    for (int i = 0; i < int(blockers.size()); ++i) {
        if (blockers[std::size_t(i)] && blockers[std::size_t(i)]->isVisible()) blockerUpdate(i);
    }
    for (ObstacleSkeleton* hazard : hazards) {
        if (hazard && hazard->isVisible()) hazardUpdate(hazard);
    }
    for (StageItemSkeleton* coin : coins) {
        if (coin && coin->isVisible()) coinUpdate(coin);
    }
    for (StageItemSkeleton* slot : {healPickup, roarPickup}) stageItemUpdate(slot);
    for (StageItemSkeleton* slot : stormPickups) stageItemUpdate(slot);
    stageItemUpdate(emptyPickup);
    for (StageItemSkeleton* slot : magnetPickups) stageItemUpdate(slot);
    bossUpdate();
}

void GameBattleLayer::monsterUpdate(MonsterSkeleton* monster) {
    monster->setPositionX(monster->getPositionX() - float(runSpeed));
    monsterInjuredAtk1(monster);
    monsterInjuredAtk2(monster);
    if (monster->getLocationState() == heroLane) {
        const int ahead = int(monster->getPositionX() - 90 - hero->getPositionX());
        if (ahead >= 1 && ahead <= 159 && monster->getAction() == MonsterSkeleton::WAIT && heroHp > 0) {
            CSingleton<CMusicInfo>::getInstance()->playEngine(monster->attackSound());
            monster->setAction(MonsterSkeleton::ATTACK);
        }
        const int dx = int(monster->getPositionX()) - int(hero->getPositionX());
        if (dx >= -9 && dx <= 39 && !monster->isDying() && !hitBlink && !heroGuarded) addHeroHp(-1);
    }
    if (monster->getPositionX() < -winSize.width / 3) {
        if (monster->getAction() != MonsterSkeleton::WAIT) monster->setAction(MonsterSkeleton::WAIT);
        monster->setVisible(false);
        monster->setInjureOn(false);
    }
}

void GameBattleLayer::blockerUpdate(int index) {
    ObstacleSkeleton* blocker = blockers[std::size_t(index)];
    blocker->setPositionX(blocker->getPositionX() - float(runSpeed));
    obstacleInjuredAtk1(blocker);
    obstacleInjuredAtk2(blocker);
    if (blocker->getLocationState() == heroLane) {
        const int dx = int(blocker->getPositionX()) - int(hero->getPositionX());
        if (dx >= 1 && dx <= 99 && !heroGuarded && !blocker->isDestroyed()) {
            // The hero is carried back with the blocker until it is released.
            blockingObstacle = index;
            hero->setPositionX(hero->getPositionX() - float(runSpeed));
            obstacleBlocked = true;
        }
    }
    if (blocker->getPositionX() < -winSize.width * 0.5f) {
        if (blocker->getAction() != ObstacleSkeleton::STANDING) blocker->setAction(ObstacleSkeleton::STANDING);
        blocker->setVisible(false);
        blocker->setInjureOn(false);
        blocker->addObstacleHP(99);
    }
}

void GameBattleLayer::hazardUpdate(ObstacleSkeleton* hazard) {
    hazard->setPositionX(hazard->getPositionX() - float(runSpeed));
    obstacleInjuredAtk1(hazard);
    obstacleInjuredAtk2(hazard);
    if (hazard->getLocationState() == heroLane) {
        const int dx = int(hazard->getPositionX()) - int(hero->getPositionX());
        if (dx >= -9 && dx <= 39 && !hazard->isDestroyed() && !hitBlink && !heroGuarded) addHeroHp(-1);
    }
    if (hazard->getPositionX() < -winSize.width * 0.5f) {
        if (hazard->getAction() != ObstacleSkeleton::STANDING) hazard->setAction(ObstacleSkeleton::STANDING);
        hazard->setVisible(false);
        hazard->setInjureOn(false);
    }
}

// ---- hits -----------------------------------------------------------------------

namespace {

// Attack hits of the melee heroes land between the offset and the reach ahead.
bool inReach(float targetX, float heroX, int offset, int reach) {
    const float d = targetX - heroX - float(offset);
    return d > 0 && d < float(reach);
}

}   // namespace

void GameBattleLayer::monsterInjuredAtk1(MonsterSkeleton* monster) {
    if (monster->isDying() || monster->getInjuredOn() || !heroInfo) return;
    bool hit = false;
    if (heroId == HERO_ICE || heroId == HERO_TIGER) {
        for (int i = 0; i < 4 && !hit; ++i) {
            const eng::Node* shot = projectile(i);
            if (!shot || shotLanes[std::size_t(i)] != monster->getLocationState()) continue;
            const int d = int(monster->getPositionX() - shot->getPositionX() - OBSTACLE_OFFSET);
            hit = d >= -19 && d <= 29;
        }
    } else {
        hit = monster->getLocationState() == heroLane && heroAction == _HeroAction::ATTACK &&
              inReach(monster->getPositionX(), hero->getPositionX(), MONSTER_OFFSET, heroInfo->reach);
    }
    if (!hit) return;
    monster->setInjureOn(true);
    showBurst(monster->getPositionX() - 50, monster->getPositionY() + 90);
    monster->addMonsterHP(-heroAtk);
    if (monster->isDying()) {
        ++killCount;
        score += monster->getBossOn() ? BOSS_KILL_SCORE : 1;
        traceEvent("kill", monster->getMonsterInfo()->id);
    }
}

void GameBattleLayer::obstacleInjuredAtk1(ObstacleSkeleton* obstacle) {
    if (obstacle->isDestroyed() || obstacle->getInjuredOn() || !heroInfo) return;
    bool hit = false;
    if (heroId == HERO_ICE || heroId == HERO_TIGER) {
        const int offset = heroId == HERO_ICE ? ICE_OBSTACLE_OFFSET : OBSTACLE_OFFSET;
        for (int i = 0; i < 4 && !hit; ++i) {
            const eng::Node* shot = projectile(i);
            if (!shot || shotLanes[std::size_t(i)] != obstacle->getLocationState()) continue;
            const int d = int(obstacle->getPositionX() - shot->getPositionX() - float(offset));
            hit = d >= -19 && d <= 29;
        }
    } else {
        hit = obstacle->getLocationState() == heroLane && heroAction == _HeroAction::ATTACK &&
              inReach(obstacle->getPositionX(), hero->getPositionX(), OBSTACLE_OFFSET, heroInfo->reach);
    }
    if (!hit) return;
    obstacle->setInjureOn(true);
    showBurst(obstacle->getPositionX() - 50, obstacle->getPositionY() + 90);
    obstacle->addObstacleHP(-heroAtk);
    if (obstacle->isDestroyed()) {
        ++obstacleCount;
        score += 1;
        traceEvent("destroy", obstacle->getObstacleInfo()->id);
    }
}

namespace {

// Who casts the skill whose hits are being looked at: the assist hero while
// its skill animation shows, else the hero.
struct SkillOwner {
    int id;
    const eng::AnimatedSkeleton* animation;
};

}   // namespace

// A skill hit lands when the caster's skill reaches the target (owners 0, 2, 3,
// 4: in the hero's lane within the skill's range while it hits; owner 1: the
// sweep's own lane around its animation).
template <class Target>
static bool skillReaches(const GameBattleLayer& run, const Target& target, int offset) {
    const bool assist =
        run.heroInfo && run.heroInfo->helpHeroId != -1 && run.helpHeroSkill && run.helpHeroSkill->isVisible();
    const SkillOwner owner{assist ? run.heroInfo->helpHeroId : run.heroId, assist ? run.helpHeroSkill : run.heroSkill};
    if (owner.id == 1) {
        if (!owner.animation || target.getLocationState() != run.skillLane) return false;
        const int d = int(target.getPositionX() - owner.animation->getPositionX());
        return d >= -60 && d <= 50;
    }
    if (!run.skillHitting || target.getLocationState() != run.heroLane) return false;
    const _SkillInfo* skill =
        run.heroInfo ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(run.heroInfo->skillId) : nullptr;
    return skill && inReach(target.getPositionX(), run.hero->getPositionX(), offset, skill->range);
}

void GameBattleLayer::monsterInjuredAtk2(MonsterSkeleton* monster) {
    if (monster->isDying() || monster->getInjuredOn()) return;
    if (!skillReaches(*this, *monster, MONSTER_OFFSET)) return;
    monster->setInjureOn(true);
    showBurst(monster->getPositionX() - 50, monster->getPositionY() + 90);
    monster->addMonsterHP(-heroSkillAtk);
    if (monster->isDying()) {
        ++killCount;
        score += monster->getBossOn() ? BOSS_KILL_SCORE : 1;
        traceEvent("kill", monster->getMonsterInfo()->id);
    }
}

void GameBattleLayer::obstacleInjuredAtk2(ObstacleSkeleton* obstacle) {
    if (obstacle->isDestroyed() || obstacle->getInjuredOn()) return;
    if (!skillReaches(*this, *obstacle, OBSTACLE_OFFSET)) return;
    obstacle->setInjureOn(true);
    showBurst(obstacle->getPositionX() - 50, obstacle->getPositionY() + 90);
    obstacle->addObstacleHP(-heroSkillAtk);
    if (obstacle->isDestroyed()) {
        ++obstacleCount;
        score += 1;
        traceEvent("destroy", obstacle->getObstacleInfo()->id);
    }
}

void GameBattleLayer::setMapElementInjure() {
    for (MonsterSkeleton* monster : monsters) {
        if (monster && monster->isVisible()) monster->setInjureOn(false);
    }
    for (ObstacleSkeleton* obstacle : hazards) {
        if (obstacle && obstacle->isVisible()) obstacle->setInjureOn(false);
    }
    for (ObstacleSkeleton* obstacle : blockers) {
        if (obstacle && obstacle->isVisible()) obstacle->setInjureOn(false);
    }
    for (MonsterSkeleton* b : bossesOnField()) {
        if (b) b->setInjureOn(false);
    }
}
