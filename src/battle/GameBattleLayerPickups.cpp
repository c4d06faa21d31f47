// Coins, the special pickups (heal, roar, lightning storm, magnet and one
// without effect), the small pooled effects shown on hits and pickups, and the
// coin meter with the fever it starts.
#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleAnimations.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/PatternSchedule.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/StageItemInfo.h"
#include "src/data/TableRecords.h"

using namespace battle;

namespace {

// The coin meter doubles as a small state machine. Values 0 to 200 are coins gathered, 201 to 219
// mean locked after a fever began. feverUpdate sets 201, and coinMeterTick then counts 202, 203
// and so on, going back to 0 when it reaches 220, which is 19 ticks later.
constexpr int METER_FULL = 200, METER_LOCKED = 201, METER_UNLOCKED = 220;
constexpr int FEVER_SPEED = 40;
constexpr int FEVER_MAP_STEPS = 100;   // the fever's fast map steps before it ends
constexpr float FLASH_FADE = 0.7f;
constexpr int FRAMES_PER_SECOND_OF_DURATION = 60;
constexpr int ROAR_BONUS = 99;
constexpr float COIN_FLIGHT = 0.3f;

// Where the six bolts of the storm strike.
constexpr float BOLT_POSITIONS[6][2] = {{259, 309}, {518, 292}, {754, 274}, {347, 91}, {568, 55}, {826, 114}};

CMusicInfo* music() {
    return CSingleton<CMusicInfo>::getInstance();
}

// Turns the duration of the record's skill into update counts, so a duration of 5 gives 300. A
// null record or one without a skill gives 0, and the timers that compare against it then run out
// at their first check.
int durationFrames(const _StageItem* record) {
    const _SkillInfo* skill = record ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(record->skill) : nullptr;
    return skill ? skill->duration * FRAMES_PER_SECOND_OF_DURATION : 0;
}

}   // namespace

// ---- set-up ---------------------------------------------------------------------

void GameBattleLayer::initEffect() {
    // The hero must exist and have his z order before this runs, since the heal, roar and magnet
    // effects are layered one step above or below him.
    const int heroZ = heroState_.hero->getLocalZOrder();
    // Builds one effect hidden at the parking x and makes it a child of the layer. Being hidden is
    // what marks an effect as free, so a pool entry can be handed out as soon as it is made.
    auto effect = [this](const char* folder, const char* atlas, float timeScale, float scale, int z) {
        eng::AnimatedSkeleton* animation = createEffectAnimation(folder, atlas);
        animation->setTimeScale(timeScale);
        animation->setScale(scale);
        animation->setPosition(eng::Vec2(float(coreState_.parkX), 0));
        animation->setVisible(false);
        addChild(animation, z);
        return animation;
    };
    // The loop variable is a reference to the pool's own pointer; a copy would leave the pool
    // empty.
    for (eng::AnimatedSkeleton*& star : pickupsState_.starEffects) {
        star = effect("MapElement/jinbixingxing", "xingxing.atlas", 1, 0.7f, EFFECT_Z);
        listen(star, &GameBattleLayer::star_StateEvent);
    }
    for (eng::AnimatedSkeleton*& burst : pickupsState_.burstEffects) {
        burst = effect("MapElement/baodian", "shoujibaodian.atlas", 0.6f, 1, EFFECT_Z);
        listen(burst, &GameBattleLayer::baoDian_StateEvent);
    }
    pickupsState_.healEffect = effect("MapElement/huifu", "huifu.atlas", 1, 1, heroZ + 1);
    listen(pickupsState_.healEffect, &GameBattleLayer::stageItemEffect_StateEvent);
    pickupsState_.roarEffect = effect("MapElement/kuanghou", "kuangyenuhou.atlas", 1, 1, heroZ - 1);
    for (eng::AnimatedSkeleton*& bolt : pickupsState_.stormBolts) {
        bolt = effect("MapElement/shandian", "shandian.atlas", 0.5f, 1.4f, EFFECT_Z);
        listen(bolt, &GameBattleLayer::stageItemEffect_StateEvent);
    }
    pickupsState_.magnetEffect = effect("MapElement/xijinbi", "xijintexiao.atlas", 1, 1, heroZ + 1);
    // The magnet's animation loops from here on. A later pickup shows the effect without starting
    // an animation, so this start must stay.
    pickupsState_.magnetEffect->startAnimation(MAGNET_TRACK, "action1", true);
    for (int lane = 0; lane < 3; ++lane) {
        const float scale = BattleLanes::heroScale(lane);
        // One pulse per lane, because the hero's normal scale depends on his lane and the pulse
        // has to end on it. The x scale is negative throughout to keep the hero mirrored; a
        // positive value would turn him round in mid pulse.
        pickupsState_.roarPulses[std::size_t(lane)] = eng::Sequence::create(
            eng::ScaleTo::create(0.15f, -scale * 2, scale * 2), eng::ScaleTo::create(0.3f, -scale, scale));
        // The same sequence is run again at each roar, so the layer holds its own reference and
        // the action outlives the runs.
        pickupsState_.roarPulses[std::size_t(lane)]->retain();
    }
}

