// The hero's skill and its button, the item skills chosen before the run
// (sprint, shield, last stand, rebirth) and the assist hero. A skill stops the
// world while its caster's body animation plays; its hits are the foes' concern.
#include <string>

#include "app/CSingleton.h"
#include "battle/ActorPool.h"
#include "battle/BattleAnimations.h"
#include "battle/BattleConstants.h"
#include "battle/BattleLanes.h"
#include "battle/BattleSkillButton.h"
#include "battle/GameBattleLayer.h"
#include "battle/KeptActions.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CMusicInfo.h"
#include "data/CSkillInfo.h"
#include "data/FixedIds.h"
#include "data/HeroSkeleton.h"
#include "data/TableRecords.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "misc/PromptBox.h"

using namespace battle;

namespace {

// The kept actions of the casts.
constexpr std::size_t SWORD_END = 0, EXTRAS = 1, HOLY_END = 2, ASSIST_HOLY_END = 3, ASSIST_SWORD_END = 4,
                      ASSIST_RUN_OFF = 5, ASSIST_WHIRL_OFF = 6;

constexpr const char* SKILL_FOLDERS[] = {"jiansheng", "anyingcike", "shengqishi", "bingnv", "baihu"};
constexpr int HERO_SWORD = 0, HERO_SWEEP = 1, HERO_HOLY = 2, HERO_ICE = 3, HERO_TIGER = 4;
constexpr int ITEM_SKILL = 2;
constexpr int SPRINT_EFFECT = 1, SHIELD_EFFECT = 2, SECOND_LIFE_EFFECT = 3;
constexpr int LAST_STAND_FIRST_ID = 8, LAST_STAND_LAST_ID = 11;
constexpr int ENERGY_AFTER_CAST = 34, ENERGY_PER_SECOND = 4;
constexpr int ITEM_SPRINT_SPEED = 40;
constexpr float FRAMES_PER_DURATION_SECOND = 60;   // item durations count hero frames, 60 to the second
constexpr float SKILL_SCALE = 1.5f, WIDE_SKILL_SCALE = 2;
constexpr float EXTRA_GAP = 0.15f;
constexpr int MAIN_TRACK_WIDE = 4, FIRST_EXTRA_TRACK = 5, LAST_EXTRA_TRACK = 8;
constexpr float ASSIST_SCALE = 0.85f, ASSIST_JUMP_HEIGHT = 120, ASSIST_JUMP_TIME = 0.6f;
constexpr int ASSIST_GUIDE_STEP = 26, SKILL_GUIDE_STEP_STAGE_1 = 25, SKILL_GUIDE_STEP_STAGE_0 = 11;
constexpr const char* NO_CARD_PROMPT = "援助卡数量不足，请至成就商城兑换！";
constexpr int SPRINT_GUIDE_STEP = 8, SPRINT_GUIDE_PATTERN = 20;

CMusicInfo* music() {
    return CSingleton<CMusicInfo>::getInstance();
}

// Where the flash of a skill shows, from its caster.
eng::Vec2 flashOffset(int caster) {
    switch (caster) {
        case HERO_SWORD:
            return {90, 180};
        case HERO_SWEEP:
            return {80, 90};
        case HERO_HOLY:
            return {80, 120};
        default:
            return {80, 150};
    }
}

bool castsWide(int caster) {
    return caster == HERO_ICE || caster == HERO_TIGER;
}

eng::AnimatedSkeleton* createEffect(const char* folder, const char* atlas, eng::Node* parent, int z) {
    eng::AnimatedSkeleton* effect = createEffectAnimation(folder, atlas);
    parkActor(effect);
    parent->addChild(effect, z);
    return effect;
}

}   // namespace

// ---- set-up -------------------------------------------------------------------------------

eng::AnimatedSkeleton* GameBattleLayer::initHeroSkill(int id) {
    if (id < 0 || id >= int(std::size(SKILL_FOLDERS))) return nullptr;
    const std::string folder = std::string("MapElement/") + SKILL_FOLDERS[id] + "/Atk2/";
    return eng::AnimatedSkeleton::createWithFile(folder + "skeleton.json", folder + "Atk2.atlas");
}

