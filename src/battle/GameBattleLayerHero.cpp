// The hero: stats at the start of a run, actions and their animations, lane
// switching by vertical swipes, the attack button, projectiles, hit points and
// the blink after a hit, being held back by a blocker, and the hero's animation
// events. The tutorial stops of the run are completed from here too.
#include <cmath>
#include <string>

#include "app/CSingleton.h"
#include "battle/BattleLanes.h"
#include "battle/GameBattleLayer.h"
#include "battle/MonsterSkeleton.h"
#include "battle/ObstacleSkeleton.h"
#include "battle/StageItemSkeleton.h"
#include "data/CHeroInfo.h"
#include "data/CMusicInfo.h"
#include "data/CPlayerGuideInfo.h"
#include "data/CSkillInfo.h"
#include "data/HeroSkeleton.h"
#include "data/TableRecords.h"
#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/LoadingBar.h"
#include "progress/CPlayerInfo.h"

namespace {

constexpr float LANE_MOVE_TIME = 0.05f, LANE_LOCK_TIME = 0.15f;
constexpr int BLINK_FRAMES = 60;
constexpr int HERO_ICE = 3, HERO_TIGER = 4;
constexpr int RETURN_MOVE_TAG = 31;   // the hero's move back to its running x

CPlayerInfo* player() {
    return CSingleton<CPlayerInfo>::getInstance();
}

}   // namespace

// ---- stats --------------------------------------------------------------------

eng::AnimatedSkeleton* GameBattleLayer::initHeroAction(int id) {
    heroLane = 1;
    shotLanes.fill(1);
    coinMeter = 0;
    skillEnergy = 100;

    CHeroInfo* heroes = CSingleton<CHeroInfo>::getInstance();
    // The socketed gems' bonuses, read once here so that the frames only look them up.
    gemBonus_.fill(0);
    for (int kind = 1; kind < int(gemBonus_.size()); ++kind)
        gemBonus_[std::size_t(kind)] = heroes->getGemBonus(id, kind);
    const int skill = heroInfo ? heroInfo->skillId : 0;
    heroAtk = startAtk_ = CHeroInfo::shownStat(heroes->getAtk(id), getHeroGemNum(1)) / 1000;
    heroSkillAtk = startSkillAtk_ =
        CHeroInfo::shownStat(CSingleton<CSkillInfo>::getInstance()->getSkillAtk(skill), getHeroGemNum(2)) / 1000;
    heroHp = heroMaxHp = float(CHeroInfo::shownStat(heroes->getHP(id), getHeroGemNum(4)) / 1000);

    heroGuarded = hitBlink = obstacleBlocked = touchBegan = false;
    attackReady = laneSwitchReady = true;

    eng::AnimatedSkeleton* animation = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(id);
    if (!animation) {
        // A hero without a skeleton still runs, unseen, so the run stays playable.
        animation = eng::AnimatedSkeleton::createEmpty("hero " + std::to_string(id) + "'s skeleton (its row of " +
                                                       (heroInfo ? "Info/MapElement.csv)" : "Info/HeroInfo.csv)"));
    }
    if (animation->getParent()) animation->removeFromParentAndCleanup(true);
    animation->setVisible(true);
    animation->setTimeScale(1);
    animation->setPosition(eng::Vec2(0, laneMidY));
    animation->setScale(-0.85f, 0.85f);
    return animation;
}

int GameBattleLayer::getHeroGemNum(int kind) const {
    return kind >= 1 && kind <= 7 ? gemBonus_[std::size_t(kind)] : 0;
}

// ---- actions ------------------------------------------------------------------

void GameBattleLayer::setHeroAction(_HeroAction action) {
    auto once = [this](const char* first, const char* then) {
        hero->startAnimation(0, first, false);
        hero->queueAnimation(0, then, true);
    };
    switch (action) {
        case _HeroAction::ATTACK:
            once("Atk1", "Walk");
            break;
        case _HeroAction::SKILL:
            once("Atk2", "Walk");
            break;
        case _HeroAction::DIE:
            if (!rebirthItemOn) {
                if (!runEnding) traceEvent("end", "lost");
                runEnding = true;
            }
            hero->startAnimation(0, "Die", false);
            break;
        case _HeroAction::RISE:
            once("Live", "Walk");
            break;
        case _HeroAction::FALL_AND_SPRINT:
            hero->startAnimation(0, "Die", false);
            hero->queueAnimation(0, "Since", false);
            hero->queueAnimation(0, "Sprint", true);
            break;
        case _HeroAction::SPRINT:
            hero->startAnimation(0, "Sprint", true);
            break;
        case _HeroAction::NONE:
            break;
        case _HeroAction::RUN:
            if (player()->getFuHuoOn() && !setPhase(RunPhase::REVIVING)) {
                // A revive is bought on a loss's result screen, and only there.
                eng::log("run", "a revive outside a lost run's result is dropped");
                player()->setFuHuoOn(false);
            }
            if (player()->getFuHuoOn()) {
                reviving = true;
                rebirthEffectShow();
                once("Since", "Walk");
                player()->setFuHuoOn(false);
            } else {
                hero->startAnimation(0, "Walk", true);
            }
            break;
        case _HeroAction::WIN:
            once("Win", "Wait");
            break;
    }
    if (heroAction != action) traceEvent("action", int(action));
    heroAction = action;
}

