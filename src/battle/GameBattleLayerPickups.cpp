// Coins, the special pickups (heal, roar, lightning storm, magnet and one
// without effect), the small pooled effects shown on hits and pickups, and the
// coin meter with the fever it starts.
#include <algorithm>

#include "app/CSingleton.h"
#include "battle/BattleAnimations.h"
#include "battle/BattleConstants.h"
#include "battle/BattleLanes.h"
#include "battle/GameBattleLayer.h"
#include "battle/PatternSchedule.h"
#include "battle/StageItemSkeleton.h"
#include "data/CHeroInfo.h"
#include "data/CMusicInfo.h"
#include "data/CSkillInfo.h"
#include "data/StageItemInfo.h"
#include "data/TableRecords.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/AnimatedSkeleton.h"

using namespace battle;

namespace {

constexpr int METER_FULL = 200, METER_LOCKED = 201, METER_UNLOCKED = 220;
constexpr int FEVER_SPEED = 40;
constexpr float FLASH_FADE = 0.7f;
constexpr int FRAMES_PER_SECOND_OF_DURATION = 60;
constexpr int ROAR_BONUS = 99;
constexpr float COIN_FLIGHT = 0.3f;

// Where the six bolts of the storm strike.
constexpr float BOLT_POSITIONS[6][2] = {{259, 309}, {518, 292}, {754, 274}, {347, 91}, {568, 55}, {826, 114}};

CMusicInfo* music() {
    return CSingleton<CMusicInfo>::getInstance();
}

int durationFrames(const _StageItem* record) {
    const _SkillInfo* skill = record ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(record->skill) : nullptr;
    return skill ? skill->duration * FRAMES_PER_SECOND_OF_DURATION : 0;
}

}   // namespace

// ---- set-up ---------------------------------------------------------------------

void GameBattleLayer::initEffect() {
    const int heroZ = hero->getLocalZOrder();
    auto effect = [this](const char* folder, const char* atlas, float timeScale, float scale, int z) {
        eng::AnimatedSkeleton* animation = createEffectAnimation(folder, atlas);
        animation->setTimeScale(timeScale);
        animation->setScale(scale);
        animation->setPosition(eng::Vec2(float(parkX), 0));
        animation->setVisible(false);
        addChild(animation, z);
        return animation;
    };
    for (eng::AnimatedSkeleton*& star : starEffects) {
        star = effect("MapElement/jinbixingxing", "xingxing.atlas", 1, 0.7f, EFFECT_Z);
        listen(star, &GameBattleLayer::star_StateEvent);
    }
    for (eng::AnimatedSkeleton*& burst : burstEffects) {
        burst = effect("MapElement/baodian", "shoujibaodian.atlas", 0.6f, 1, EFFECT_Z);
        listen(burst, &GameBattleLayer::baoDian_StateEvent);
    }
    healEffect = effect("MapElement/huifu", "huifu.atlas", 1, 1, heroZ + 1);
    listen(healEffect, &GameBattleLayer::stageItemEffect_StateEvent);
    roarEffect = effect("MapElement/kuanghou", "kuangyenuhou.atlas", 1, 1, heroZ - 1);
    for (eng::AnimatedSkeleton*& bolt : stormBolts) {
        bolt = effect("MapElement/shandian", "shandian.atlas", 0.5f, 1.4f, EFFECT_Z);
        listen(bolt, &GameBattleLayer::stageItemEffect_StateEvent);
    }
    magnetEffect = effect("MapElement/xijinbi", "xijintexiao.atlas", 1, 1, heroZ + 1);
    magnetEffect->startAnimation(MAGNET_TRACK, "action1", true);
    for (int lane = 0; lane < 3; ++lane) {
        const float scale = BattleLanes::heroScale(lane);
        roarPulses_[std::size_t(lane)] = eng::Sequence::create(eng::ScaleTo::create(0.15f, -scale * 2, scale * 2),
                                                               eng::ScaleTo::create(0.3f, -scale, scale));
        roarPulses_[std::size_t(lane)]->retain();
    }
}