void GameBattleLayer::initStageItem() {
    // Makes one hidden pickup waiting two screen widths out. Items are created once here and
    // reused, with visibility telling whether a slot is in play; setStageItem gives a slot its
    // real starting place.
    auto make = [this](_StageItem* record, float scale, float timeScale) {
        StageItemSkeleton* item = StageItemSkeleton::createStageItem(record);
        item->setScale(scale);
        // An item may come without a skeleton, so the time scale is set only where there is one.
        if (item->getSkeleton()) item->getSkeleton()->setTimeScale(timeScale);
        item->setPosition(eng::Vec2(2 * coreState_.winSize.width, 0));
        item->setAction(StageItemSkeleton::SHOWN);
        item->setVisible(false);
        addChild(item);
        return item;
    };
    const std::vector<_StageItem*> records = StageItemInfo::getInstance()->getAllStageItemInfo();
    for (_StageItem* record : records) {
        if (!record) continue;
        switch (record->id) {
            case COIN_ITEM:
                for (StageItemSkeleton*& coin : pickupsState_.coins) coin = make(record, 0.8f, 1);
                break;
            case HEAL_ITEM:
                pickupsState_.healPickup = make(record, 1.1f, 0.8f);
                break;
            case ROAR_ITEM:
                pickupsState_.roarPickup = make(record, 1.1f, 0.8f);
                break;
            case STORM_ITEM:
                // The slots of a pool share one record, so in stageItemUpdate each of them reaches
                // the same case of the switch.
                for (StageItemSkeleton*& slot : pickupsState_.stormPickups) slot = make(record, 1.1f, 0.8f);
                break;
            case EMPTY_ITEM:
                pickupsState_.emptyPickup = make(record, 1.1f, 1);
                break;
            case MAGNET_ITEM:
                for (StageItemSkeleton*& slot : pickupsState_.magnetPickups) slot = make(record, 1.1f, 1);
                break;
            default:
                break;
        }
    }
    // The chest coins are made from the first record of the table, whatever its id, so the order
    // of the table matters here. An empty table or a null first entry leaves them unset.
    if (!records.empty() && records[0]) {
        for (DeepConstPtr<StageItemSkeleton>& coin : pickupsState_.chestCoins) {
            coin = make(records[0], 0.8f, 1);
            coin->setLocalZOrder(EFFECT_Z);
        }
    }
}

// ---- placing ----------------------------------------------------------------------

void GameBattleLayer::setStageItem(int pickupId, int lane) {
    // Ids that the table does not know are dropped before a slot is chosen.
    if (!StageItemInfo::getInstance()->getStageItemInfoById(pickupId)) return;
    StageItemSkeleton* slot = nullptr;
    // A range of ids shares one slot, which was built from a single record. Ids 2, 3, 4 and 5 all
    // show the same heal pickup, and the id asked for is not stored in the slot.
    if (pickupId >= 2 && pickupId <= 5) {
        slot = pickupsState_.healPickup;
    } else if (pickupId >= 6 && pickupId <= 9) {
        slot = pickupsState_.roarPickup;
    } else if (pickupId == STORM_ITEM) {
        slot = pickupsState_.stormPickups.firstIdle();
    } else if (pickupId >= 11 && pickupId <= 14) {
        slot = pickupsState_.emptyPickup;
    } else if (pickupId == MAGNET_ITEM) {
        slot = pickupsState_.magnetPickups.firstIdle();
    }
    // A request is dropped, not queued, when its slot is still on its way. A second heal asked for
    // while the first is visible simply does not appear.
    if (!slot || slot->isVisible()) return;
    slot->setVisible(true);
    slot->setLocationState(lane);
    // Starts a third of a screen beyond the right edge, so a width of 960 gives x 1280 and the
    // pickup scrolls into view.
    slot->setPosition(eng::Vec2(coreState_.winSize.width + coreState_.winSize.width / 3, float(getElementY(lane))));
}

