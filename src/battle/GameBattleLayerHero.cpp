// The hero: stats at the start of a run, actions and their animations, lane
// switching by vertical swipes, the attack button, projectiles, hit points and
// the blink after a hit, being held back by a blocker, and the hero's animation
// events. The tutorial stops of the run are completed from here too.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/LoadingBar.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/HeroSkeleton.h"
#include "src/data/TableRecords.h"
#include "src/progress/CPlayerInfo.h"

namespace {

// The lock delay runs after the move in the same sequence, so the next lane switch is accepted
// about 0.2 seconds after the last one began: 0.05 for the move and 0.15 for the wait.
constexpr float LANE_MOVE_TIME = 0.05f, LANE_LOCK_TIME = 0.15f;
// Counted in calls of heroUpdate, not in seconds. Sixty frames make ten blink cycles of three
// frames shown and three hidden.
constexpr int BLINK_FRAMES = 60;
constexpr int HERO_ICE = 3, HERO_TIGER = 4;
// The tag lets this one move be stopped without touching a lane move that runs on the same node.
constexpr int RETURN_MOVE_TAG = 31;   // the hero's move back to its running x
constexpr int HERO_Z = 6;

CPlayerInfo* player() {
    return CSingleton<CPlayerInfo>::getInstance();
}

}   // namespace

// ---- stats --------------------------------------------------------------------------

void GameBattleLayer::chooseHero() {
    // This must run before initHero, which takes the hero's id, info row and reach from the fields
    // set here.
    heroState_.heroId = player()->getUseHeroId();
    heroState_.heroInfo = CSingleton<CHeroInfo>::getInstance()->getHeroInfoById(heroState_.heroId);
    // Kept as a whole number because heroUpdate compares it with a shot's truncated x. A reach of
    // 150 gives 450; without an info row the target is 300.
    heroState_.shotTargetX = int((heroState_.heroInfo ? heroState_.heroInfo->reach : 0) + 300);
}

// Needs chooseHero to have run. initHeroAction puts the skeleton at x 0, so the one-second move by
// heroX ends exactly at the running x.
void GameBattleLayer::initHero() {
    heroState_.hero = initHeroAction(heroState_.heroId);
    setHeroAction(_HeroAction::RUN);
    listen(heroState_.hero, &GameBattleLayer::hero_StateEvent);
    // The hero runs in from the left edge while the world already scrolls. A
    // sprint or a cast that began on the way keeps the world's speed its own.
    heroState_.hero->runAction(
        eng::Sequence::create(eng::MoveBy::create(1, eng::Vec2(heroState_.heroX, 0)), eng::CallBack::create([this] {
                                  // The phase is tested first, so a run that has left ENTERING
                                  // during that second is not pushed back to RUNNING, and its
                                  // speed is left alone.
                                  if (phase_ == RunPhase::ENTERING && setPhase(RunPhase::RUNNING)) resumeRunSpeed();
                              })));
    addChild(heroState_.hero, HERO_Z);
    heroState_.bladeLight = eng::Sprite::createWithFrameName("daoguang0.png");
    // An empty sprite stands in for a missing frame, so that the positioning below and in every
    // later frame has a node to work on.
    if (!heroState_.bladeLight) heroState_.bladeLight = eng::Sprite::create();
    heroState_.bladeLight->setPosition(
        eng::Vec2(heroState_.hero->getPositionX() + float(heroState_.heroInfo ? heroState_.heroInfo->reach : 0),
                  heroState_.hero->getPositionY() + 60));
    addChild(heroState_.bladeLight, battle::BLADE_Z);
}