void GameBattleLayer::initSkills() {
    const int heroZ = hero ? hero->getLocalZOrder() : BattleLanes::heroZOrder(1);
    heroSkill = initHeroSkill(heroId);
    if (heroSkill) {
        parkActor(heroSkill);
        listen(heroSkill, &GameBattleLayer::heroSkill_StateEvent);
        addChild(heroSkill, EFFECT_Z);
    }
    if (castsWide(heroId)) {
        for (eng::AnimatedSkeleton*& extra : heroSkillExtras) {
            extra = initHeroSkill(heroId);
            parkActor(extra);
            listen(extra, &GameBattleLayer::heroSkill_StateEvent);
            addChild(extra, EFFECT_Z);
        }
    }

    const int assist = CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroId);
    if (assist != -1 && CSingleton<CItemInfo>::getInstance()->getItemCount(ASSIST_CARD) > 0) {
        helpHero = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(assist);
        if (helpHero && helpHero != hero) {
            if (helpHero->getParent()) helpHero->removeFromParentAndCleanup(true);
            listen(helpHero, &GameBattleLayer::helpHero_StateEvent);
            helpHero->setTimeScale(1);
            helpHero->setPosition(eng::Vec2(0, laneMidY));
            helpHero->setScale(-ASSIST_SCALE, ASSIST_SCALE);
            helpHero->setVisible(false);
            addChild(helpHero, heroZ);
            helpHeroSkill = initHeroSkill(assist);
            if (helpHeroSkill) {
                parkActor(helpHeroSkill);
                listen(helpHeroSkill, &GameBattleLayer::heroSkill_StateEvent);
                addChild(helpHeroSkill, EFFECT_Z);
            }
            if (castsWide(assist)) {
                for (eng::AnimatedSkeleton*& extra : helpHeroSkillExtras) {
                    extra = initHeroSkill(assist);
                    parkActor(extra);
                    listen(extra, &GameBattleLayer::helpHeroSkill_StateEvent);
                    addChild(extra, EFFECT_Z);
                }
            }
        } else {
            helpHero = nullptr;
        }
    }

    flashEffect = createEffect("MapElement/shanguang", "shanguang.atlas", this, EFFECT_Z);
    flashEffect->setTimeScale(0.3f);
    listen(flashEffect, &GameBattleLayer::shanGuang_StateEvent);
    sprintEffect = createEffect("MapElement/chongci", "rongyaochongfengchongci.atlas", this, heroZ + 1);
    sprintEffect->startAnimation(0, "action1", true);
    sprintEffect->setTimeScale(0.7f);
    rebirthEffect = createEffect("MapElement/wangzhefusheng", "wangzhefusheng.atlas", this, heroZ + 1);
    listen(rebirthEffect, &GameBattleLayer::shanGuang_StateEvent);   // parked after its action1, as the flash

    // The timing of the casts, made once (see KeptActions.h).
    const _SkillInfo* skill =
        heroInfo ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(heroInfo->skillId) : nullptr;
    auto after = [](float seconds, std::function<void()> then) {
        return keepAction(eng::Sequence::create(eng::Delay::create(seconds), eng::CallBack::create(std::move(then))));
    };
    skillActions_[SWORD_END] = after(skill ? float(skill->duration) : 0, [this] { _HeroSkillEnd(); });
    skillActions_[EXTRAS] = keepAction(eng::Repeat::create(
        eng::Sequence::create(eng::Delay::create(EXTRA_GAP), eng::CallBack::create([this] { _LaunchSkillExtra(); })),
        unsigned(heroSkillExtras.size())));
    skillActions_[HOLY_END] = after(1, [this] { _HolySkillEnd(false); });
    skillActions_[ASSIST_HOLY_END] = after(1, [this] { _HolySkillEnd(true); });
    skillActions_[ASSIST_SWORD_END] = after(1, [this] { _AssistSkillEnd(); });
    skillActions_[ASSIST_RUN_OFF] = keepAction(eng::MoveBy::create(1, eng::Vec2(700, 0)));
    skillActions_[ASSIST_WHIRL_OFF] = keepAction(eng::MoveBy::create(1, eng::Vec2(700, 0)));
}

