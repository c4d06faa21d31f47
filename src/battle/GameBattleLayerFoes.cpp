// Monsters and obstacles: the pools, their movement with the world, contact
// with the hero, the hits of the hero's attacks and skills, and the per-frame
// step of every actor on the field.
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/ChapterFoes.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CMonSterInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/ObstacleInfo.h"
#include "src/data/TableRecords.h"

namespace {

// The pools are filled once with hidden actors, and mapElementLogic then steps the visible ones
// each frame. A step moves the actor left by the run speed, tests the hero's attack, then the
// skill, then contact with the hero, and finally hides the actor once it is far off the left edge.
// That order matters, because a target destroyed by a hit no longer hurts or holds the hero in the
// same frame. Both hit tests share the actor's injured flag, which limits it to one hit until
// setMapElementInjure or leaving the field clears it.
constexpr int MONSTER_OFFSET = 90, OBSTACLE_OFFSET = 50, ICE_OBSTACLE_OFFSET = 30;
// These two heroes hit with projectiles, each in its own lane; the others hit from the hero's
// position during the ATTACK action.
constexpr int HERO_ICE = 3, HERO_TIGER = 4;
constexpr int BOSS_KILL_SCORE = 100;

// The stage run (the endless run's is stage 0) and its chapter choose the pools' records.
ChapterFoes runFoes(const _StageInfo* stage) {
    // A null stage is treated as id 0, so an endless run takes the same path through the chapter
    // lookup as a stage.
    const int id = stage ? stage->id : 0;
    const int chapter = CSingleton<CStageInfo>::getInstance()->getChapterOfStage(id);
    return chapterFoes(chapter, id, CSingleton<CMonSterInfo>::getInstance()->getMonsterInfo(),
                       CSingleton<ObstacleInfo>::getInstance()->getObstacleInfo());
}

}   // namespace

// ---- pools --------------------------------------------------------------------

void GameBattleLayer::initMonster() {
    // Every record marked as a boss is handed to initBoss, whatever the stage; only the ordinary
    // monsters below depend on the chapter.
    for (_MonsterInfo* record : CSingleton<CMonSterInfo>::getInstance()->getMonsterInfo()) {
        if (record && record->boss == 1) initBoss(record);
    }
    const ChapterFoes foes = runFoes(coreState_.stageInfo);
    for (std::size_t half = 0; half < foes.monsters.size(); ++half) {
        if (!foes.monsters[half]) continue;
        // Each record fills four slots: the first takes 0 to 3, the second 4 to 7. A missing
        // record leaves its four slots as they were, which is why the loops over the pool test for
        // null.
        for (std::size_t i = half * 4; i < half * 4 + 4; ++i) {
            MonsterSkeleton* monster = MonsterSkeleton::createMonster(foes.monsters[half]);
            monster->setPosition(eng::Vec2(2 * coreState_.winSize.width, 0));
            monster->setScale(0.8f);
            monster->setAction(MonsterSkeleton::WAIT);
            monster->setVisible(false);
            addChild(monster);
            foesState_.monsters[i] = monster;
        }
    }
}