// Resets the hero's state for a run, works out the stats and returns the skeleton, placed but not
// yet added to the layer. The gem bonuses have to be filled before the stats, because
// getHeroGemNum reads them from the array.
eng::AnimatedSkeleton* GameBattleLayer::initHeroAction(int id) {
    heroState_.heroLane = 1;
    heroState_.shotLanes.fill(1);

    CHeroInfo* heroes = CSingleton<CHeroInfo>::getInstance();
    // The socketed gems' bonuses, read once here so that the frames only look them up.
    heroState_.gemBonus.fill(0);
    // Kinds count from 1, so slot 0 stays at zero.
    for (int kind = 1; kind < int(heroState_.gemBonus.size()); ++kind)
        heroState_.gemBonus[std::size_t(kind)] = heroes->getGemBonus(id, kind);
    const int skill = heroState_.heroInfo ? heroState_.heroInfo->skillId : 0;
    // The start values are kept beside the current ones so that restoreAttack can undo every raise
    // at once. Gem kind 1 goes into the attack, 2 into the skill attack and 4 into the hit points.
    heroState_.heroAtk = heroState_.startAtk = CHeroInfo::shownStat(heroes->getAtk(id), getHeroGemNum(1)) / 1000;
    heroState_.heroSkillAtk = heroState_.startSkillAtk =
        CHeroInfo::shownStat(CSingleton<CSkillInfo>::getInstance()->getSkillAtk(skill), getHeroGemNum(2)) / 1000;
    heroState_.heroHp = heroState_.heroMaxHp = float(CHeroInfo::shownStat(heroes->getHP(id), getHeroGemNum(4)) / 1000);

    heroState_.heroGuarded = heroState_.hitBlink = heroState_.obstacleBlocked = heroState_.touchBegan = false;
    heroState_.attackReady = heroState_.laneSwitchReady = true;

    eng::AnimatedSkeleton* animation = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(id);
    if (!animation) {
        // A hero without a skeleton still runs, unseen, so the run stays playable.
        animation =
            eng::AnimatedSkeleton::createEmpty("hero " + std::to_string(id) + "'s skeleton (its row of " +
                                               (heroState_.heroInfo ? "Info/MapElement.csv)" : "Info/HeroInfo.csv)"));
    }
    // The skeleton is fetched from a shared store and may still hang under an earlier parent. It
    // is detached here because initHero adds it to this layer, and visibility, time scale,
    // position and scale are then set afresh.
    if (animation->getParent()) animation->removeFromParentAndCleanup(true);
    animation->setVisible(true);
    animation->setTimeScale(1);
    animation->setPosition(eng::Vec2(0, heroState_.laneMidY));
    // The negative x scale mirrors the drawing. setHeroLocation keeps the same sign, otherwise a
    // lane switch would turn the hero round.
    animation->setScale(-0.85f, 0.85f);
    return animation;
}

// A kind outside 1 to 7 gives 0 instead of reading past the bonuses.
int GameBattleLayer::getHeroGemNum(int kind) const {
    return kind >= 1 && kind <= 7 ? heroState_.gemBonus[std::size_t(kind)] : 0;
}

// ---- actions ------------------------------------------------------------------

void GameBattleLayer::setHeroAction(_HeroAction action) {
    // Plays one animation a single time and queues a looping one behind it on the same track. The
    // end of the first is what hero_StateEvent reacts to.
    auto once = [this](const char* first, const char* then) {
        heroState_.hero->startAnimation(0, first, false);
        heroState_.hero->queueAnimation(0, then, true);
    };
    switch (action) {
        case _HeroAction::ATTACK:
            once("Atk1", "Walk");
            break;
        case _HeroAction::SKILL:
            once("Atk2", "Walk");
            break;
        case _HeroAction::DIE:
            // With the rebirth item on, the fall does not count as a loss: the end of "Die" then
            // leads to the rebirth effect instead of runLost.
            if (!skillsState_.rebirthItemOn) markRunLost();
            heroState_.hero->startAnimation(0, "Die", false);
            break;
        case _HeroAction::RISE:
            once("Live", "Walk");
            break;
        case _HeroAction::FALL_AND_SPRINT:
            // The three animations chain by themselves, while their end events drive the game: the
            // end of "Die" shows the rebirth effect, and the end of "Since" starts the rebirth
            // sprint.
            heroState_.hero->startAnimation(0, "Die", false);
            heroState_.hero->queueAnimation(0, "Since", false);
            heroState_.hero->queueAnimation(0, "Sprint", true);
            break;
        case _HeroAction::SPRINT:
            heroState_.hero->startAnimation(0, "Sprint", true);
            break;
        // No animation is changed, but the action is still recorded below, and that blocks swipes
        // and the attack button.
        case _HeroAction::NONE:
            break;
        case _HeroAction::RUN:
            // The phase is asked to change only when a revive is pending. If it refuses, the flag
            // is cleared, so the second test falls through to the plain walk.
            if (player()->getFuHuoOn() && !setPhase(RunPhase::REVIVING)) {
                // A revive is bought on a loss's result screen, and only there.
                eng::log("run", "a revive outside a lost run's result is dropped");
                player()->setFuHuoOn(false);
            }
            if (player()->getFuHuoOn()) {
                // Tells the end of "Since" that this is a revive and not the rebirth item, which
                // plays the same animation. Clearing the player's flag below uses the revive up,
                // so a later RUN only walks.
                heroState_.reviving = true;
                rebirthEffectShow();
                once("Since", "Walk");
                player()->setFuHuoOn(false);
            } else {
                heroState_.hero->startAnimation(0, "Walk", true);
            }
            break;
        case _HeroAction::WIN:
            once("Win", "Wait");
            break;
    }
    // Only a real change is traced, so the old action must be compared before it is overwritten.
    if (heroState_.heroAction != action) traceEvent("action", int(action));
    heroState_.heroAction = action;
}