void GameBattleLayer::initHeroAtk1() {
    const int z = (hero ? hero->getLocalZOrder() : BattleLanes::heroZOrder(1)) + 1;
    if (heroId == HERO_ICE) {
        for (eng::Sprite*& shot : iceShots) {
            shot = eng::Sprite::create("MapElement/bingnv/Atk1.png");
            if (!shot) shot = eng::Sprite::create();
            shot->setScaleX(-1);
            shot->setPosition(eng::Vec2(float(parkX), 0));
            addChild(shot, z);
        }
    } else if (heroId == HERO_TIGER) {
        for (eng::AnimatedSkeleton*& shot : tigerShots) {
            shot = eng::AnimatedSkeleton::createWithFile("MapElement/baihu/Atk1/skeleton.json",
                                                         "MapElement/baihu/Atk1/Atk1.atlas");
            shot->setScale(-1.3f, 1.3f);
            shot->setPosition(eng::Vec2(float(parkX), 0));
            addChild(shot, z);
        }
    }
}

eng::Node* GameBattleLayer::projectile(int index) const {
    if (index < 0 || index >= 4) return nullptr;
    if (heroId == HERO_ICE) return iceShots[std::size_t(index)];
    if (heroId == HERO_TIGER) return tigerShots[std::size_t(index)];
    return nullptr;
}

void GameBattleLayer::initUseItemSkill() {
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    const std::vector<_SkillInfo*> records = skills->getSkillInfo();
    for (std::size_t i = 0; i < records.size(); ++i) {
        _SkillInfo* record = records[i];
        if (!record || record->category != ITEM_SKILL || !skills->getUseSkill(int(i))) continue;
        skills->setUseSkill(int(i), false);
        switch (record->effect) {
            case SPRINT_EFFECT:
                sprintItemOn = true;
                sprintItem = record;
                break;
            case SHIELD_EFFECT:
                shieldItemOn = true;
                shieldItem = record;
                break;
            case SECOND_LIFE_EFFECT:
                if (record->id >= LAST_STAND_FIRST_ID && record->id <= LAST_STAND_LAST_ID) {
                    lastStandItemOn = true;
                    lastStandItem = record;
                } else {
                    rebirthItemOn = true;
                    rebirthItem = record;
                }
                break;
            default:
                break;
        }
    }
    const int heroZ = hero ? hero->getLocalZOrder() : BattleLanes::heroZOrder(1);
    if (shieldItemOn) {
        shieldEffect = createEffect("MapElement/hudun", "shengguanghudun.atlas", this, heroZ + 1);
        shieldEffect->startAnimation(0, "action1", true);
        shieldEffect->setTimeScale(0.8f);
    }
    if (rebirthItemOn) {
        rebirthSprintEffect = createEffect("MapElement/wangzhechongci", "wangzhefushengchongci.atlas", this, heroZ + 1);
        rebirthSprintEffect->startAnimation(0, "action1", true);
        rebirthSprintEffect->setTimeScale(0.7f);
    }
}

// ---- the skill button and its energy ---------------------------------------------------------

void GameBattleLayer::initSkillButton(const eng::Vec2& position) {
    skillButton = BattleSkillButton::createSkillButton(heroInfo);
    if (!skillButton) return;
    skillButton->setPosition(position);
    skillButton->setScale(0.7f);
    addChild(skillButton, HUD_BUTTON_Z);
    skillButton->showEnergy(skillEnergy);
}

void GameBattleLayer::skillEnergyTick() {
    if (skillEnergy < BattleSkillButton::FULL_ENERGY) {
        skillEnergy += ENERGY_PER_SECOND;
        if (skillEnergy > BattleSkillButton::FULL_ENERGY) skillEnergy = BattleSkillButton::FULL_ENERGY;
        if (skillButton) skillButton->showEnergy(skillEnergy);
    }
}

// ---- the hero's skill ---------------------------------------------------------------------

