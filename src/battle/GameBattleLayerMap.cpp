// The map-element schedule: the battlefield patterns walked step by step, the
// choice of the next pattern, one step placed from the fixed pools, the depth
// order of the lanes and the clearing of the whole field.
#include "battle/BattleLanes.h"
#include "battle/GameBattleLayer.h"
#include "battle/MonsterSkeleton.h"
#include "battle/ObstacleSkeleton.h"
#include "battle/PatternSchedule.h"
#include "battle/StageItemSkeleton.h"
#include "data/BattleStageInfo.h"
#include "data/TableRecords.h"
#include "engine/skeleton/AnimatedSkeleton.h"

namespace {

// What a lane code places.
constexpr int TWO_COINS = 0, MONSTER = 1, BLOCKER = 2, HAZARD = 3, FIRST_PICKUP = 5, LAST_PICKUP = 9;
constexpr float COIN_GAP = 110;

}   // namespace

void GameBattleLayer::mapElementUpDate(float) {
    if (heroAction == _HeroAction::DIE) return;
    if (const _BattleStage* step = BattleStageInfo::getInstance()->getBattleStageInfoById(patternStep)) {
        if (patternId >= 0 && patternId < int(step->grid.size())) setMapElementByID(step->grid[std::size_t(patternId)]);
    }
    setMapElementZOrder();
    hero->setLocalZOrder(BattleLanes::heroZOrder(heroLane));
    if (helpHero && heroInfo && heroInfo->helpHeroId != -1) helpHero->setLocalZOrder(hero->getLocalZOrder());

    if (feverOn && ++feverSteps >= 100) {
        feverSteps = 0;
        feverOn = false;
        traceEvent("fever", "off");
        whiteFlash(&GameBattleLayer::_FeverSprintEnd, &GameBattleLayer::_FeverEnded);
    }

    if (++patternStep >= PatternSchedule::STEPS) {
        const PatternSchedule::Next next = PatternSchedule::next(patternId, guideMode, feverOn, stageId(), difficulty);
        patternId = next.pattern;
        patternStep = next.step;
    }
}

int GameBattleLayer::getMapElement(int group) {
    return PatternSchedule::normalPattern(group, stageId());
}

int GameBattleLayer::getElementY(int lane) const {
    return BattleLanes::elementY(lane);
}

void GameBattleLayer::setMapElementByID(const std::vector<int>& codes) {
    const float entryX = winSize.width + winSize.width / 3;
    for (int lane = 0; lane < 3 && lane < int(codes.size()); ++lane) {
        const int code = codes[std::size_t(lane)];
        const float y = float(getElementY(lane));
        switch (code) {
            case TWO_COINS:
                for (int k = 0; k < 2; ++k) {
                    StageItemSkeleton* coin = coins.firstIdle();
                    if (!coin) break;
                    coin->stopMoving();   // nothing left over from its last trip
                    coin->setVisible(true);
                    coin->setLocationState(lane);
                    coin->setAction(StageItemSkeleton::SHOWN);
                    coin->setPosition(eng::Vec2(entryX + float(k) * COIN_GAP, y));
                }
                break;
            case MONSTER: {
                const double c = PatternSchedule::libraryDraw();
                const std::size_t half = std::size_t(int(c + c));
                if (MonsterSkeleton* monster = monsters.firstIdle(half * 4, half * 4 + 4)) {
                    monster->setVisible(true);
                    monster->setLocationState(lane);
                    monster->setAction(MonsterSkeleton::WAIT);
                    monster->setPosition(eng::Vec2(entryX, y));
                }
                break;
            }
            case BLOCKER:
            case HAZARD: {
                ObstacleSkeleton* obstacle = code == BLOCKER ? blockers.firstIdle() : hazards.firstIdle();
                if (obstacle) {
                    obstacle->setVisible(true);
                    obstacle->setLocationState(lane);
                    obstacle->setAction(ObstacleSkeleton::STANDING);
                    obstacle->setPosition(eng::Vec2(entryX, y));
                }
                break;
            }
            default:
                if (code >= FIRST_PICKUP && code <= LAST_PICKUP && stageInfo) {
                    setStageItem(stageInfo->stageItems[std::size_t(code - FIRST_PICKUP)], lane);
                }
                break;
        }
    }
}

void GameBattleLayer::setMapElementZOrder() {
    auto layer = [](auto* node) {
        if (node && node->isVisible()) node->setLocalZOrder(BattleLanes::elementZOrder(node->getLocationState()));
    };
    for (MonsterSkeleton* m : monsters) layer(m);
    for (ObstacleSkeleton* o : hazards) layer(o);
    for (ObstacleSkeleton* o : blockers) layer(o);
    for (StageItemSkeleton* c : coins) layer(c);
    for (StageItemSkeleton* p : {healPickup, roarPickup, emptyPickup}) layer(p);
    for (StageItemSkeleton* p : stormPickups) layer(p);
    for (StageItemSkeleton* p : magnetPickups) layer(p);
    // Of the bosses only the first one shown takes its lane's depth.
    for (MonsterSkeleton* b : bossesOnField()) {
        if (b && b->isVisible()) {
            layer(b);
            break;
        }
    }
}

void GameBattleLayer::mapElementOver() {
    for (MonsterSkeleton* monster : monsters) {
        if (!monster || !monster->isVisible() || monster->isDying()) continue;
        showBurst(monster->getPositionX() - 50, monster->getPositionY() + 90);
        monster->addMonsterHP(-99);
        // A monster too strong to die here is only knocked back, yet it counts.
        ++killCount;
        score += 1.0f;
        traceEvent("kill", monster->getMonsterInfo()->id);
    }
    for (ObstacleSkeleton* blocker : blockers) {
        if (!blocker || !blocker->isVisible() || blocker->isDestroyed()) continue;
        showBurst(blocker->getPositionX() - 50, blocker->getPositionY() + 90);
        blocker->addObstacleHP(-900);
        ++obstacleCount;
        score += 5.0f;
        traceEvent("destroy", blocker->getObstacleInfo()->id);
    }
    for (ObstacleSkeleton* hazard : hazards) {
        if (!hazard || !hazard->isVisible() || hazard->isDestroyed()) continue;
        showBurst(hazard->getPositionX() - 50, hazard->getPositionY() + 90);
        hazard->addObstacleHP(-99);
        ++obstacleCount;
        score += 1.0f;
        traceEvent("destroy", hazard->getObstacleInfo()->id);
    }
}