void GameBattleLayer::setHeroSound(_HeroAction kind) {
    // Without an info row there are no sounds to choose from, and the hero stays silent.
    if (!heroState_.heroInfo) return;
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    switch (kind) {
        case _HeroAction::ATTACK:
            music->playEngine(heroState_.heroInfo->soundAttack);
            break;
        case _HeroAction::DIE:
            music->playEngine(heroState_.heroInfo->soundDeath);
            break;
        case _HeroAction::SKILL: {
            // The helper's skill sound is used only if the hero has a helper, it is visible now
            // and its info row is found. In every other case the hero's own sound plays.
            const _HeroInfo* helper = nullptr;
            if (heroState_.heroInfo->helpHeroId != -1 && skillsState_.helpHero && skillsState_.helpHero->isVisible()) {
                helper = CSingleton<CHeroInfo>::getInstance()->getHeroInfoById(heroState_.heroInfo->helpHeroId);
            }
            music->playEngine((helper ? helper : heroState_.heroInfo)->soundSkill);
            break;
        }
        default:
            break;
    }
}

// ---- lanes --------------------------------------------------------------------

bool GameBattleLayer::onTouchBegan(eng::Touch* touch) {
    // A swipe start is noted only while the hero runs or attacks. The touch is accepted in any
    // case, because onTouchEnded also completes tutorial stops, whatever the phase or action.
    if (runPhaseTakesMoves(phase_) &&
        (heroState_.heroAction == _HeroAction::RUN || heroState_.heroAction == _HeroAction::ATTACK)) {
        heroState_.touchStartY = touch->getLocation().y;
        heroState_.touchBegan = true;
    }
    return true;
}

void GameBattleLayer::onTouchMoved(eng::Touch* touch) {
    if (!runPhaseTakesMoves(phase_)) return;
    if (heroState_.heroAction != _HeroAction::RUN && heroState_.heroAction != _HeroAction::ATTACK) return;
    const float y = touch->getLocation().y;
    // Measured from touchStartY, which _HeroLocationEnd moves up to the last y after a switch. One
    // long drag is therefore counted afresh for each lane.
    heroState_.touchDeltaY = y - heroState_.touchStartY;
    heroState_.touchLastY = y;
    swipeLane(heroState_.touchDeltaY);
}

void GameBattleLayer::keySwipe(int dy) {
    // A key is a whole swipe: it begins, moves and ends, as a finger would.
    if (!runPhaseTakesMoves(phase_)) return;
    if (heroState_.heroAction != _HeroAction::RUN && heroState_.heroAction != _HeroAction::ATTACK) return;
    // The touch fields are set as a finger would leave them and zeroed again right after. With
    // touchLastY at zero, the _HeroLocationEnd that follows does not move the start of the swipe.
    heroState_.touchBegan = true;
    heroState_.touchStartY = 0;
    heroState_.touchLastY = 0;
    heroState_.touchDeltaY = float(dy);
    swipeLane(float(dy));
    heroState_.touchStartY = heroState_.touchDeltaY = heroState_.touchLastY = 0;
}

