// The map-element schedule: the battlefield patterns walked step by step, the
// choice of the next pattern, one step placed from the fixed pools, the depth
// order of the lanes and the clearing of the whole field.
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/PatternSchedule.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/BattleStageInfo.h"
#include "src/data/TableRecords.h"

namespace {

// What a lane code places.
constexpr int TWO_COINS = 0, MONSTER = 1, BLOCKER = 2, HAZARD = 3, FIRST_PICKUP = 5, LAST_PICKUP = 9;
// The second coin of a pair enters this far behind the first.
constexpr float COIN_GAP = 110;

}   // namespace

// Each call places one step of the current pattern and moves on to the next. Nothing is placed or
// advanced while the hero is dying.
void GameBattleLayer::mapElementUpDate(float) {
    if (heroState_.heroAction == _HeroAction::DIE) return;
    // A missing row or a pattern number outside the grid places nothing, yet the step still
    // advances, so the schedule cannot get stuck.
    if (const _BattleStage* step = BattleStageInfo::getInstance()->getBattleStageInfoById(mapState_.patternStep)) {
        if (mapState_.patternId >= 0 && mapState_.patternId < int(step->grid.size()))
            setMapElementByID(step->grid[std::size_t(mapState_.patternId)]);
    }
    // Done after placing, so that the new elements get their lane's depth in the same call.
    setMapElementZOrder();
    heroState_.hero->setLocalZOrder(BattleLanes::heroZOrder(heroState_.heroLane));
    if (skillsState_.helpHero && heroState_.heroInfo && heroState_.heroInfo->helpHeroId != -1)
        skillsState_.helpHero->setLocalZOrder(heroState_.hero->getLocalZOrder());

    feverMapStep();

    // Past the last step the schedule chooses both the next pattern and the step to enter it at,
    // which need not be the first.
    if (++mapState_.patternStep >= PatternSchedule::STEPS) {
        const PatternSchedule::Next next = PatternSchedule::next(
            mapState_.patternId, coreState_.guideMode, pickupsState_.feverOn, stageId(), coreState_.difficulty);
        mapState_.patternId = next.pattern;
        mapState_.patternStep = next.step;
    }
}

void GameBattleLayer::setUpMapForTest(const RunSetup& setup) {
    mapState_.patternStep = setup.patternStep.value_or(mapState_.patternStep);
}

void GameBattleLayer::startPattern(int pattern) {
    // The step goes back to zero together with the pattern, or the new one would begin where the
    // old one had got to.
    mapState_.patternStep = 0;
    mapState_.patternId = pattern;
}

int GameBattleLayer::getMapElement(int group) {
    return PatternSchedule::normalPattern(group, stageId());
}

int GameBattleLayer::getElementY(int lane) const {
    return BattleLanes::elementY(lane);
}

void GameBattleLayer::setMapElementByID(const std::vector<int>& codes) {
    // Elements enter a third of a screen beyond the right edge, out of sight: a width of 960 gives
    // 1280.
    const float entryX = coreState_.winSize.width + coreState_.winSize.width / 3;
    // A row with fewer than three codes leaves the remaining lanes empty.
    for (int lane = 0; lane < 3 && lane < int(codes.size()); ++lane) {
        const int code = codes[std::size_t(lane)];
        const float y = float(getElementY(lane));
        switch (code) {
            case TWO_COINS:
                for (int k = 0; k < 2; ++k) {
                    StageItemSkeleton* coin = pickupsState_.coins.firstIdle();
                    // This leaves only the loop over the pair. With a single idle coin, one is
                    // placed and the second is left out.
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
                // The doubled draw is cut to a whole number and picks the group of monsters: 0.3
                // gives 0 and the range 0 to 4, 0.7 gives 1 and the range 4 to 8. If that group
                // has no idle monster, the lane stays empty; the other group is not tried.
                const std::size_t half = std::size_t(int(c + c));
                if (MonsterSkeleton* monster = foesState_.monsters.firstIdle(half * 4, half * 4 + 4)) {
                    monster->setVisible(true);
                    monster->setLocationState(lane);
                    monster->setAction(MonsterSkeleton::WAIT);
                    monster->setPosition(eng::Vec2(entryX, y));
                }
                break;
            }
            case BLOCKER:
            case HAZARD: {
                // Both kinds are placed alike and differ only in the pool they come from. An
                // exhausted pool leaves the lane empty.
                ObstacleSkeleton* obstacle =
                    code == BLOCKER ? foesState_.blockers.firstIdle() : foesState_.hazards.firstIdle();
                if (obstacle) {
                    obstacle->setVisible(true);
                    obstacle->setLocationState(lane);
                    obstacle->setAction(ObstacleSkeleton::STANDING);
                    obstacle->setPosition(eng::Vec2(entryX, y));
                }
                break;
            }
            default:
                // Codes 5 to 9 stand for the stage's items 0 to 4, so 7 places item 2. Codes
                // without a case or an item, such as 4, leave the lane free.
                if (code >= FIRST_PICKUP && code <= LAST_PICKUP && coreState_.stageInfo) {
                    setStageItem(coreState_.stageInfo->stageItems[std::size_t(code - FIRST_PICKUP)], lane);
                }
                break;
        }
    }
}