void GameBattleLayer::setHeroSound(_HeroAction kind) {
    if (!heroInfo) return;
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    switch (kind) {
        case _HeroAction::ATTACK:
            music->playEngine(heroInfo->soundAttack);
            break;
        case _HeroAction::DIE:
            music->playEngine(heroInfo->soundDeath);
            break;
        case _HeroAction::SKILL: {
            const _HeroInfo* helper = nullptr;
            if (heroInfo->helpHeroId != -1 && helpHero && helpHero->isVisible()) {
                helper = CSingleton<CHeroInfo>::getInstance()->getHeroInfoById(heroInfo->helpHeroId);
            }
            music->playEngine((helper ? helper : heroInfo)->soundSkill);
            break;
        }
        default:
            break;
    }
}

// ---- lanes --------------------------------------------------------------------

bool GameBattleLayer::onTouchBegan(eng::Touch* touch) {
    if (runPhaseTakesMoves(phase_) && (heroAction == _HeroAction::RUN || heroAction == _HeroAction::ATTACK)) {
        touchStartY = touch->getLocation().y;
        touchBegan = true;
    }
    return true;
}

void GameBattleLayer::onTouchMoved(eng::Touch* touch) {
    if (!runPhaseTakesMoves(phase_)) return;
    if (heroAction != _HeroAction::RUN && heroAction != _HeroAction::ATTACK) return;
    const float y = touch->getLocation().y;
    touchDeltaY = y - touchStartY;
    touchLastY = y;
    swipeLane(touchDeltaY);
}

void GameBattleLayer::swipeLane(float dy) {
    const int stage = stageId();
    const int step = guideMode != 0 ? guideStep() : 0;
    const bool up = dy >= 25, down = dy <= -25;
    if (guideMode == 1) {
        // The tutorial's swipe steps: the swipe that completes the shown step also switches the lane.
        struct SwipeStep {
            int stage, step, afterDistance;
            bool up, toGuideMode2;
            int next;
        };
        static constexpr SwipeStep SWIPE_STEPS[] = {
            {0, 8, 124, true, false, 9},
            {0, 9, 137, false, true, 10},
            {1, 23, 25, true, false, 24},
            {1, 24, 38, false, true, 25},
        };
        for (const SwipeStep& s : SWIPE_STEPS) {
            if (s.stage != stage || s.step != step || distance <= s.afterDistance) continue;
            if (s.up ? !up : !down) continue;
            if (s.toGuideMode2) guideMode = 2;
            completeGuideStep(s.next);
            setOnTouchMoved(int(dy));
        }
        return;
    }
    if (guideMode == 2 && stage == 2 && step == 32 && distance > 344 && down) completeGuideStep(33);
    setOnTouchMoved(int(dy));
}

void GameBattleLayer::onTouchEnded(eng::Touch*) {
    touchStartY = touchDeltaY = touchLastY = 0;
    if (guideMode != 2 || !paused) return;
    const int step = guideStep();
    const int stage = stageId();
    if ((stage == 0 && step == 10) || (stage == 2 && (step == 30 || step == 31))) completeGuideStep(step + 1);
}

void GameBattleLayer::setOnTouchMoved(int dy) {
    if (!BattleLanes::isSwipe(dy)) return;
    touchBegan = false;
    if (!laneSwitchReady) return;
    laneSwitchReady = false;
    const int lane = BattleLanes::laneAfterSwipe(heroLane, dy);
    if (lane != heroLane) traceEvent("lane", lane);
    heroLane = lane;
    setHeroLocation(heroLane);
}