// ---- coins -------------------------------------------------------------------------

void GameBattleLayer::coinUpdate(StageItemSkeleton* coin) {
    // Moves the coin by the world's speed, then tests it against the hero. Visibility is not
    // tested here, unlike in stageItemUpdate, so a hidden coin passed in would still move and
    // could be counted again.
    coin->setPositionX(coin->getPositionX() - float(coreState_.runSpeed));
    // The cast drops the fraction towards zero, so the limits reach almost one unit further than
    // they read: a distance of 29.7 becomes 29 and still counts as a hit.
    const int dx = int(coin->getPositionX() - heroState_.hero->getPositionX());
    const bool dying = heroState_.heroAction == _HeroAction::DIE;
    if (pickupsState_.magnetOn || skillsState_.sprinting) {
        // The move flag lets a flight start once instead of anew each frame. The coin also takes
        // the hero's lane, so the plain lane test below can still match it if the magnet ends
        // during the flight.
        if (dx >= -99 && dx <= 599 && !dying && !coin->getMoveOn()) {
            coin->setMoveOn(true);
            coin->setLocationState(heroState_.heroLane);
            // The target is where the hero stands now, 50 above his position. It is not updated if
            // he changes lane during the flight.
            coin->flyTo(eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 50), COIN_FLIGHT);
        }
        // No lower limit and no lane test here: while coins are drawn in, one that has already
        // passed the hero is taken as well.
        if (dx <= 9 && !dying) {
            takeCoin();
            coin->setVisible(false);
            coin->setMoveOn(false);
            coin->stopMoving();
            if (eng::AnimatedSkeleton* star = getStarAction()) star->setPosition(heroState_.hero->getPosition());
        }
        // A dying hero collects nothing. The flight is broken off and the coin goes on scrolling
        // with the world.
        if (dying) coin->stopMoving();
    } else if (coin->getLocationState() == heroState_.heroLane && dx >= -29 && dx <= 29 && !dying) {
        takeCoin();
        coin->setVisible(false);
        coin->stopMoving();
        if (eng::AnimatedSkeleton* star = getStarAction()) star->setPosition(coin->getPosition());
    }
    // A coin that left on the left is hidden and put back beyond the right edge. Its move flag
    // must be cleared too, or a magnet would not draw it in its next use.
    if (coin->getPositionX() < 0) {
        coin->stopMoving();
        coin->setMoveOn(false);
        coin->setVisible(false);
        coin->setPosition(eng::Vec2(coreState_.winSize.width + coreState_.winSize.width / 3, heroState_.laneMidY));
    }
    coin->flightStep();
}

void GameBattleLayer::takeCoin() {
    music()->playEngine(COIN_SOUND);
    // During the fever a coin gives only its sound and half a point. It is not counted and does
    // not fill the meter, so a fever cannot earn the next one.
    if (!pickupsState_.feverOn) {
        countCoin();
        // Filling stops at exactly 200, the value feverUpdate waits for. Above that the meter is
        // locked, and coins taken meanwhile are counted but do not move it.
        if (pickupsState_.coinMeter <= METER_FULL - 1) ++pickupsState_.coinMeter;
    }
    addScore(0.5f);
}

// ---- special pickups ------------------------------------------------------------------