void GameBattleLayer::initStageItem() {
    auto make = [this](_StageItem* record, float scale, float timeScale) {
        StageItemSkeleton* item = StageItemSkeleton::createStageItem(record);
        item->setScale(scale);
        if (item->getSkeleton()) item->getSkeleton()->setTimeScale(timeScale);
        item->setPosition(eng::Vec2(2 * winSize.width, 0));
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
                for (StageItemSkeleton*& coin : coins) coin = make(record, 0.8f, 1);
                break;
            case HEAL_ITEM:
                healPickup = make(record, 1.1f, 0.8f);
                break;
            case ROAR_ITEM:
                roarPickup = make(record, 1.1f, 0.8f);
                break;
            case STORM_ITEM:
                for (StageItemSkeleton*& slot : stormPickups) slot = make(record, 1.1f, 0.8f);
                break;
            case EMPTY_ITEM:
                emptyPickup = make(record, 1.1f, 1);
                break;
            case MAGNET_ITEM:
                for (StageItemSkeleton*& slot : magnetPickups) slot = make(record, 1.1f, 1);
                break;
            default:
                break;
        }
    }
    if (!records.empty() && records[0]) {
        for (StageItemSkeleton*& coin : chestCoins) {
            coin = make(records[0], 0.8f, 1);
            coin->setLocalZOrder(EFFECT_Z);
        }
    }
}

// ---- placing ----------------------------------------------------------------------

void GameBattleLayer::setStageItem(int pickupId, int lane) {
    if (!StageItemInfo::getInstance()->getStageItemInfoById(pickupId)) return;
    StageItemSkeleton* slot = nullptr;
    if (pickupId >= 2 && pickupId <= 5) {
        slot = healPickup;
    } else if (pickupId >= 6 && pickupId <= 9) {
        slot = roarPickup;
    } else if (pickupId == STORM_ITEM) {
        slot = stormPickups.firstIdle();
    } else if (pickupId >= 11 && pickupId <= 14) {
        slot = emptyPickup;
    } else if (pickupId == MAGNET_ITEM) {
        slot = magnetPickups.firstIdle();
    }
    if (!slot || slot->isVisible()) return;
    slot->setVisible(true);
    slot->setLocationState(lane);
    slot->setPosition(eng::Vec2(winSize.width + winSize.width / 3, float(getElementY(lane))));
}

// ---- coins -------------------------------------------------------------------------

void GameBattleLayer::coinUpdate(StageItemSkeleton* coin) {
    coin->setPositionX(coin->getPositionX() - float(runSpeed));
    const int dx = int(coin->getPositionX() - hero->getPositionX());
    const bool dying = heroAction == _HeroAction::DIE;
    if (magnetOn || sprinting) {
        if (dx >= -99 && dx <= 599 && !dying && !coin->getMoveOn()) {
            coin->setMoveOn(true);
            coin->setLocationState(heroLane);
            coin->flyTo(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 50), COIN_FLIGHT);
        }
        if (dx <= 9 && !dying) {
            takeCoin();
            coin->setVisible(false);
            coin->setMoveOn(false);
            coin->stopMoving();
            if (eng::AnimatedSkeleton* star = getStarAction()) star->setPosition(hero->getPosition());
        }
        if (dying) coin->stopMoving();
    } else if (coin->getLocationState() == heroLane && dx >= -29 && dx <= 29 && !dying) {
        takeCoin();
        coin->setVisible(false);
        coin->stopMoving();
        if (eng::AnimatedSkeleton* star = getStarAction()) star->setPosition(coin->getPosition());
    }
    if (coin->getPositionX() < 0) {
        coin->stopMoving();
        coin->setMoveOn(false);
        coin->setVisible(false);
        coin->setPosition(eng::Vec2(winSize.width + winSize.width / 3, laneMidY));
    }
    coin->flightStep();
}

void GameBattleLayer::takeCoin() {
    music()->playEngine(COIN_SOUND);
    if (!feverOn) {
        ++coinCount;
        if (coinMeter <= METER_FULL - 1) ++coinMeter;
    }
    score += 0.5f;
}

// ---- special pickups ------------------------------------------------------------------