void GameBattleLayer::setHeroLocation(int lane) {
    const float scale = BattleLanes::heroScale(lane);
    // Along y only: the hero's x belongs to the entry, a blocker and the move back
    // to the running x, which may all be under way at the same time.
    const float dy = BattleLanes::heroY(lane) - hero->getPositionY();
    hero->runAction(eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(LANE_MOVE_TIME, eng::Vec2(0, dy)),
                                                             eng::ScaleTo::create(LANE_MOVE_TIME, -scale, scale)),
                                          eng::Delay::create(LANE_LOCK_TIME),
                                          eng::CallBack::create([this] { _HeroLocationEnd(); })));
    hero->setLocalZOrder(BattleLanes::heroZOrder(lane));
    if (helpHero && heroInfo && heroInfo->helpHeroId != -1) helpHero->setLocalZOrder(hero->getLocalZOrder());
}

void GameBattleLayer::returnToRunningX() {
    // Along x only, so that a lane move started in the same second still takes
    // the hero to its new lane (the two moves add up).
    hero->stopActionByTag(RETURN_MOVE_TAG);
    eng::Action* back = eng::MoveBy::create(1, eng::Vec2(heroX - hero->getPositionX(), 0));
    back->setTag(RETURN_MOVE_TAG);
    hero->runAction(back);
}

void GameBattleLayer::_HeroLocationEnd() {
    if (touchLastY > 0) touchStartY = touchLastY;   // a swipe that goes on can switch once more
    laneSwitchReady = true;
    if (!magnetOn && !sprinting) return;
    const eng::Vec2 target(hero->getPositionX(), hero->getPositionY() + 20);
    for (StageItemSkeleton* coin : coins) {
        if (!coin->isVisible()) continue;
        const int dx = int(coin->getPositionX() - hero->getPositionX());
        if (dx < -99 || dx > 599) continue;
        coin->setLocationState(heroLane);
        coin->flyTo(target, 0.3f);
    }
}

// ---- attack ---------------------------------------------------------------------

void GameBattleLayer::onAtkClickCallBack(eng::Ref*, WidgetTouch) {
    if (!runPhaseTakesMoves(phase_)) return;
    if (heroAction != _HeroAction::RUN && heroAction != _HeroAction::ATTACK) return;
    if (skillActive || summonActive || !attackReady) return;
    if (guideMode == 1 || guideMode == 2) {
        const int stage = stageId();
        const int step = guideStep();
        if (stage == 2 && guideMode == 1) {
            if (step != 29 || !paused) return;
            guideMode = 2;
            completeGuideStep(30);
        } else if (stage == 2) {
            if (step == 33 && paused) completeGuideStep(34);
        } else if (stage != 0 && stage != 1) {
            return;
        }
    }
    attackReady = false;
    setHeroAction(_HeroAction::ATTACK);
    setHeroSound(_HeroAction::ATTACK);
}

void GameBattleLayer::launchProjectile() {
    if (heroId != HERO_ICE && heroId != HERO_TIGER) return;
    for (int i = 0; i < 4; ++i) {
        eng::Node* shot = projectile(i);
        if (!shot || int(shot->getPositionX()) != parkX) continue;
        shotLanes[std::size_t(i)] = heroLane;
        const eng::Vec2 offset = heroId == HERO_ICE ? eng::Vec2(50, 90) : eng::Vec2(130, 80);
        const eng::Vec2 from(hero->getPositionX() + offset.x, hero->getPositionY() + offset.y);
        shot->setPosition(from);
        shot->setVisible(true);
        shot->setLocalZOrder(hero->getLocalZOrder() + 1);
        if (heroId == HERO_TIGER) static_cast<eng::AnimatedSkeleton*>(shot)->startAnimation(0, "Atk1", false);
        shot->runAction(eng::MoveTo::create(0.3f, eng::Vec2(float(shotTargetX), from.y)));
        return;
    }
}

// ---- hit points -------------------------------------------------------------------

void GameBattleLayer::addHeroHp(int delta) {
    // Once the run has ended nothing hurts: a fall after the goal would end it twice.
    if (delta < 0 && runPhaseEnded(phase_)) return;
    const float before = heroHp;
    heroHp += float(delta);
    if (heroHp <= 0) {
        heroHp = 0;
        if (lastStandItemOn || rebirthItemOn) {
            if (!heroGuarded && setPhase(RunPhase::SECOND_LIFE)) {
                effectTimer = 0;
                runSpeed = 0;
                heroGuarded = true;
                setHeroAction(lastStandItemOn ? _HeroAction::RISE : _HeroAction::FALL_AND_SPRINT);
            }
        } else if (heroAction != _HeroAction::DIE && setPhase(RunPhase::STOPPING_LOST)) {
            setHeroSound(_HeroAction::DIE);
            setHeroAction(_HeroAction::DIE);
        }
    } else {
        hitBlink = true;
        heroGuarded = true;
        effectTimer = 0;
    }
    if (delta < 0 && heroHp != before) traceEvent("hurt", int(heroHp));
    if (hpBar && heroMaxHp > 0) hpBar->setPercent(float(int(heroHp / heroMaxHp * 100)));
}