void GameBattleLayer::stageItemUpdate(StageItemSkeleton* slot) {
    // Works in two halves. The first moves the pickup and tests whether it is taken, only while it
    // is visible; the second looks after the effect of that kind and runs for hidden slots too,
    // because the effect starts when its pickup disappears.
    if (!slot) return;
    const _StageItem* record = slot->getStageItemInfo();
    if (slot->isVisible()) {
        slot->setPositionX(slot->getPositionX() - float(coreState_.runSpeed));
        const int dx = int(slot->getPositionX() - heroState_.hero->getPositionX());
        const bool dying = heroState_.heroAction == _HeroAction::DIE;
        bool taken = false;
        if (pickupsState_.magnetOn || skillsState_.sprinting) {
            if (dx >= -99 && dx <= 599 && !dying && !slot->getMoveOn()) {
                slot->setMoveOn(true);
                slot->setLocationState(heroState_.heroLane);
                slot->flyTo(eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 50),
                            COIN_FLIGHT);
            }
            if (dx <= 19 && !dying) {
                taken = true;
                slot->setMoveOn(false);
                slot->stopMoving();
            }
            if (dying) slot->stopMoving();
        } else {
            // Without magnet or sprint the pickup must be in the hero's lane, and the window is
            // uneven: from 29 behind him to 19 ahead.
            taken = slot->getLocationState() == heroState_.heroLane && dx >= -29 && dx <= 19 && !dying;
        }
        if (taken) {
            // Hidden before its effect starts, which frees the slot for setStageItem and keeps the
            // pickup from being taken twice.
            slot->setVisible(false);
            traceEvent("pickup", record->id);
            stageItemLogic(slot->getStageItemInfo());
        }
        if (slot->getPositionX() < 0) {
            slot->stopMoving();
            slot->setMoveOn(false);
            slot->setVisible(false);
            slot->setPosition(eng::Vec2(coreState_.winSize.width + coreState_.winSize.width / 3, heroState_.laneMidY));
        }
        slot->flightStep();
    }

    // Read afresh each frame so that the effects keep their place just before or behind the hero
    // when his own order changes.
    const int heroZ = heroState_.hero->getLocalZOrder();
    switch (record->id) {
        case HEAL_ITEM:
            if (pickupsState_.healEffect->isVisible()) {
                pickupsState_.healEffect->setPosition(heroState_.hero->getPosition());
                pickupsState_.healEffect->setLocalZOrder(heroZ + 1);
            }
            break;
        case ROAR_ITEM:
            if (pickupsState_.roarEffect->isVisible()) {
                pickupsState_.roarEffect->setPosition(heroState_.hero->getPosition());
                pickupsState_.roarEffect->setLocalZOrder(heroZ - 1);
                // The check comes before the count. With a duration of 300 the updates that find 0
                // to 299 go on, and the one that finds 300 parks the effect and takes back the
                // attack raised in stageItemLogic.
                if (pickupsState_.roarTimer >= durationFrames(record)) {
                    pickupsState_.roarTimer = 0;
                    parkActor(pickupsState_.roarEffect);
                    restoreAttack();
                }
                ++pickupsState_.roarTimer;
            }
            break;
        case STORM_ITEM:
            // Run once per storm slot: the bolts drift with three times the world's speed.
            for (eng::AnimatedSkeleton* bolt : pickupsState_.stormBolts) {
                if (bolt->isVisible()) bolt->setPositionX(bolt->getPositionX() - float(coreState_.runSpeed));
            }
            break;
        case MAGNET_ITEM:
            // Run once per magnet slot: the magnet's clock goes three times a frame.
            if (pickupsState_.magnetEffect->isVisible()) {
                pickupsState_.magnetEffect->setPosition(
                    eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 85));
                pickupsState_.magnetEffect->setLocalZOrder(heroZ + 1);
                // Because of the triple count, a duration of 5, or 300 counts, lasts about 100
                // frames.
                if (pickupsState_.magnetTimer >= durationFrames(record)) {
                    pickupsState_.magnetTimer = 0;
                    pickupsState_.magnetOn = false;
                    parkActor(pickupsState_.magnetEffect);
                }
                ++pickupsState_.magnetTimer;
            }
            break;
        default:
            break;
    }
}