void GameBattleLayer::stageItemUpdate(StageItemSkeleton* slot) {
    if (!slot) return;
    const _StageItem* record = slot->getStageItemInfo();
    if (slot->isVisible()) {
        slot->setPositionX(slot->getPositionX() - float(runSpeed));
        const int dx = int(slot->getPositionX() - hero->getPositionX());
        const bool dying = heroAction == _HeroAction::DIE;
        bool taken = false;
        if (magnetOn || sprinting) {
            if (dx >= -99 && dx <= 599 && !dying && !slot->getMoveOn()) {
                slot->setMoveOn(true);
                slot->setLocationState(heroLane);
                slot->flyTo(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 50), COIN_FLIGHT);
            }
            if (dx <= 19 && !dying) {
                taken = true;
                slot->setMoveOn(false);
                slot->stopMoving();
            }
            if (dying) slot->stopMoving();
        } else {
            taken = slot->getLocationState() == heroLane && dx >= -29 && dx <= 19 && !dying;
        }
        if (taken) {
            slot->setVisible(false);
            traceEvent("pickup", record->id);
            stageItemLogic(slot->getStageItemInfo());
        }
        if (slot->getPositionX() < 0) {
            slot->stopMoving();
            slot->setMoveOn(false);
            slot->setVisible(false);
            slot->setPosition(eng::Vec2(winSize.width + winSize.width / 3, laneMidY));
        }
        slot->flightStep();
    }

    const int heroZ = hero->getLocalZOrder();
    switch (record->id) {
        case HEAL_ITEM:
            if (healEffect->isVisible()) {
                healEffect->setPosition(hero->getPosition());
                healEffect->setLocalZOrder(heroZ + 1);
            }
            break;
        case ROAR_ITEM:
            if (roarEffect->isVisible()) {
                roarEffect->setPosition(hero->getPosition());
                roarEffect->setLocalZOrder(heroZ - 1);
                if (roarTimer >= durationFrames(record)) {
                    roarTimer = 0;
                    parkActor(roarEffect);
                    heroAtk = startAtk_;
                    heroSkillAtk = startSkillAtk_;
                }
                ++roarTimer;
            }
            break;
        case STORM_ITEM:
            // Run once per storm slot: the bolts drift with three times the world's speed.
            for (eng::AnimatedSkeleton* bolt : stormBolts) {
                if (bolt->isVisible()) bolt->setPositionX(bolt->getPositionX() - float(runSpeed));
            }
            break;
        case MAGNET_ITEM:
            // Run once per magnet slot: the magnet's clock goes three times a frame.
            if (magnetEffect->isVisible()) {
                magnetEffect->setPosition(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 85));
                magnetEffect->setLocalZOrder(heroZ + 1);
                if (magnetTimer >= durationFrames(record)) {
                    magnetTimer = 0;
                    magnetOn = false;
                    parkActor(magnetEffect);
                }
                ++magnetTimer;
            }
            break;
        default:
            break;
    }
}

void GameBattleLayer::stageItemLogic(_StageItem* record) {
    if (!record) return;
    const int id = record->id;
    const int heroZ = hero->getLocalZOrder();
    if (id >= 2 && id <= 5) {
        music()->playEngine(HEAL_SOUND);
        healEffect->setVisible(true);
        healEffect->startAnimation(HEAL_TRACK, "action1", false);
        healEffect->setPosition(hero->getPosition());
        healEffect->setLocalZOrder(heroZ + 1);
        if (!runEnding) {
            // Healing stops at the roster's hit points, without the gems' bonus.
            const float cap = float(CSingleton<CHeroInfo>::getInstance()->getHP(heroId));
            heroHp += 1;
            if (heroHp > cap) heroHp = cap;
        }
    } else if (id >= 6 && id <= 9) {
        music()->playEngine(ROAR_SOUND);
        roarTimer = 0;
        // Twice the lane's scale and back.
        eng::TimedAction* pulse = roarPulses_[std::size_t(std::clamp(heroLane, 0, 2))];
        hero->stopAction(pulse);
        hero->runAction(pulse);
        roarEffect->setVisible(true);
        roarEffect->startAnimation(ROAR_TRACK, "action1", true);
        roarEffect->setPosition(hero->getPosition());
        roarEffect->setLocalZOrder(heroZ - 1);
        heroAtk += ROAR_BONUS;
        heroSkillAtk += ROAR_BONUS;
    } else if (id == STORM_ITEM) {
        music()->playEngine(STORM_SOUND);
        for (std::size_t i = 0; i < stormBolts.size(); ++i) {
            stormBolts[i]->setVisible(true);
            stormBolts[i]->startAnimation(STORM_TRACK, "action1", false);
            stormBolts[i]->setPosition(eng::Vec2(BOLT_POSITIONS[i][0], BOLT_POSITIONS[i][1]));
        }
    } else if (id == MAGNET_ITEM) {
        music()->playEngine(MAGNET_SOUND);
        magnetTimer = 0;
        magnetOn = true;
        magnetEffect->setVisible(true);
        magnetEffect->setPosition(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 85));
        magnetEffect->setLocalZOrder(heroZ + 1);
    }
}