void GameBattleLayer::onSkillClickCallBack(eng::Ref*, WidgetTouch) {
    if (!runPhaseTakesCasts(phase_)) return;
    if (heroAction != _HeroAction::RUN && heroAction != _HeroAction::ATTACK) return;
    if (guideMode != 0) {
        const int step = guideStep();
        switch (stageId()) {
            case 0:
                if (guideMode != 2 || step < SKILL_GUIDE_STEP_STAGE_0) return;
                if (step == SKILL_GUIDE_STEP_STAGE_0 && paused) completeGuideStep(step + 1);
                break;
            case 1:
                if (guideMode != 2 || step < SKILL_GUIDE_STEP_STAGE_1) return;
                if (step == SKILL_GUIDE_STEP_STAGE_1 && paused) completeGuideStep(step + 1);
                break;
            case 2:
                if (guideMode != 2) return;
                break;
            default:
                return;
        }
    }
    if (skillEnergy != BattleSkillButton::FULL_ENERGY || summonActive) return;
    if (!setPhase(RunPhase::CASTING)) return;
    skillActive = true;
    setHeroAction(_HeroAction::SKILL);
    runSpeed = 0;
    if (heroId == HERO_SWORD) heroGuarded = true;
    skillEnergy = ENERGY_AFTER_CAST;
    if (skillButton) skillButton->showEnergy(skillEnergy);
    traceEvent("skill", heroId);
}

void GameBattleLayer::heroCastEvent(const eng::SkeletonEvent& event) {
    if (event.name == "shan") {
        showSkillFlash(heroId, hero);
    } else if (event.name == "Atk2") {
        setHeroSound(_HeroAction::SKILL);
        castSkill(heroId, false);
    }
}

void GameBattleLayer::showSkillFlash(int caster, const eng::Node* at) {
    if (flashEffect) {
        const eng::Vec2 offset = flashOffset(caster);
        flashEffect->setVisible(true);
        flashEffect->setPosition(eng::Vec2(at->getPositionX() + offset.x, at->getPositionY() + offset.y));
        flashEffect->startAnimation(0, "action1", false);
    }
    if (dimLayer) dimLayer->setVisible(true);
}

void GameBattleLayer::castSkill(int caster, bool assist) {
    eng::AnimatedSkeleton* main = assist ? helpHeroSkill : heroSkill;
    const eng::Node* from = assist ? static_cast<eng::Node*>(helpHero) : hero;
    if (!main || !from) return;
    const float x = from->getPositionX(), y = from->getPositionY();
    const int z = hero->getLocalZOrder() + 1;
    main->setVisible(true);
    main->setScale(SKILL_SCALE);
    switch (caster) {
        case HERO_SWORD:
            skillHitting = true;
            main->setPosition(eng::Vec2(x, y));
            main->startAnimation(0, "Atk2", true);
            if (assist) {
                // The whirl goes off with the assist hero; the world waits a second.
                restartAction(helpHero, skillActions_[ASSIST_RUN_OFF]);
                restartAction(main, skillActions_[ASSIST_WHIRL_OFF]);
                restartAction(this, skillActions_[ASSIST_SWORD_END]);
            } else {
                effectTimer = 0;
                restartAction(this, skillActions_[SWORD_END]);
            }
            break;
        case HERO_SWEEP:
            skillLane = heroLane;
            main->setLocalZOrder(z);
            main->setPosition(eng::Vec2(x, y));
            main->startAnimation(1, "Atk2", true);
            main->runAction(eng::Sequence::create(eng::MoveTo::create(1, eng::Vec2(winSize.width + 150, y)),
                                                  eng::CallBack::create([this, assist, main] {
                                                      if (assist) {
                                                          summonActive = false;
                                                      } else {
                                                          skillActive = false;
                                                      }
                                                      parkActor(main);
                                                  })));
            break;
        case HERO_HOLY:
            skillHitting = true;
            main->setLocalZOrder(z);
            main->setPosition(eng::Vec2(x + 50, y));
            main->startAnimation(2, "Atk2", false);
            restartAction(this, skillActions_[assist ? ASSIST_HOLY_END : HOLY_END]);
            break;
        case HERO_ICE:
        case HERO_TIGER:
            extraSkillIndex = 0;
            skillHitting = true;
            main->setScale(WIDE_SKILL_SCALE);
            main->setLocalZOrder(z);
            main->setPosition(eng::Vec2(x + (assist ? 100 : 200), y));
            main->startAnimation(MAIN_TRACK_WIDE, "Atk2", false);
            extraCaster_ = assist;
            restartAction(this, skillActions_[EXTRAS]);
            break;
        default:
            break;
    }
}