void GameBattleLayer::setMapElementZOrder() {
    // Works for any element type that knows its lane, and skips null and hidden ones.
    auto layer = [](auto* node) {
        if (node && node->isVisible()) node->setLocalZOrder(BattleLanes::elementZOrder(node->getLocationState()));
    };
    for (MonsterSkeleton* m : foesState_.monsters) layer(m);
    for (ObstacleSkeleton* o : foesState_.hazards) layer(o);
    for (ObstacleSkeleton* o : foesState_.blockers) layer(o);
    for (StageItemSkeleton* c : pickupsState_.coins) layer(c);
    for (StageItemSkeleton* p :
         {pickupsState_.healPickup.get(), pickupsState_.roarPickup.get(), pickupsState_.emptyPickup.get()})
        layer(p);
    for (StageItemSkeleton* p : pickupsState_.stormPickups) layer(p);
    for (StageItemSkeleton* p : pickupsState_.magnetPickups) layer(p);
    // Of the bosses only the first one shown takes its lane's depth.
    for (MonsterSkeleton* b : bossesOnField()) {
        if (b && b->isVisible()) {
            layer(b);
            break;
        }
    }
}

void GameBattleLayer::mapElementOver() {
    // Clears the field through the normal damage calls. Hidden and dying monsters are passed over,
    // so none that is already on its way out is counted twice.
    for (MonsterSkeleton* monster : foesState_.monsters) {
        if (!monster || !monster->isVisible() || monster->isDying()) continue;
        showBurst(monster->getPositionX() - 50, monster->getPositionY() + 90);
        monster->addMonsterHP(-99);
        // A monster too strong to die here is only knocked back, yet it counts.
        countKill();
        // Monsters and hazards bring 1 point each, blockers 5.
        addScore(1.0f);
        traceEvent("kill", monster->getMonsterInfo()->id);
    }
    for (ObstacleSkeleton* blocker : foesState_.blockers) {
        if (!blocker || !blocker->isVisible() || blocker->isDestroyed()) continue;
        showBurst(blocker->getPositionX() - 50, blocker->getPositionY() + 90);
        // Blockers take a far larger hit than the 99 dealt to monsters and hazards.
        blocker->addObstacleHP(-900);
        countObstacle();
        addScore(5.0f);
        traceEvent("destroy", blocker->getObstacleInfo()->id);
    }
    for (ObstacleSkeleton* hazard : foesState_.hazards) {
        // Hazards already destroyed but still visible are skipped, so they bring no second burst,
        // count or score.
        if (!hazard || !hazard->isVisible() || hazard->isDestroyed()) continue;
        showBurst(hazard->getPositionX() - 50, hazard->getPositionY() + 90);
        hazard->addObstacleHP(-99);
        countObstacle();
        addScore(1.0f);
        traceEvent("destroy", hazard->getObstacleInfo()->id);
    }
}