// Decides whether a vertical drag may switch the lane. Outside the tutorial it goes straight to
// setOnTouchMoved; in guide mode 1 only the swipe the current step asks for gets through.
void GameBattleLayer::swipeLane(float dy) {
    const int stage = stageId();
    const int step = coreState_.guideMode != 0 ? guideStep() : 0;
    const bool up = dy >= 25, down = dy <= -25;
    if (coreState_.guideMode == 1) {
        // The tutorial's swipe steps: the swipe that completes the shown step also switches the lane.
        struct SwipeStep {
            // A row applies only beyond afterDistance, not at it. In the first row, at distance
            // 125 an upward drag of 30 completes step 8, stores step 9 and switches the lane; at
            // 124 the same drag does nothing.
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
            // The step was read before the loop, so completing step 8 cannot make the row for step
            // 9 match within the same swipe.
            if (s.stage != stage || s.step != step || coreState_.distance <= s.afterDistance) continue;
            if (s.up ? !up : !down) continue;
            if (s.toGuideMode2) setGuideMode(2);
            // Completing the step comes first, since it also ends the pause; the lane move follows
            // in the resumed game.
            completeGuideStep(s.next);
            setOnTouchMoved(int(dy));
        }
        // Any other swipe in guide mode 1 is swallowed here, so the player cannot leave the lane
        // the tutorial counts on.
        return;
    }
    // This step completes on a downward swipe, but unlike in guide mode 1 the normal lane switch
    // below happens whether or not it matched.
    if (coreState_.guideMode == 2 && stage == 2 && step == 32 && coreState_.distance > 344 && down)
        completeGuideStep(33);
    setOnTouchMoved(int(dy));
}

void GameBattleLayer::onTouchEnded(eng::Touch*) {
    // Zeroing touchLastY also tells a lane move still under way that the swipe is over, so
    // _HeroLocationEnd does not carry it on.
    heroState_.touchStartY = heroState_.touchDeltaY = heroState_.touchLastY = 0;
    // From here on lifting the finger counts as a tap that dismisses a paused tutorial stop. On
    // stage 2, step 30 leads to 31 and step 31 to 32.
    if (coreState_.guideMode != 2 || !coreState_.paused) return;
    const int step = guideStep();
    const int stage = stageId();
    if ((stage == 0 && step == 10) || (stage == 2 && (step == 30 || step == 31))) completeGuideStep(step + 1);
}

void GameBattleLayer::setOnTouchMoved(int dy) {
    if (!BattleLanes::isSwipe(dy)) return;
    heroState_.touchBegan = false;
    // One switch at a time: the flag stays down until _HeroLocationEnd raises it, and movements in
    // between are dropped.
    if (!heroState_.laneSwitchReady) return;
    heroState_.laneSwitchReady = false;
    const int lane = BattleLanes::laneAfterSwipe(heroState_.heroLane, dy);
    if (lane != heroState_.heroLane) traceEvent("lane", lane);
    heroState_.heroLane = lane;
    // Called even when the hero is already in that lane, because the callback at the end of its
    // sequence is what makes laneSwitchReady true again.
    setHeroLocation(heroState_.heroLane);
}

// Moves the hero to a lane and scales him for it. The distance is taken from where he stands now,
// so he lands on the lane's y from any height.
void GameBattleLayer::setHeroLocation(int lane) {
    const float scale = BattleLanes::heroScale(lane);
    // Along y only: the hero's x belongs to the entry, a blocker and the move back
    // to the running x, which may all be under way at the same time.
    const float dy = BattleLanes::heroY(lane) - heroState_.hero->getPositionY();
    heroState_.hero->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(LANE_MOVE_TIME, eng::Vec2(0, dy)),
                           eng::ScaleTo::create(LANE_MOVE_TIME, -scale, scale)),
        eng::Delay::create(LANE_LOCK_TIME), eng::CallBack::create([this] { _HeroLocationEnd(); })));
    // The depth changes at once and not after the move. A helper takes the same depth so that the
    // pair stays together between the elements of the lanes.
    heroState_.hero->setLocalZOrder(BattleLanes::heroZOrder(lane));
    if (skillsState_.helpHero && heroState_.heroInfo && heroState_.heroInfo->helpHeroId != -1)
        skillsState_.helpHero->setLocalZOrder(heroState_.hero->getLocalZOrder());
}