// Starts what a taken pickup does. Ids 11 to 14 match no branch, so they disappear without sound
// or effect. Roar and magnet reset their timers here, so taking another one while the first still
// works starts the time again.
void GameBattleLayer::stageItemLogic(_StageItem* record) {
    if (!record) return;
    const int id = record->id;
    const int heroZ = heroState_.hero->getLocalZOrder();
    if (id >= 2 && id <= 5) {
        music()->playEngine(HEAL_SOUND);
        pickupsState_.healEffect->setVisible(true);
        pickupsState_.healEffect->startAnimation(HEAL_TRACK, "action1", false);
        pickupsState_.healEffect->setPosition(heroState_.hero->getPosition());
        pickupsState_.healEffect->setLocalZOrder(heroZ + 1);
        // Once the run is ending the sound and the effect still play, but no hit points are given.
        if (!endState_.runEnding) {
            // Healing stops at the roster's hit points, without the gems' bonus.
            healHero(1, float(CSingleton<CHeroInfo>::getInstance()->getHP(heroState_.heroId)));
        }
    } else if (id >= 6 && id <= 9) {
        music()->playEngine(ROAR_SOUND);
        pickupsState_.roarTimer = 0;
        // Twice the lane's scale and back.
        eng::TimedAction* pulse = pickupsState_.roarPulses[std::size_t(std::clamp(heroState_.heroLane, 0, 2))];
        // The pulse lasts 0.45 seconds and is one shared object. A second roar within that time
        // would find it still running, so it is stopped before it is run again.
        heroState_.hero->stopAction(pulse);
        heroState_.hero->runAction(pulse);
        pickupsState_.roarEffect->setVisible(true);
        pickupsState_.roarEffect->startAnimation(ROAR_TRACK, "action1", true);
        pickupsState_.roarEffect->setPosition(heroState_.hero->getPosition());
        pickupsState_.roarEffect->setLocalZOrder(heroZ - 1);
        raiseAttack(ROAR_BONUS);
    } else if (id == STORM_ITEM) {
        music()->playEngine(STORM_SOUND);
        // The bolts index BOLT_POSITIONS directly, so the pool may not hold more than its six
        // entries.
        for (std::size_t i = 0; i < pickupsState_.stormBolts.size(); ++i) {
            pickupsState_.stormBolts[i]->setVisible(true);
            pickupsState_.stormBolts[i]->startAnimation(STORM_TRACK, "action1", false);
            pickupsState_.stormBolts[i]->setPosition(eng::Vec2(BOLT_POSITIONS[i][0], BOLT_POSITIONS[i][1]));
        }
    } else if (id == MAGNET_ITEM) {
        music()->playEngine(MAGNET_SOUND);
        pickupsState_.magnetTimer = 0;
        pickupsState_.magnetOn = true;
        pickupsState_.magnetEffect->setVisible(true);
        pickupsState_.magnetEffect->setPosition(
            eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 85));
        pickupsState_.magnetEffect->setLocalZOrder(heroZ + 1);
    }
}

// ---- effects -------------------------------------------------------------------------

eng::AnimatedSkeleton* GameBattleLayer::getStarAction() {
    // Gives out a hidden star and starts it, leaving its position to the caller. With none free
    // the result is null and the coin is taken without a star. star_StateEvent parks it when the
    // animation ends, which makes it free again.
    eng::AnimatedSkeleton* star = pickupsState_.starEffects.firstIdle();
    if (!star) return nullptr;
    star->setVisible(true);
    star->startAnimation(0, "action1", false);
    return star;
}

eng::AnimatedSkeleton* GameBattleLayer::getBaoDianAction() {
    // The same loan as for the stars, except that this animation is called "animation"; the name
    // here and in baoDian_StateEvent must agree, or the bursts would never be parked.
    eng::AnimatedSkeleton* burst = pickupsState_.burstEffects.firstIdle();
    if (!burst) return nullptr;
    burst->setVisible(true);
    burst->startAnimation(0, "animation", false);
    return burst;
}

void GameBattleLayer::showBurst(float x, float y) {
    if (eng::AnimatedSkeleton* burst = getBaoDianAction()) burst->setPosition(eng::Vec2(x, y));
}

void GameBattleLayer::star_StateEvent(const AnimationNote& note) {
    if (note.is(AnimationEvent::END, "action1")) parkActor(note.source);
}

void GameBattleLayer::baoDian_StateEvent(const AnimationNote& note) {
    if (note.is(AnimationEvent::END, "animation")) parkActor(note.source);
}

void GameBattleLayer::stageItemEffect_StateEvent(const AnimationNote& note) {
    // A note without an entry gets track -1, which matches no effect. The track tells heal and
    // storm from the rest, as both play an animation of the same name.
    const int track = note.entry ? note.entry->getTrackIndex() : -1;
    if (note.is(AnimationEvent::END, "action1") && (track == HEAL_TRACK || track == STORM_TRACK)) {
        parkActor(note.source);
    }
    // Each bolt that strikes clears the field.
    if (note.kind == AnimationEvent::CUSTOM && track == STORM_TRACK && note.event && note.event->name == "action1")
        mapElementOver();
}

// ---- tests only -------------------------------------------------------------------------

void GameBattleLayer::setUpPickupsForTest(const RunSetup& setup) {
    // A value left out of the setup keeps what the state already holds.
    pickupsState_.coinMeter = setup.coinMeter.value_or(pickupsState_.coinMeter);
    pickupsState_.feverSteps = setup.feverSteps.value_or(pickupsState_.feverSteps);
    pickupsState_.magnetTimer = setup.magnetTimer.value_or(pickupsState_.magnetTimer);
    pickupsState_.feverOn = setup.feverOn.value_or(pickupsState_.feverOn);
}