void GameBattleLayer::_LaunchSkillExtra() {
    const std::array<eng::AnimatedSkeleton*, 4>& extras = extraCaster_ ? helpHeroSkillExtras : heroSkillExtras;
    if (extraSkillIndex >= int(extras.size())) return;
    eng::AnimatedSkeleton* extra = extras[std::size_t(extraSkillIndex)];
    if (extra) {
        const float x = extraCaster_ ? helpHero->getPositionX() + 200 : heroX + 300;
        const float y = (extraCaster_ ? static_cast<eng::Node*>(helpHero) : hero)->getPositionY();
        extra->setLocalZOrder(hero->getLocalZOrder() + 1);
        extra->setVisible(true);
        extra->setScale(WIDE_SKILL_SCALE);
        extra->setPosition(eng::Vec2(x + 100 * float(extraSkillIndex), y));
        extra->startAnimation(FIRST_EXTRA_TRACK + extraSkillIndex, "Atk2", false);
    }
    ++extraSkillIndex;
}

void GameBattleLayer::_HolySkillEnd(bool assist) {
    if (assist) {
        summonActive = false;
    } else {
        skillActive = false;
    }
    skillHitting = false;
    parkActor(assist ? helpHeroSkill : heroSkill);
}

void GameBattleLayer::_HeroSkillEnd() {
    effectTimer = 0;
    skillActive = skillHitting = hitBlink = false;
    // A shield, a sprint or the fever guards the hero on after the whirl.
    heroGuarded = guardHeld();
    hero->setVisible(true);
    if (heroSkill) heroSkill->startAnimation(0, "action2", false);
}

void GameBattleLayer::heroCastEnd() {
    setMapElementInjure();
    // A cast cut short by the hero's fall gives the world nothing back.
    if (!setPhase(RunPhase::RUNNING)) return;
    runSpeed = baseSpeed;
    heroAction = _HeroAction::RUN;
    // The whirl stands in for the sword master until the skill ends.
    if (heroId == HERO_SWORD) hero->setVisible(false);
}

void GameBattleLayer::heroSkillUpdate() {
    if (heroId == HERO_SWORD && skillActive && heroSkill && heroSkill->isVisible()) {
        heroSkill->setPosition(hero->getPosition());
    }
}

void GameBattleLayer::heroSkill_StateEvent(const AnimationNote& note) {
    if (note.is(AnimationEvent::END, "action2")) {
        parkActor(note.source);
        return;
    }
    if (!note.is(AnimationEvent::END, "Atk2") || !note.entry) return;
    const int track = note.entry->getTrackIndex();
    if (track == MAIN_TRACK_WIDE) {
        parkActor(note.source);
    } else if (track >= FIRST_EXTRA_TRACK && track <= LAST_EXTRA_TRACK) {
        parkActor(note.source);
        if (track == LAST_EXTRA_TRACK) skillActive = skillHitting = false;
    }
}

void GameBattleLayer::helpHeroSkill_StateEvent(const AnimationNote& note) {
    if (!note.is(AnimationEvent::END, "Atk2") || !note.entry) return;
    const int track = note.entry->getTrackIndex();
    if (track < FIRST_EXTRA_TRACK || track > LAST_EXTRA_TRACK) return;
    parkActor(note.source);
    if (track == LAST_EXTRA_TRACK) summonActive = skillHitting = false;
}

void GameBattleLayer::shanGuang_StateEvent(const AnimationNote& note) {
    if (!note.is(AnimationEvent::END, "action1")) return;
    parkActor(note.source);
    if (note.source == flashEffect && dimLayer) dimLayer->setVisible(false);
}

// ---- the assist hero ------------------------------------------------------------------------