void GameBattleLayer::returnToRunningX() {
    // Along x only, so that a lane move started in the same second still takes
    // the hero to its new lane (the two moves add up).
    heroState_.hero->stopActionByTag(RETURN_MOVE_TAG);
    // With a running x of 200 and the hero held back to 140, this moves him 60 to the right in one
    // second. An earlier return move has to be stopped first, or both distances would add up and
    // carry him too far.
    eng::Action* back = eng::MoveBy::create(1, eng::Vec2(heroState_.heroX - heroState_.hero->getPositionX(), 0));
    back->setTag(RETURN_MOVE_TAG);
    heroState_.hero->runAction(back);
}

void GameBattleLayer::_HeroLocationEnd() {
    if (heroState_.touchLastY > 0)
        heroState_.touchStartY = heroState_.touchLastY;   // a swipe that goes on can switch once more
    heroState_.laneSwitchReady = true;
    // Coins are pulled in after a lane switch only while the magnet or a sprint is active.
    if (!pickupsState_.magnetOn && !skillsState_.sprinting) return;
    const eng::Vec2 target(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 20);
    for (StageItemSkeleton* coin : pickupsState_.coins) {
        if (!coin->isVisible()) continue;
        // Only coins from 99 behind the hero to 599 ahead of him are drawn in; one that is 600
        // ahead stays in its lane.
        const int dx = int(coin->getPositionX() - heroState_.hero->getPositionX());
        if (dx < -99 || dx > 599) continue;
        // The coin takes over the hero's lane, so setMapElementZOrder gives it the depth of the
        // lane it flies to.
        coin->setLocationState(heroState_.heroLane);
        coin->flyTo(target, 0.3f);
    }
}

// ---- attack ---------------------------------------------------------------------

void GameBattleLayer::onAtkClickCallBack(eng::Ref*, WidgetTouch) {
    if (!runPhaseTakesMoves(phase_)) return;
    if (heroState_.heroAction != _HeroAction::RUN && heroState_.heroAction != _HeroAction::ATTACK) return;
    // The button stays closed until the end of "Atk1" sets attackReady again, and during a skill
    // or a summon.
    if (skillsState_.skillActive || skillsState_.summonActive || !heroState_.attackReady) return;
    // In guide modes 1 and 2 the attack is tied to the steps. Stages 0 and 1 let it through and
    // stages above 2 refuse it. On stage 2, guide mode 1 accepts it only at the paused step 29,
    // while guide mode 2 always lets it through and completes step 33 if the game is paused there.
    if (coreState_.guideMode == 1 || coreState_.guideMode == 2) {
        const int stage = stageId();
        const int step = guideStep();
        if (stage == 2 && coreState_.guideMode == 1) {
            if (step != 29 || !coreState_.paused) return;
            setGuideMode(2);
            completeGuideStep(30);
        } else if (stage == 2) {
            if (step == 33 && coreState_.paused) completeGuideStep(34);
        } else if (stage != 0 && stage != 1) {
            return;
        }
    }
    heroState_.attackReady = false;
    // Nothing is hit yet. The projectile leaves on the animation's own "Atk1" event, and the
    // damage is dealt when that animation ends.
    setHeroAction(_HeroAction::ATTACK);
    setHeroSound(_HeroAction::ATTACK);
}