// ---- effects -------------------------------------------------------------------------

eng::AnimatedSkeleton* GameBattleLayer::getStarAction() {
    eng::AnimatedSkeleton* star = starEffects.firstIdle();
    if (!star) return nullptr;
    star->setVisible(true);
    star->startAnimation(0, "action1", false);
    return star;
}

eng::AnimatedSkeleton* GameBattleLayer::getBaoDianAction() {
    eng::AnimatedSkeleton* burst = burstEffects.firstIdle();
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
    const int track = note.entry ? note.entry->getTrackIndex() : -1;
    if (note.is(AnimationEvent::END, "action1") && (track == HEAL_TRACK || track == STORM_TRACK)) {
        parkActor(note.source);
    }
    // Each bolt that strikes clears the field.
    if (note.kind == AnimationEvent::CUSTOM && track == STORM_TRACK && note.event && note.event->name == "action1")
        mapElementOver();
}

// ---- coin meter and fever ----------------------------------------------------------------

void GameBattleLayer::feverUpdate() {
    if (coinMeter == METER_FULL && !bossActive && runPhaseTakesCasts(phase_) && heroAction == _HeroAction::RUN) {
        coinMeter = METER_LOCKED;
        effectTimer = 0;
        heroGuarded = true;
        // From its first flash the fever is the run's sprint: no cast may stop it.
        if (!feverOn && setPhase(RunPhase::SPRINTING)) {
            feverOn = true;
            traceEvent("fever", "on");
            patternStep = 0;
            patternId = PatternSchedule::feverPattern();
            whiteFlash(&GameBattleLayer::_FeverSprintStart, nullptr);
        }
    }
    if (sprinting && feverOn && sprintEffect && sprintEffect->isVisible()) {
        sprintEffect->setPosition(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 130));
    }
}

void GameBattleLayer::whiteFlash(void (GameBattleLayer::*middle)(), void (GameBattleLayer::*after)()) {
    removeChildByTag(FLASH_TAG, true);
    eng::ColorLayer* flash = eng::ColorLayer::create(eng::Rgba{255, 255, 255, 0}, winSize.width, winSize.height);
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
    runSpeed = FEVER_SPEED;
    sprinting = true;
    if (sprintEffect) {
        sprintEffect->setVisible(true);
        sprintEffect->setPosition(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 130));
        sprintEffect->setLocalZOrder(hero->getLocalZOrder() + 1);
    }
    setHeroAction(_HeroAction::SPRINT);
}

void GameBattleLayer::_FeverSprintEnd() {
    effectTimer = 0;
    heroGuarded = hitBlink = sprinting = false;
    parkActor(sprintEffect);
    if (!setPhase(RunPhase::RUNNING)) return;
    runSpeed = baseSpeed;
    setHeroAction(_HeroAction::RUN);
}

void GameBattleLayer::_FeverEnded() {
    mapElementOver();
}

void GameBattleLayer::coinMeterTick() {
    if (coinMeter > METER_FULL && ++coinMeter >= METER_UNLOCKED) coinMeter = 0;
}