void GameBattleLayer::onSummonClickCallBack(eng::Ref*, WidgetTouch) {
    if (!runPhaseTakesCasts(phase_)) return;
    if (guideMode != 0) {
        const int step = guideStep();
        switch (stageId()) {
            case 1:
                if (guideMode != 2 || step < ASSIST_GUIDE_STEP) return;
                if (step == ASSIST_GUIDE_STEP && paused) completeGuideStep(step + 1);
                break;
            case 2:
                if (guideMode != 2) return;
                break;
            default:
                return;
        }
    }
    const bool assigned = heroInfo && CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroId) != -1;
    if (!assigned || !helpHero || CSingleton<CItemInfo>::getInstance()->getItemCount(ASSIST_CARD) <= 0) {
        PromptBox::show(this, NO_CARD_PROMPT);
        return;
    }
    if (summonActive || skillActive || !setPhase(RunPhase::CASTING)) return;
    summonActive = true;
    runSpeed = 0;
    hero->setTimeScale(0);
    helpHero->stopAllActions();
    helpHero->setVisible(true);
    helpHero->setScale(-ASSIST_SCALE, ASSIST_SCALE);
    helpHero->setLocalZOrder(hero->getLocalZOrder());
    helpHero->startAnimation(0, "Walk", true);
    helpHero->setPosition(eng::Vec2(0, hero->getPositionY()));
    helpHero->runAction(eng::Sequence::create(
        eng::JumpTo::create(ASSIST_JUMP_TIME, eng::Vec2(hero->getPositionX() + 120, hero->getPositionY()),
                            ASSIST_JUMP_HEIGHT, 1),
        eng::CallBack::create([this] { helpHero->startAnimation(0, "Atk2", false); })));
    traceEvent("summon", CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroId));
}

void GameBattleLayer::helpHero_StateEvent(const AnimationNote& note) {
    const int assist = CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroId);
    if (note.kind == AnimationEvent::CUSTOM && note.event) {
        if (note.event->name == "shan") {
            showSkillFlash(assist, helpHero);
        } else if (note.event->name == "Atk2") {
            setHeroSound(_HeroAction::SKILL);
            castSkill(assist, true);
        }
        return;
    }
    if (note.is(AnimationEvent::END, "Atk2") && assist != HERO_SWORD) {
        releaseWorld();
        helpHero->setScaleX(ASSIST_SCALE);
        helpHero->runAction(eng::Sequence::create(
            eng::JumpTo::create(ASSIST_JUMP_TIME, eng::Vec2(-100, hero->getPositionY()), ASSIST_JUMP_HEIGHT, 1),
            eng::Hide::create()));
    }
}

void GameBattleLayer::_AssistSkillEnd() {
    summonActive = skillHitting = false;
    if (helpHeroSkill) helpHeroSkill->setVisible(false);
    // Gone off the right edge: hidden, so the hero's own skill sound plays again.
    helpHero->setVisible(false);
    releaseWorld();
}

void GameBattleLayer::releaseWorld() {
    setMapElementInjure();
    hero->setTimeScale(1);
    if (phase_ == RunPhase::CASTING && setPhase(RunPhase::RUNNING)) runSpeed = baseSpeed;
}

bool GameBattleLayer::guardHeld() const {
    const bool whirl = heroId == HERO_SWORD && skillActive;
    const bool shield = shieldItemOn && shieldEffect && shieldEffect->isVisible();
    return whirl || shield || sprinting || feverOn || phase_ == RunPhase::SECOND_LIFE;
}

// ---- item skills ------------------------------------------------------------------------------