// Fires one of four reusable shots, for two of the heroes only. If all four are in flight, no shot
// is fired.
void GameBattleLayer::launchProjectile() {
    if (heroState_.heroId != HERO_ICE && heroState_.heroId != HERO_TIGER) return;
    for (int i = 0; i < 4; ++i) {
        eng::Node* shot = projectile(i);
        // A shot standing at parkX is free. heroUpdate puts it back there once it has reached its
        // target.
        if (!shot || int(shot->getPositionX()) != coreState_.parkX) continue;
        // The lane is noted at launch because the hero may switch lanes while the shot is still
        // flying.
        heroState_.shotLanes[std::size_t(i)] = heroState_.heroLane;
        const eng::Vec2 offset = heroState_.heroId == HERO_ICE ? eng::Vec2(50, 90) : eng::Vec2(130, 80);
        const eng::Vec2 from(heroState_.hero->getPositionX() + offset.x, heroState_.hero->getPositionY() + offset.y);
        shot->setPosition(from);
        shot->setVisible(true);
        shot->setLocalZOrder(heroState_.hero->getLocalZOrder() + 1);
        if (heroState_.heroId == HERO_TIGER)
            static_cast<eng::AnimatedSkeleton*>(shot)->startAnimation(0, "Atk1", false);
        // The flight ends exactly at shotTargetX, the x by which heroUpdate knows that the shot
        // has arrived.
        shot->runAction(eng::MoveTo::create(0.3f, eng::Vec2(float(heroState_.shotTargetX), from.y)));
        return;
    }
}

// ---- hit points -------------------------------------------------------------------

void GameBattleLayer::addHeroHp(int delta) {
    // Once the run has ended nothing hurts: a fall after the goal would end it twice.
    if (delta < 0 && runPhaseEnded(phase_)) return;
    // Kept for the trace below, so a hit on a hero already at zero is not reported again.
    const float before = heroState_.heroHp;
    heroState_.heroHp += float(delta);
    if (heroState_.heroHp <= 0) {
        heroState_.heroHp = 0;
        if (skillsState_.lastStandItemOn || skillsState_.rebirthItemOn) {
            // The guard test keeps further hits from starting the second life again while it
            // plays, and the phase must agree before anything changes.
            if (!heroState_.heroGuarded && setPhase(RunPhase::SECOND_LIFE)) {
                guardHero();
                setRunSpeed(0);
                // If both items are on, the last stand is used first. Its "Live" animation leads
                // to lastStandSprintStart, the other one to the rebirth.
                setHeroAction(skillsState_.lastStandItemOn ? _HeroAction::RISE : _HeroAction::FALL_AND_SPRINT);
            }
        } else if (heroState_.heroAction != _HeroAction::DIE && setPhase(RunPhase::STOPPING_LOST)) {
            // Reached once per fall: afterwards the action is DIE, and further hits stop at the
            // test above.
            setHeroSound(_HeroAction::DIE);
            setHeroAction(_HeroAction::DIE);
        }
    } else {
        // Any change that leaves hit points over starts the guard and the blink, whatever its
        // sign. healHero is the way to add points without them.
        guardHero();
        heroState_.hitBlink = true;
    }
    if (delta < 0 && heroState_.heroHp != before) traceEvent("hurt", int(heroState_.heroHp));
    // The percentage is cut to a whole number: 50 of 60 points show as 83. A maximum of zero is
    // skipped because it would be divided by.
    if (hpBar_ && heroState_.heroMaxHp > 0)
        hpBar_->setPercent(float(int(heroState_.heroHp / heroState_.heroMaxHp * 100)));
}

// ---- tests only -------------------------------------------------------------------------

void GameBattleLayer::setUpHeroForTest(const RunSetup& setup) {
    // The maximum goes first because setHeroMaxHp also fills the current points, which heroHpLeft
    // may then lower.
    if (setup.heroHp) setHeroMaxHp(*setup.heroHp);
    heroState_.heroHp = setup.heroHpLeft.value_or(heroState_.heroHp);
    if (setup.heroGuarded) {
        heroState_.heroGuarded = *setup.heroGuarded;
        if (!heroState_.heroGuarded) heroState_.hitBlink = false;
    }
}

// ---- the guard -------------------------------------------------------------------------

void GameBattleLayer::guardHero() {
    // Starts the effect timer again, so each new guard gets its full length. holdGuard differs in
    // leaving the timer as it is.
    heroState_.effectTimer = 0;
    heroState_.heroGuarded = true;
}

void GameBattleLayer::holdGuard() {
    heroState_.heroGuarded = true;
}

void GameBattleLayer::endGuard() {
    heroState_.effectTimer = 0;
    heroState_.heroGuarded = heroState_.hitBlink = false;
}