// ---- the hero's frame -----------------------------------------------------------------

void GameBattleLayer::heroUpdate() {
    if (heroGuarded) {
        heroSkillUpdate();
        // The blink gives way only to an effect that is running now: an item
        // merely chosen for the run (a second life not yet needed) does not hold it.
        if (!guardHeld() && hitBlink) {
            hero->setVisible(effectTimer % 6 < 3);
            if (effectTimer >= BLINK_FRAMES) {
                effectTimer = 0;
                heroGuarded = hitBlink = false;
                hero->setVisible(true);
            }
        }
        ++effectTimer;
    }
    if (!heroGuarded && hero->getPositionX() < 0) addHeroHp(-99);

    if (blockingObstacle != -1 && !lastStandItemOn && !rebirthItemOn) {
        auto release = [this] {
            blockingObstacle = -1;
            obstacleBlocked = false;
            returnToRunningX();
        };
        if (heroGuarded) {
            if (obstacleBlocked) release();
            if (hero->getPositionX() > heroX) {
                hero->setPositionX(heroX);
                hero->stopActionByTag(RETURN_MOVE_TAG);
            }
        } else if (blockers[std::size_t(blockingObstacle)]->getLocationState() != heroLane && obstacleBlocked) {
            release();
        }
    }

    if (guideMode == 0) feverUpdate();

    for (int i = 0; i < 4; ++i) {
        eng::Node* shot = projectile(i);
        if (shot && int(shot->getPositionX()) == shotTargetX) {
            shot->setPosition(eng::Vec2(float(parkX), 0));
            shot->setVisible(false);
        }
    }
    if (bladeLight && heroInfo) {
        bladeLight->setPosition(eng::Vec2(hero->getPositionX() + float(heroInfo->reach), hero->getPositionY() + 60));
    }
}

// ---- the hero's animation events ---------------------------------------------------------

void GameBattleLayer::hero_StateEvent(const AnimationNote& note) {
    switch (note.kind) {
        case AnimationEvent::START:
            if (note.is(AnimationEvent::START, "Win")) showWinChest();
            if (note.is(AnimationEvent::START, "Live") || note.is(AnimationEvent::START, "Die")) bossLeave();
            break;
        case AnimationEvent::END:
            if (note.is(AnimationEvent::END, "Atk1")) {
                setMapElementInjure();
                traceEvent("action", int(_HeroAction::RUN));
                heroAction = _HeroAction::RUN;
                attackReady = true;
            } else if (note.is(AnimationEvent::END, "Atk2")) {
                heroCastEnd();
            } else if (note.is(AnimationEvent::END, "Live")) {
                lastStandSprintStart();
            } else if (note.is(AnimationEvent::END, "Since")) {
                if (reviving) {
                    if (!setPhase(RunPhase::RUNNING)) return;
                    reviving = runStopped = runEnding = stageWon = paused = false;
                    heroGuarded = hitBlink = true;
                    effectTimer = 0;
                    runSpeed = baseSpeed;
                    heroHp = heroMaxHp;
                    if (hpBar) hpBar->setPercent(100);
                } else {
                    rebirthSprintStart();
                }
            } else if (note.is(AnimationEvent::END, "Die")) {
                if (rebirthItemOn) {
                    rebirthEffectShow();
                } else {
                    runLost();
                }
            }
            break;
        case AnimationEvent::COMPLETE:
            if (note.is(AnimationEvent::COMPLETE, "Atk2")) setMapElementInjure();
            break;
        case AnimationEvent::CUSTOM:
            if (!note.event) break;
            if (note.event->name == "Atk1") {
                launchProjectile();
            } else {
                heroCastEvent(*note.event);
            }
            break;
    }
}

// ---- the tutorial's stops -----------------------------------------------------------------

void GameBattleLayer::completeGuideStep(int next) {
    if (swipeHint) {
        swipeHint->stopAllActions();
        swipeHint->setVisible(false);
    }
    pauseGame(false);
    removeChildByTag(GUIDE_TAG, true);
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(next);
}