void GameBattleLayer::itemSkillUpdate() {
    const float x = hero->getPositionX(), y = hero->getPositionY();
    auto follow = [x, y](eng::Node* effect, float above) {
        if (effect) effect->setPosition(eng::Vec2(x, y + above));
    };

    if (sprintItemOn && sprintItem) {
        if (!sprinting && !heroGuarded && int(x) >= int(heroX) && setPhase(RunPhase::SPRINTING)) {
            music()->playEngine(SPRINT_SOUND);
            effectTimer = 0;
            runSpeed = ITEM_SPRINT_SPEED;
            sprintItemDistance = sprintItem->distance;
            heroGuarded = sprinting = true;
            sprintEffect->setVisible(true);
            follow(sprintEffect, 130);
            setHeroAction(_HeroAction::SPRINT);
            traceEvent("item", "sprint on");
        } else if (sprinting) {
            follow(sprintEffect, 130);
            if (distance >= sprintItem->distance) {
                effectTimer = 0;
                sprintItemOn = heroGuarded = hitBlink = sprinting = false;
                parkActor(sprintEffect);
                traceEvent("item", "sprint off");
                if (setPhase(RunPhase::RUNNING)) {
                    runSpeed = baseSpeed;
                    setHeroAction(_HeroAction::RUN);
                }
                if (stageId() == 0 && guideStep() == SPRINT_GUIDE_STEP) {
                    mapElementOver();
                    guideMode = 1;
                    patternStep = 0;
                    patternId = SPRINT_GUIDE_PATTERN;
                }
            }
        }
    } else if (shieldItemOn && shieldItem && shieldEffect) {
        if (!shieldEffect->isVisible()) {
            if (!heroGuarded) {
                music()->playEngine(SHIELD_SOUND);
                effectTimer = 0;
                heroGuarded = true;
                shieldEffect->setVisible(true);
                follow(shieldEffect, 90);
                traceEvent("item", "shield on");
            }
        } else {
            follow(shieldEffect, 90);
            if (float(effectTimer) >= float(shieldItem->duration) * FRAMES_PER_DURATION_SECOND) {
                effectTimer = 0;
                shieldItemOn = hitBlink = false;
                parkActor(shieldEffect);
                heroGuarded = guardHeld();
                traceEvent("item", "shield off");
            }
        }
    }

    if (lastStandItemOn && lastStandItem && sprinting) {
        if (heroAction == _HeroAction::RISE) follow(sprintEffect, 100);
        if (float(effectTimer) >= float(lastStandItem->duration) * FRAMES_PER_DURATION_SECOND) {
            effectTimer = 0;
            hero->setTimeScale(1);
            lastStandItemOn = heroGuarded = hitBlink = sprinting = false;
            parkActor(sprintEffect);
            traceEvent("item", "laststand off");
            // The fall it put off, unless the goal came during the sprint.
            if (setPhase(RunPhase::STOPPING_LOST)) {
                runSpeed = baseSpeed;
                setHeroAction(_HeroAction::DIE);
            }
        }
    }

    if (rebirthItemOn && rebirthItem && sprinting) {
        if (heroAction == _HeroAction::FALL_AND_SPRINT) follow(rebirthSprintEffect, 130);
        if (distance >= rebirthStartDistance + rebirthItem->distance) {
            effectTimer = 0;
            rebirthItemOn = heroGuarded = hitBlink = sprinting = false;
            parkActor(rebirthSprintEffect);
            traceEvent("item", "rebirth off");
            if (setPhase(RunPhase::STOPPING_LOST)) {
                runSpeed = baseSpeed;
                setHeroAction(_HeroAction::DIE);
            }
        }
    }
}

void GameBattleLayer::lastStandSprintStart() {
    if (!lastStandItemOn || phase_ != RunPhase::SECOND_LIFE) return;
    effectTimer = 0;
    runSpeed = ITEM_SPRINT_SPEED;
    hero->setTimeScale(2);
    sprinting = true;
    sprintEffect->setVisible(true);
    sprintEffect->setPosition(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 100));
    returnToRunningX();
    music()->playEngine(SPRINT_SOUND);
    traceEvent("item", "laststand on");
}

void GameBattleLayer::rebirthSprintStart() {
    if (!rebirthItemOn || phase_ != RunPhase::SECOND_LIFE) return;
    effectTimer = 0;
    runSpeed = ITEM_SPRINT_SPEED;
    rebirthStartDistance = distance;
    sprinting = true;
    if (rebirthSprintEffect) {
        rebirthSprintEffect->setVisible(true);
        rebirthSprintEffect->setPosition(eng::Vec2(hero->getPositionX(), hero->getPositionY() + 130));
    }
    returnToRunningX();
    music()->playEngine(HEAL_SOUND);
    traceEvent("item", "rebirth on");
}

void GameBattleLayer::rebirthEffectShow() {
    if (reviving) {
        // A revive bought on the result screen: that screen (hidden under the
        // shop when diamonds had to be bought first) goes now.
        removeResultScreens();
        traceEvent("revive");
    }
    if (!rebirthEffect) return;
    rebirthEffect->setVisible(true);
    rebirthEffect->setPosition(hero->getPosition());
    rebirthEffect->setLocalZOrder(hero->getLocalZOrder() + 1);
    rebirthEffect->startAnimation(0, "action1", false);
}