void GameBattleLayer::settleGuard() {
    heroState_.effectTimer = 0;
    heroState_.hitBlink = false;
    // The guard outlives the reset only if guardHeld still reports an effect that needs it.
    heroState_.heroGuarded = guardHeld();
}

// ---- what pickups and foes do to the hero ------------------------------------------------

void GameBattleLayer::healHero(float points, float cap) {
    // The cap limits the sum: 80 points and a heal of 30 with a cap of 100 give 100.
    heroState_.heroHp = std::min(heroState_.heroHp + points, cap);
}

void GameBattleLayer::setHeroMaxHp(float hp) {
    heroState_.heroHp = heroState_.heroMaxHp = hp;
}

void GameBattleLayer::raiseAttack(int bonus) {
    // Raises add up when called repeatedly; restoreAttack drops them all together by going back to
    // the start values.
    heroState_.heroAtk += bonus;
    heroState_.heroSkillAtk += bonus;
}

void GameBattleLayer::restoreAttack() {
    heroState_.heroAtk = heroState_.startAtk;
    heroState_.heroSkillAtk = heroState_.startSkillAtk;
}

void GameBattleLayer::holdHeroBack(int blocker) {
    // The index into foesState_.blockers; heroUpdate takes -1 to mean that nothing blocks the
    // hero.
    heroState_.blockingObstacle = blocker;
    // Each call pushes the hero left by the run speed, so he falls back with the blocker instead
    // of running through it. Off the left edge heroUpdate hurts him.
    heroState_.hero->setPositionX(heroState_.hero->getPositionX() - float(coreState_.runSpeed));
    heroState_.obstacleBlocked = true;
}

void GameBattleLayer::markHeroRunning() {
    // Sets the action alone. setHeroAction would also start the "Walk" animation from its
    // beginning.
    heroState_.heroAction = _HeroAction::RUN;
}

void GameBattleLayer::tintHero(eng::Rgb tint) {
    if (heroState_.hero) heroState_.hero->setColor(tint);
}

// ---- the hero's frame -----------------------------------------------------------------

void GameBattleLayer::heroUpdate() {
    if (heroState_.heroGuarded) {
        heroSkillUpdate();
        // The blink gives way only to an effect that is running now: an item
        // merely chosen for the run (a second life not yet needed) does not hold it.
        if (!guardHeld() && heroState_.hitBlink) {
            // Timer values 0 to 2 show the hero and 3 to 5 hide him, then the cycle repeats.
            heroState_.hero->setVisible(heroState_.effectTimer % 6 < 3);
            if (heroState_.effectTimer >= BLINK_FRAMES) {
                heroState_.effectTimer = 0;
                heroState_.heroGuarded = heroState_.hitBlink = false;
                // Needed because the blink itself decides visibility; the hero must not be left
                // hidden once the guard is gone.
                heroState_.hero->setVisible(true);
            }
        }
        ++heroState_.effectTimer;
    }
    // A hero pushed past the left edge takes a heavy hit. If he survives, addHeroHp has guarded
    // him, so the block below frees him from the blocker in this same frame.
    if (!heroState_.heroGuarded && heroState_.hero->getPositionX() < 0) addHeroHp(-99);

    if (heroState_.blockingObstacle != -1 && !skillsState_.lastStandItemOn && !skillsState_.rebirthItemOn) {
        // Clears the blocker and sends the hero back to his running x. The index must be reset
        // too, or this block would go on looking at the old obstacle.
        auto release = [this] {
            heroState_.blockingObstacle = -1;
            heroState_.obstacleBlocked = false;
            returnToRunningX();
        };
        if (heroState_.heroGuarded) {
            // A guarded hero passes through the blocker. The clamp below then stops him at the
            // running x if he has gone beyond it.
            if (heroState_.obstacleBlocked) release();
            if (heroState_.hero->getPositionX() > heroState_.heroX) {
                heroState_.hero->setPositionX(heroState_.heroX);
                heroState_.hero->stopActionByTag(RETURN_MOVE_TAG);
            }
        } else if (foesState_.blockers[std::size_t(heroState_.blockingObstacle)]->getLocationState() !=
                       heroState_.heroLane &&
                   heroState_.obstacleBlocked) {
            // Without a guard the hero gets free by leaving the blocker's lane.
            release();
        }
    }

    if (coreState_.guideMode == 0) feverUpdate();

    for (int i = 0; i < 4; ++i) {
        eng::Node* shot = projectile(i);
        // Arrival is recognised by the whole-number x. Parking the shot at parkX makes it free for
        // launchProjectile.
        if (shot && int(shot->getPositionX()) == heroState_.shotTargetX) {
            shot->setPosition(eng::Vec2(float(coreState_.parkX), 0));
            shot->setVisible(false);
        }
    }
    // The blade light follows the hero through lane switches and pushes, with the same offset
    // initHero gave it.
    if (heroState_.bladeLight && heroState_.heroInfo) {
        heroState_.bladeLight->setPosition(eng::Vec2(
            heroState_.hero->getPositionX() + float(heroState_.heroInfo->reach), heroState_.hero->getPositionY() + 60));
    }
}