void GameBattleLayer::initObstacle() {
    const ChapterFoes foes = runFoes(coreState_.stageInfo);
    for (const bool hazard : {true, false}) {
        _ObstacleList* record = hazard ? foes.hazard : foes.blocker;
        if (!record) continue;
        // The slot is a reference into the chosen pool, so the assignment stores the new actor
        // there. Both pools need the same type: the conditional then yields the pool itself and
        // not a temporary copy that would lose the actors.
        for (ObstacleSkeleton*& slot : hazard ? foesState_.hazards : foesState_.blockers) {
            slot = ObstacleSkeleton::createObstacle(record);
            slot->setPosition(eng::Vec2(2 * coreState_.winSize.width, 0));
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
    // Hidden actors are skipped entirely: they neither move nor hit nor get hit, so hiding one is
    // enough to take it out of play.
    for (MonsterSkeleton* monster : foesState_.monsters) {
        if (monster && monster->isVisible()) monsterUpdate(monster);
    }
    // Walked by index, unlike the other pools, because blockerUpdate passes the slot number on to
    // holdHeroBack.
    for (int i = 0; i < int(foesState_.blockers.size()); ++i) {
        if (foesState_.blockers[std::size_t(i)] && foesState_.blockers[std::size_t(i)]->isVisible()) blockerUpdate(i);
    }
    for (ObstacleSkeleton* hazard : foesState_.hazards) {
        if (hazard && hazard->isVisible()) hazardUpdate(hazard);
    }
    for (StageItemSkeleton* coin : pickupsState_.coins) {
        if (coin && coin->isVisible()) coinUpdate(coin);
    }
    // Stage items are passed on without the null and visibility tests made for the pools above.
    for (StageItemSkeleton* slot : {pickupsState_.healPickup.get(), pickupsState_.roarPickup.get()})
        stageItemUpdate(slot);
    for (StageItemSkeleton* slot : pickupsState_.stormPickups) stageItemUpdate(slot);
    stageItemUpdate(pickupsState_.emptyPickup);
    for (StageItemSkeleton* slot : pickupsState_.magnetPickups) stageItemUpdate(slot);
    bossUpdate();
}

void GameBattleLayer::monsterUpdate(MonsterSkeleton* monster) {
    monster->setPositionX(monster->getPositionX() - float(coreState_.runSpeed));
    monsterInjuredAtk1(monster);
    monsterInjuredAtk2(monster);
    if (monster->getLocationState() == heroState_.heroLane) {
        // The attack starts well before contact. With the hero at 200, a monster at 400 gives 400
        // - 90 - 200 = 110, inside 1 to 159, while one at 460 gives 170 and still waits. Requiring
        // WAIT keeps the animation and its sound from restarting every frame.
        const int ahead = int(monster->getPositionX() - 90 - heroState_.hero->getPositionX());
        if (ahead >= 1 && ahead <= 159 && monster->getAction() == MonsterSkeleton::WAIT && heroState_.heroHp > 0) {
            CSingleton<CMusicInfo>::getInstance()->playEngine(monster->attackSound());
            monster->setAction(MonsterSkeleton::ATTACK);
        }
        // Contact reaches slightly behind the hero: at 200, monsters from 191 to 239 hurt. The
        // hits above have already been applied, so one killed this frame is dying and does no
        // harm; hitBlink and heroGuarded also block the damage.
        const int dx = int(monster->getPositionX()) - int(heroState_.hero->getPositionX());
        if (dx >= -9 && dx <= 39 && !monster->isDying() && !heroState_.hitBlink && !heroState_.heroGuarded)
            addHeroHp(-1);
    }
    // With a field 960 wide the monster is retired below -320. Action and injured flag are reset
    // along with the visibility, since this same object stays in the pool and must not come back
    // attacking or immune to hits.
    if (monster->getPositionX() < -coreState_.winSize.width / 3) {
        if (monster->getAction() != MonsterSkeleton::WAIT) monster->setAction(MonsterSkeleton::WAIT);
        monster->setVisible(false);
        monster->setInjureOn(false);
    }
}

void GameBattleLayer::blockerUpdate(int index) {
    ObstacleSkeleton* blocker = foesState_.blockers[std::size_t(index)];
    blocker->setPositionX(blocker->getPositionX() - float(coreState_.runSpeed));
    obstacleInjuredAtk1(blocker);
    obstacleInjuredAtk2(blocker);
    if (blocker->getLocationState() == heroState_.heroLane) {
        // A blocker costs no health; it catches the hero from 1 to 99 ahead. It must be in front,
        // so one that has already been passed cannot catch the hero.
        const int dx = int(blocker->getPositionX()) - int(heroState_.hero->getPositionX());
        if (dx >= 1 && dx <= 99 && !heroState_.heroGuarded && !blocker->isDestroyed()) {
            // The hero is carried back with the blocker until it is released.
            holdHeroBack(index);
        }
    }
    if (blocker->getPositionX() < -coreState_.winSize.width * 0.5f) {
        if (blocker->getAction() != ObstacleSkeleton::STANDING) blocker->setAction(ObstacleSkeleton::STANDING);
        blocker->setVisible(false);
        blocker->setInjureOn(false);
        blocker->addObstacleHP(99);
    }
}

void GameBattleLayer::hazardUpdate(ObstacleSkeleton* hazard) {
    hazard->setPositionX(hazard->getPositionX() - float(coreState_.runSpeed));
    obstacleInjuredAtk1(hazard);
    obstacleInjuredAtk2(hazard);
    if (hazard->getLocationState() == heroState_.heroLane) {
        // The same contact window as a monster's, but a hazard has no attack to start first.
        // Destroyed hazards are harmless even while still visible.
        const int dx = int(hazard->getPositionX()) - int(heroState_.hero->getPositionX());
        if (dx >= -9 && dx <= 39 && !hazard->isDestroyed() && !heroState_.hitBlink && !heroState_.heroGuarded)
            addHeroHp(-1);
    }
    if (hazard->getPositionX() < -coreState_.winSize.width * 0.5f) {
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
    // Both ends are excluded. With the hero at 200, offset 90 and reach 100, a target at 290 gives
    // 0 and is missed, 291 to 389 are hit, and 390 gives 100 and is missed.
    return d > 0 && d < float(reach);
}

}   // namespace

// Dying or already injured monsters are refused first, so one swing or shot that overlaps a
// monster for several frames damages it once. heroInfo is required because the melee branch reads
// its reach.
void GameBattleLayer::monsterInjuredAtk1(MonsterSkeleton* monster) {
    if (monster->isDying() || monster->getInjuredOn() || !heroState_.heroInfo) return;
    bool hit = false;
    if (heroState_.heroId == HERO_ICE || heroState_.heroId == HERO_TIGER) {
        for (int i = 0; i < 4 && !hit; ++i) {
            const eng::Node* shot = projectile(i);
            if (!shot || heroState_.shotLanes[std::size_t(i)] != monster->getLocationState()) continue;
            // Measured from 50 ahead of the shot: with the shot at 300, a monster at 340 gives -10
            // and is hit, while one at 380 gives 30 and is missed. The lane compared is the shot's
            // own, which may differ from the hero's present lane.
            const int d = int(monster->getPositionX() - shot->getPositionX() - OBSTACLE_OFFSET);
            hit = d >= -19 && d <= 29;
        }
    } else {
        hit = monster->getLocationState() == heroState_.heroLane && heroState_.heroAction == _HeroAction::ATTACK &&
              inReach(monster->getPositionX(), heroState_.hero->getPositionX(), MONSTER_OFFSET,
                      heroState_.heroInfo->reach);
    }
    if (!hit) return;
    monster->setInjureOn(true);
    showBurst(monster->getPositionX() - 50, monster->getPositionY() + 90);
    monster->addMonsterHP(-heroState_.heroAtk);
    // Dying monsters were turned away on entry, so this is true only for the hit that kills, and
    // the kill and its score are counted once.
    if (monster->isDying()) {
        countKill();
        addScore(monster->getBossOn() ? BOSS_KILL_SCORE : 1);
        traceEvent("kill", monster->getMonsterInfo()->id);
    }
}

void GameBattleLayer::obstacleInjuredAtk1(ObstacleSkeleton* obstacle) {
    if (obstacle->isDestroyed() || obstacle->getInjuredOn() || !heroState_.heroInfo) return;
    bool hit = false;
    if (heroState_.heroId == HERO_ICE || heroState_.heroId == HERO_TIGER) {
        // The offset moves the whole window. With a shot at 300 and an obstacle at 320, an offset
        // of 30 gives -10 and a hit, while 50 gives -30 and a miss.
        const int offset = heroState_.heroId == HERO_ICE ? ICE_OBSTACLE_OFFSET : OBSTACLE_OFFSET;
        for (int i = 0; i < 4 && !hit; ++i) {
            const eng::Node* shot = projectile(i);
            if (!shot || heroState_.shotLanes[std::size_t(i)] != obstacle->getLocationState()) continue;
            const int d = int(obstacle->getPositionX() - shot->getPositionX() - float(offset));
            hit = d >= -19 && d <= 29;
        }
    } else {
        hit = obstacle->getLocationState() == heroState_.heroLane && heroState_.heroAction == _HeroAction::ATTACK &&
              inReach(obstacle->getPositionX(), heroState_.hero->getPositionX(), OBSTACLE_OFFSET,
                      heroState_.heroInfo->reach);
    }
    if (!hit) return;
    obstacle->setInjureOn(true);
    showBurst(obstacle->getPositionX() - 50, obstacle->getPositionY() + 90);
    obstacle->addObstacleHP(-heroState_.heroAtk);
    if (obstacle->isDestroyed()) {
        countObstacle();
        addScore(1);
        traceEvent("destroy", obstacle->getObstacleInfo()->id);
    }
}

namespace {

// Who casts the skill whose hits are being looked at: the assist hero while
// its skill animation shows, else the hero.
struct SkillOwner {
    // The id selects the hit rule in skillReaches. The animation matters only for owner 1 and may
    // be null, which then means no hit.
    int id;
    const eng::AnimatedSkeleton* animation;
};

}   // namespace

// A skill hit lands when the caster's skill reaches the target (owners 0, 2, 3,
// 4: in the hero's lane within the skill's range while it hits; owner 1: the
// sweep's own lane around its animation).
template <class Target>
static bool skillReaches(const RunHeroState& hero, const RunSkillsState& skills, const Target& target, int offset) {
    // Visibility of the assist's skeleton is the sign that it is casting. Once it is hidden, or if
    // the hero has no assist (-1), the hero's own skill is tested instead.
    const bool assist =
        hero.heroInfo && hero.heroInfo->helpHeroId != -1 && skills.helpHeroSkill && skills.helpHeroSkill->isVisible();
    const SkillOwner owner{assist ? hero.heroInfo->helpHeroId : hero.heroId,
                           assist ? skills.helpHeroSkill : skills.heroSkill};
    // The sweep does not wait for skillHitting; its animation's position decides. With the
    // animation at 500, targets from 440 to 550 in skillLane are hit, whichever lane the hero is
    // in.
    if (owner.id == 1) {
        if (!owner.animation || target.getLocationState() != skills.skillLane) return false;
        const int d = int(target.getPositionX() - owner.animation->getPositionX());
        return d >= -60 && d <= 50;
    }
    if (!skills.skillHitting || target.getLocationState() != hero.heroLane) return false;
    const _SkillInfo* skill =
        hero.heroInfo ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(hero.heroInfo->skillId) : nullptr;
    // Without a hero record or a matching skill record there is no range to test, so nothing is
    // hit.
    return skill && inReach(target.getPositionX(), hero.hero->getPositionX(), offset, skill->range);
}

// Runs after monsterInjuredAtk1 in the monster's step and respects the same flag, so a monster
// struck by both in one frame takes only the attack's damage.
void GameBattleLayer::monsterInjuredAtk2(MonsterSkeleton* monster) {
    if (monster->isDying() || monster->getInjuredOn()) return;
    if (!skillReaches(heroState_, skillsState_, *monster, MONSTER_OFFSET)) return;
    monster->setInjureOn(true);
    showBurst(monster->getPositionX() - 50, monster->getPositionY() + 90);
    monster->addMonsterHP(-heroState_.heroSkillAtk);
    if (monster->isDying()) {
        countKill();
        addScore(monster->getBossOn() ? BOSS_KILL_SCORE : 1);
        traceEvent("kill", monster->getMonsterInfo()->id);
    }
}

// Shares the injured flag with obstacleInjuredAtk1 in the same way. The smaller offset of 50 lets
// a ranged skill reach obstacles closer to the hero than monsters, whose offset is 90.
void GameBattleLayer::obstacleInjuredAtk2(ObstacleSkeleton* obstacle) {
    if (obstacle->isDestroyed() || obstacle->getInjuredOn()) return;
    if (!skillReaches(heroState_, skillsState_, *obstacle, OBSTACLE_OFFSET)) return;
    obstacle->setInjureOn(true);
    showBurst(obstacle->getPositionX() - 50, obstacle->getPositionY() + 90);
    obstacle->addObstacleHP(-heroState_.heroSkillAtk);
    if (obstacle->isDestroyed()) {
        countObstacle();
        addScore(1);
        traceEvent("destroy", obstacle->getObstacleInfo()->id);
    }
}

// Makes targets on the field vulnerable again; without it, whatever was hit once would shrug off
// later attacks until it left the screen. Hidden pool actors are passed over, as their flag is
// reset when they scroll off, whereas bosses are cleared without a visibility test here.
void GameBattleLayer::setMapElementInjure() {
    for (MonsterSkeleton* monster : foesState_.monsters) {
        if (monster && monster->isVisible()) monster->setInjureOn(false);
    }
    for (ObstacleSkeleton* obstacle : foesState_.hazards) {
        if (obstacle && obstacle->isVisible()) obstacle->setInjureOn(false);
    }
    for (ObstacleSkeleton* obstacle : foesState_.blockers) {
        if (obstacle && obstacle->isVisible()) obstacle->setInjureOn(false);
    }
    for (MonsterSkeleton* b : bossesOnField()) {
        if (b) b->setInjureOn(false);
    }
}