// ---- coin meter and fever ----------------------------------------------------------------

void GameBattleLayer::feverUpdate() {
    // A full meter waits at 200 until there is no boss, the phase allows casts and the hero is
    // running. The test is for equality, so a locked meter cannot start a second fever.
    if (pickupsState_.coinMeter == METER_FULL && !bossState_.bossActive && runPhaseTakesCasts(phase_) &&
        heroState_.heroAction == _HeroAction::RUN) {
        // Leaving 200 first keeps this block from being entered again on the next frame.
        pickupsState_.coinMeter = METER_LOCKED;
        guardHero();
        // From its first flash the fever is the run's sprint: no cast may stop it.
        if (!pickupsState_.feverOn && setPhase(RunPhase::SPRINTING)) {
            // Set before the flash, so coins stop filling the meter at once, while speed and
            // sprint change only when the screen is white.
            pickupsState_.feverOn = true;
            traceEvent("fever", "on");
            startPattern(PatternSchedule::feverPattern());
            whiteFlash(&GameBattleLayer::_FeverSprintStart, nullptr);
        }
    }
    if (skillsState_.sprinting && pickupsState_.feverOn && skillsState_.sprintEffect &&
        skillsState_.sprintEffect->isVisible()) {
        skillsState_.sprintEffect->setPosition(
            eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 130));
    }
}

void GameBattleLayer::feverMapStep() {
    // Steps are counted only during a fever, as the first test cuts the second off. Steps 1 to 99
    // return, and the hundredth ends the fever. The sprint itself stays on until the flash is at
    // its whitest, which keeps guardHeld true meanwhile.
    if (!pickupsState_.feverOn || ++pickupsState_.feverSteps < FEVER_MAP_STEPS) return;
    pickupsState_.feverSteps = 0;
    pickupsState_.feverOn = false;
    traceEvent("fever", "off");
    whiteFlash(&GameBattleLayer::_FeverSprintEnd, &GameBattleLayer::_FeverEnded);
}

// Fades a white layer in, calls middle at full white after 0.7 seconds, fades out and calls after,
// if given, at 1.4 seconds. Changes made in middle are hidden by the white.
void GameBattleLayer::whiteFlash(void (GameBattleLayer::*middle)(), void (GameBattleLayer::*after)()) {
    // An earlier flash is removed with its actions, so its calls that have not yet come are
    // dropped.
    removeChildByTag(FLASH_TAG, true);
    eng::ColorLayer* flash =
        eng::ColorLayer::create(eng::Rgba{255, 255, 255, 0}, coreState_.winSize.width, coreState_.winSize.height);
    addChild(flash, FLASH_Z, FLASH_TAG);
    eng::TimedAction* middleCall = eng::CallBack::create([this, middle] { (this->*middle)(); });
    if (after) {
        flash->runAction(eng::Sequence::create(eng::FadeIn::create(FLASH_FADE), middleCall,
                                               eng::FadeOut::create(FLASH_FADE),
                                               eng::CallBack::create([this, after] { (this->*after)(); })));
    } else {
        flash->runAction(
            eng::Sequence::create(eng::FadeIn::create(FLASH_FADE), middleCall, eng::FadeOut::create(FLASH_FADE)));
    }
}

void GameBattleLayer::_FeverSprintStart() {
    // The goal reached during the flash: the world is slowing to its stop.
    if (phase_ != RunPhase::SPRINTING) return;
    music()->playEngine(SPRINT_SOUND);
    setRunSpeed(FEVER_SPEED);
    showSprint();
    setHeroAction(_HeroAction::SPRINT);
}

void GameBattleLayer::_FeverSprintEnd() {
    // Guard and sprint end in any phase. Speed and running are given back only if the phase may
    // return to running, so a run already coming to its stop is not set going again.
    endGuard();
    hideSprint();
    if (!setPhase(RunPhase::RUNNING)) return;
    resumeRunSpeed();
    setHeroAction(_HeroAction::RUN);
}

void GameBattleLayer::_FeverEnded() {
    // The field is cleared after the fade-out, 0.7 seconds after the sprint ended.
    mapElementOver();
}

void GameBattleLayer::coinMeterTick() {
    // Counts only while the meter is locked; a meter of 200 or less is left alone for takeCoin and
    // feverUpdate.
    if (pickupsState_.coinMeter > METER_FULL && ++pickupsState_.coinMeter >= METER_UNLOCKED)
        pickupsState_.coinMeter = 0;
}