// ---- the hero's animation events ---------------------------------------------------------

void GameBattleLayer::hero_StateEvent(const AnimationNote& note) {
    // Much of the hero's flow hangs on these events, so the animation names here must match those
    // started in setHeroAction.
    switch (note.kind) {
        case AnimationEvent::START:
            if (note.is(AnimationEvent::START, "Win")) showWinChest();
            if (note.is(AnimationEvent::START, "Live") || note.is(AnimationEvent::START, "Die")) bossLeave();
            break;
        case AnimationEvent::END:
            if (note.is(AnimationEvent::END, "Atk1")) {
                // A normal attack lands when its swing is over. The action is then set directly,
                // since the queued "Walk" already follows and setHeroAction would start it afresh;
                // that is also why the change is traced by hand.
                setMapElementInjure();
                traceEvent("action", int(_HeroAction::RUN));
                heroState_.heroAction = _HeroAction::RUN;
                heroState_.attackReady = true;
            } else if (note.is(AnimationEvent::END, "Atk2")) {
                heroCastEnd();
            } else if (note.is(AnimationEvent::END, "Live")) {
                lastStandSprintStart();
            } else if (note.is(AnimationEvent::END, "Since")) {
                if (heroState_.reviving) {
                    // The phase has to accept the revive before anything is restored. If it
                    // refuses, the end of the run stays as it was.
                    if (!setPhase(RunPhase::RUNNING)) return;
                    heroState_.reviving = false;
                    undoRunEnd();
                    reopenWorld();
                    // The revived hero comes back with full points, guarded and blinking, so
                    // whatever stands next to him cannot hurt him at once.
                    guardHero();
                    heroState_.hitBlink = true;
                    heroState_.heroHp = heroState_.heroMaxHp;
                    if (hpBar_) hpBar_->setPercent(100);
                } else {
                    rebirthSprintStart();
                }
            } else if (note.is(AnimationEvent::END, "Die")) {
                if (skillsState_.rebirthItemOn) {
                    rebirthEffectShow();
                } else {
                    runLost();
                }
            }
            break;
        case AnimationEvent::COMPLETE:
            // The skill's damage comes with COMPLETE, while its END goes to heroCastEnd; the
            // normal attack does both at END.
            if (note.is(AnimationEvent::COMPLETE, "Atk2")) setMapElementInjure();
            break;
        case AnimationEvent::CUSTOM:
            if (!note.event) break;
            if (note.event->name == "Atk1") {
                // Only the event named "Atk1" releases a projectile; all other custom events
                // belong to the casts.
                launchProjectile();
            } else {
                heroCastEvent(*note.event);
            }
            break;
    }
}

// ---- the tutorial's stops -----------------------------------------------------------------

void GameBattleLayer::completeGuideStep(int next) {
    // Closes the tutorial stop on show: the swipe hint is hidden, the game goes on, the guide node
    // is removed and the next step is stored, which is what guide checks compare against from then
    // on.
    if (swipeHint_) {
        swipeHint_->stopAllActions();
        swipeHint_->setVisible(false);
    }
    pauseGame(false);
    removeChildByTag(GUIDE_TAG, true);
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(next);
}
