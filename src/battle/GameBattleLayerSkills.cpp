// The hero's skill and its button, the item skills chosen before the run
// (sprint, shield, last stand, rebirth) and the assist hero. A skill stops the
// world while its caster's body animation plays; its hits are the foes' concern.
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/battle/ActorPool.h"
#include "src/battle/BattleAnimations.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/BattleSkillButton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/KeptActions.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/FixedIds.h"
#include "src/data/HeroSkeleton.h"
#include "src/data/TableRecords.h"
#include "src/misc/PromptBox.h"

using namespace battle;

namespace {

// The kept actions of the casts.
constexpr std::size_t SWORD_END = 0, EXTRAS = 1, HOLY_END = 2, ASSIST_HOLY_END = 3, ASSIST_SWORD_END = 4,
                      ASSIST_RUN_OFF = 5, ASSIST_WHIRL_OFF = 6;

// Indexed by hero id, so the order must stay that of the HERO_ constants on the next line, 0 to 4.
constexpr const char* SKILL_FOLDERS[] = {"jiansheng", "anyingcike", "shengqishi", "bingnv", "baihu"};
constexpr int HERO_SWORD = 0, HERO_SWEEP = 1, HERO_HOLY = 2, HERO_ICE = 3, HERO_TIGER = 4;
constexpr int ITEM_SKILL = 2;
constexpr int SPRINT_EFFECT = 1, SHIELD_EFFECT = 2, SECOND_LIFE_EFFECT = 3;
// Last stand and rebirth share one effect number, and the record's id tells them apart: 8 to 11
// are last stand, others with that effect are rebirth.
constexpr int LAST_STAND_FIRST_ID = 8, LAST_STAND_LAST_ID = 11;
// Energy left after a cast, and the amount skillEnergyTick adds per call: 34, 38, 42 and so on up
// to the full value.
constexpr int ENERGY_AFTER_CAST = 34, ENERGY_PER_SECOND = 4;
constexpr int ITEM_SPRINT_SPEED = 40;
constexpr float FRAMES_PER_DURATION_SECOND = 60;   // item durations count hero frames, 60 to the second
constexpr float SKILL_SCALE = 1.5f, WIDE_SKILL_SCALE = 2;
constexpr float EXTRA_GAP = 0.15f;
// The track number says which part of a wide cast has ended. The main animation plays on 4 and the
// four extras on 5, 6, 7 and 8, so the end on 8 is the end of the cast.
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

// These two heroes cast one main animation followed by four extras; the others use a single one.
bool castsWide(int caster) {
    return caster == HERO_ICE || caster == HERO_TIGER;
}

// Makes an effect that starts out parked; whoever needs it shows and places it.
eng::AnimatedSkeleton* createEffect(const char* folder, const char* atlas, eng::Node* parent, int z) {
    eng::AnimatedSkeleton* effect = createEffectAnimation(folder, atlas);
    parkActor(effect);
    parent->addChild(effect, z);
    return effect;
}

}   // namespace

// ---- set-up -------------------------------------------------------------------------------

eng::AnimatedSkeleton* GameBattleLayer::initHeroSkill(int id) {
    // An id without a folder gives null. Callers test the main skill for that; the extras are made
    // only for heroes 3 and 4, which have folders.
    if (id < 0 || id >= int(std::size(SKILL_FOLDERS))) return nullptr;
    const std::string folder = std::string("MapElement/") + SKILL_FOLDERS[id] + "/Atk2/";
    return eng::AnimatedSkeleton::createWithFile(folder + "skeleton.json", folder + "Atk2.atlas");
}

void GameBattleLayer::initSkills() {
    // Without a hero the order of the middle lane is used.
    const int heroZ = heroState_.hero ? heroState_.hero->getLocalZOrder() : BattleLanes::heroZOrder(1);
    skillsState_.heroSkill = initHeroSkill(heroState_.heroId);
    if (skillsState_.heroSkill) {
        parkActor(skillsState_.heroSkill);
        listen(skillsState_.heroSkill, &GameBattleLayer::heroSkill_StateEvent);
        addChild(skillsState_.heroSkill, EFFECT_Z);
    }
    if (castsWide(heroState_.heroId)) {
        for (DeepConstPtr<eng::AnimatedSkeleton>& extra : skillsState_.heroSkillExtras) {
            extra = initHeroSkill(heroState_.heroId);
            parkActor(extra);
            listen(extra, &GameBattleLayer::heroSkill_StateEvent);
            addChild(extra, EFFECT_Z);
        }
    }

    // The assist is prepared only if one is assigned and a card is held at set-up. Otherwise
    // helpHero stays unset, and the summon button answers with the prompt.
    const int assist = CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroState_.heroId);
    if (assist != -1 && CSingleton<CItemInfo>::getInstance()->getItemCount(ASSIST_CARD) > 0) {
        skillsState_.helpHero = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(assist);
        // One skeleton cannot be both the running hero and his assist, so in that case the assist
        // is dropped.
        if (skillsState_.helpHero && skillsState_.helpHero != heroState_.hero) {
            // The skeleton comes from a shared store and may still hang on an earlier parent. A
            // node can have only one, so it is detached before addChild.
            if (skillsState_.helpHero->getParent()) skillsState_.helpHero->removeFromParentAndCleanup(true);
            listen(skillsState_.helpHero, &GameBattleLayer::helpHero_StateEvent);
            skillsState_.helpHero->setTimeScale(1);
            skillsState_.helpHero->setPosition(eng::Vec2(0, heroState_.laneMidY));
            // The negative x scale turns the assist towards the foes. helpHero_StateEvent makes it
            // positive for the way back, and each summon sets it again.
            skillsState_.helpHero->setScale(-ASSIST_SCALE, ASSIST_SCALE);
            skillsState_.helpHero->setVisible(false);
            addChild(skillsState_.helpHero, heroZ);
            skillsState_.helpHeroSkill = initHeroSkill(assist);
            if (skillsState_.helpHeroSkill) {
                parkActor(skillsState_.helpHeroSkill);
                listen(skillsState_.helpHeroSkill, &GameBattleLayer::heroSkill_StateEvent);
                addChild(skillsState_.helpHeroSkill, EFFECT_Z);
            }
            if (castsWide(assist)) {
                for (DeepConstPtr<eng::AnimatedSkeleton>& extra : skillsState_.helpHeroSkillExtras) {
                    extra = initHeroSkill(assist);
                    parkActor(extra);
                    // The assist's extras need their own handler, because their end must clear
                    // summonActive and not skillActive. The main animation can share the hero's
                    // handler, which merely parks it.
                    listen(extra, &GameBattleLayer::helpHeroSkill_StateEvent);
                    addChild(extra, EFFECT_Z);
                }
            }
        } else {
            skillsState_.helpHero = nullptr;
        }
    }

    skillsState_.flashEffect = createEffect("MapElement/shanguang", "shanguang.atlas", this, EFFECT_Z);
    skillsState_.flashEffect->setTimeScale(0.3f);
    listen(skillsState_.flashEffect, &GameBattleLayer::shanGuang_StateEvent);
    skillsState_.sprintEffect = createEffect("MapElement/chongci", "rongyaochongfengchongci.atlas", this, heroZ + 1);
    // Loops from the start, so showing a sprint is only a matter of visibility and position.
    skillsState_.sprintEffect->startAnimation(0, "action1", true);
    skillsState_.sprintEffect->setTimeScale(0.7f);
    skillsState_.rebirthEffect = createEffect("MapElement/wangzhefusheng", "wangzhefusheng.atlas", this, heroZ + 1);
    listen(skillsState_.rebirthEffect,
           &GameBattleLayer::shanGuang_StateEvent);   // parked after its action1, as the flash

    // The timing of the casts, made once (see KeptActions.h).
    const _SkillInfo* skill =
        heroState_.heroInfo ? CSingleton<CSkillInfo>::getInstance()->getSkillInfoById(heroState_.heroInfo->skillId)
                            : nullptr;
    // Wraps a call in a delay and keeps the action, so that castSkill can restart it for each cast
    // instead of building a new one.
    auto after = [](float seconds, std::function<void()> then) {
        return keepAction(eng::Sequence::create(eng::Delay::create(seconds), eng::CallBack::create(std::move(then))));
    };
    // The whirl's length in seconds is the skill's duration as it stands, without the factor of 60
    // used for items. Without a skill record it is 0, and the end follows at once.
    skillsState_.skillActions[SWORD_END] = after(skill ? float(skill->duration) : 0, [this] { _HeroSkillEnd(); });
    // Each round waits 0.15 seconds and launches one extra, so the four appear at 0.15, 0.30, 0.45
    // and 0.60 seconds after the cast.
    skillsState_.skillActions[EXTRAS] = keepAction(eng::Repeat::create(
        eng::Sequence::create(eng::Delay::create(EXTRA_GAP), eng::CallBack::create([this] { _LaunchSkillExtra(); })),
        unsigned(skillsState_.heroSkillExtras.size())));
    skillsState_.skillActions[HOLY_END] = after(1, [this] { _HolySkillEnd(false); });
    skillsState_.skillActions[ASSIST_HOLY_END] = after(1, [this] { _HolySkillEnd(true); });
    skillsState_.skillActions[ASSIST_SWORD_END] = after(1, [this] { _AssistSkillEnd(); });
    // The assist and his whirl make the same move at the same time, but an action drives one node
    // at a time, so there are two.
    skillsState_.skillActions[ASSIST_RUN_OFF] = keepAction(eng::MoveBy::create(1, eng::Vec2(700, 0)));
    skillsState_.skillActions[ASSIST_WHIRL_OFF] = keepAction(eng::MoveBy::create(1, eng::Vec2(700, 0)));
}

// Makes the flying shots of the two heroes that have them and leaves them at the parking x. For
// other heroes nothing is made, and projectile gives null.
void GameBattleLayer::initHeroAtk1() {
    const int z = (heroState_.hero ? heroState_.hero->getLocalZOrder() : BattleLanes::heroZOrder(1)) + 1;
    if (heroState_.heroId == HERO_ICE) {
        for (DeepConstPtr<eng::Sprite>& shot : skillsState_.iceShots) {
            shot = eng::Sprite::create("MapElement/bingnv/Atk1.png");
            // A missing picture is replaced by an empty sprite, so the calls below have a node to
            // work on.
            if (!shot) shot = eng::Sprite::create();
            shot->setScaleX(-1);
            shot->setPosition(eng::Vec2(float(coreState_.parkX), 0));
            addChild(shot, z);
        }
    } else if (heroState_.heroId == HERO_TIGER) {
        for (DeepConstPtr<eng::AnimatedSkeleton>& shot : skillsState_.tigerShots) {
            shot = eng::AnimatedSkeleton::createWithFile("MapElement/baihu/Atk1/skeleton.json",
                                                         "MapElement/baihu/Atk1/Atk1.atlas");
            shot->setScale(-1.3f, 1.3f);
            shot->setPosition(eng::Vec2(float(coreState_.parkX), 0));
            addChild(shot, z);
        }
    }
}

eng::Node* GameBattleLayer::projectile(int index) {
    // Valid indices are 0 to 3. The node returned still belongs to the layer, so callers move it
    // but must not remove it.
    if (index < 0 || index >= 4) return nullptr;
    if (heroState_.heroId == HERO_ICE) return skillsState_.iceShots[std::size_t(index)];
    if (heroState_.heroId == HERO_TIGER) return skillsState_.tigerShots[std::size_t(index)];
    return nullptr;
}

void GameBattleLayer::initUseItemSkill() {
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    const std::vector<_SkillInfo*> records = skills->getSkillInfo();
    // The chosen marks are kept by position in the table and not by the record's id, so the index
    // has to be carried along.
    for (std::size_t i = 0; i < records.size(); ++i) {
        _SkillInfo* record = records[i];
        if (!record || record->category != ITEM_SKILL || !skills->getUseSkill(int(i))) continue;
        // The mark is cleared as it is read, so an item chosen once serves one run. If two records
        // with the same effect are marked, the later one replaces the earlier.
        skills->setUseSkill(int(i), false);
        switch (record->effect) {
            case SPRINT_EFFECT:
                skillsState_.sprintItemOn = true;
                skillsState_.sprintItem = record;
                break;
            case SHIELD_EFFECT:
                skillsState_.shieldItemOn = true;
                skillsState_.shieldItem = record;
                break;
            case SECOND_LIFE_EFFECT:
                // An id of 9 gives a last stand, an id of 12 a rebirth, though both carry effect
                // 3.
                if (record->id >= LAST_STAND_FIRST_ID && record->id <= LAST_STAND_LAST_ID) {
                    skillsState_.lastStandItemOn = true;
                    skillsState_.lastStandItem = record;
                } else {
                    skillsState_.rebirthItemOn = true;
                    skillsState_.rebirthItem = record;
                }
                break;
            default:
                break;
        }
    }
    const int heroZ = heroState_.hero ? heroState_.hero->getLocalZOrder() : BattleLanes::heroZOrder(1);
    // Shield and rebirth sprint effects exist only when their item was chosen, so code that uses
    // them has to allow for null.
    if (skillsState_.shieldItemOn) {
        skillsState_.shieldEffect = createEffect("MapElement/hudun", "shengguanghudun.atlas", this, heroZ + 1);
        skillsState_.shieldEffect->startAnimation(0, "action1", true);
        skillsState_.shieldEffect->setTimeScale(0.8f);
    }
    if (skillsState_.rebirthItemOn) {
        skillsState_.rebirthSprintEffect =
            createEffect("MapElement/wangzhechongci", "wangzhefushengchongci.atlas", this, heroZ + 1);
        skillsState_.rebirthSprintEffect->startAnimation(0, "action1", true);
        skillsState_.rebirthSprintEffect->setTimeScale(0.7f);
    }
}

// ---- the skill button and its energy ---------------------------------------------------------

void GameBattleLayer::initSkillButton(const eng::Vec2& position) {
    skillsState_.skillButton = BattleSkillButton::createSkillButton(heroState_.heroInfo);
    // No button means no display. Energy is still counted, which is why the other methods test the
    // button before they show it.
    if (!skillsState_.skillButton) return;
    skillsState_.skillButton->setPosition(position);
    skillsState_.skillButton->setScale(0.7f);
    addChild(skillsState_.skillButton, HUD_BUTTON_Z);
    skillsState_.skillButton->showEnergy(skillsState_.skillEnergy);
}

void GameBattleLayer::skillEnergyTick() {
    if (skillsState_.skillEnergy < BattleSkillButton::FULL_ENERGY) {
        skillsState_.skillEnergy += ENERGY_PER_SECOND;
        // Cut back to exactly the full value, since a cast asks for equality; an overshoot would
        // lock the skill.
        if (skillsState_.skillEnergy > BattleSkillButton::FULL_ENERGY)
            skillsState_.skillEnergy = BattleSkillButton::FULL_ENERGY;
        if (skillsState_.skillButton) skillsState_.skillButton->showEnergy(skillsState_.skillEnergy);
    }
}

// Stores the value as given, without the limit of skillEnergyTick. A cast is possible only if it
// equals the full value.
void GameBattleLayer::setUpSkillsForTest(const RunSetup& setup) {
    if (!setup.skillEnergy) return;
    skillsState_.skillEnergy = *setup.skillEnergy;
    if (skillsState_.skillButton) skillsState_.skillButton->showEnergy(skillsState_.skillEnergy);
}

// ---- the hero's skill ---------------------------------------------------------------------

void GameBattleLayer::onSkillClickCallBack(eng::Ref*, WidgetTouch) {
    // A cast passes through several methods. This click starts the body animation and stops the
    // world, heroCastEvent answers the animation's events with flash and skill, heroCastEnd lets
    // the world go on, and the skill's own ending clears skillActive, which may be later.
    if (!runPhaseTakesCasts(phase_)) return;
    if (heroState_.heroAction != _HeroAction::RUN && heroState_.heroAction != _HeroAction::ATTACK) return;
    // In a guided run the button works only from the step that introduces it, 11 on stage 0 and 25
    // on stage 1. Pressing it at that very step while the game is paused also completes the step;
    // on a later step it is a normal cast.
    if (coreState_.guideMode != 0) {
        const int step = guideStep();
        switch (stageId()) {
            case 0:
                if (coreState_.guideMode != 2 || step < SKILL_GUIDE_STEP_STAGE_0) return;
                if (step == SKILL_GUIDE_STEP_STAGE_0 && coreState_.paused) completeGuideStep(step + 1);
                break;
            case 1:
                if (coreState_.guideMode != 2 || step < SKILL_GUIDE_STEP_STAGE_1) return;
                if (step == SKILL_GUIDE_STEP_STAGE_1 && coreState_.paused) completeGuideStep(step + 1);
                break;
            case 2:
                if (coreState_.guideMode != 2) return;
                break;
            default:
                return;
        }
    }
    // The energy must be exactly full, and the assist may not be casting, because both casters
    // share skillHitting and the extras' counter.
    if (skillsState_.skillEnergy != BattleSkillButton::FULL_ENERGY || skillsState_.summonActive) return;
    // Asked last because it also makes the change: a refusal leaves energy, flags and speed as
    // they were.
    if (!setPhase(RunPhase::CASTING)) return;
    skillsState_.skillActive = true;
    setHeroAction(_HeroAction::SKILL);
    setRunSpeed(0);
    // The sword hero is guarded from the click on. castSkill renews the guard at the first blow,
    // and _HeroSkillEnd settles it.
    if (heroState_.heroId == HERO_SWORD) holdGuard();
    skillsState_.skillEnergy = ENERGY_AFTER_CAST;
    if (skillsState_.skillButton) skillsState_.skillButton->showEnergy(skillsState_.skillEnergy);
    traceEvent("skill", heroState_.heroId);
}

// Two events of the body animation matter: "shan" shows the flash and darkens the field, "Atk2" is
// the moment the skill itself appears. Other names are ignored.
void GameBattleLayer::heroCastEvent(const eng::SkeletonEvent& event) {
    if (event.name == "shan") {
        showSkillFlash(heroState_.heroId, heroState_.hero);
    } else if (event.name == "Atk2") {
        setHeroSound(_HeroAction::SKILL);
        castSkill(heroState_.heroId, false);
    }
}

void GameBattleLayer::showSkillFlash(int caster, const eng::Node* at) {
    if (skillsState_.flashEffect) {
        const eng::Vec2 offset = flashOffset(caster);
        skillsState_.flashEffect->setVisible(true);
        skillsState_.flashEffect->setPosition(eng::Vec2(at->getPositionX() + offset.x, at->getPositionY() + offset.y));
        skillsState_.flashEffect->startAnimation(0, "action1", false);
    }
    // The field stays dark until the flash animation ends and shanGuang_StateEvent hides the layer
    // again.
    if (dimLayer_) dimLayer_->setVisible(true);
}

// Starts the skill of either caster. The hero id selects the kind of skill, and assist selects
// whose nodes and which flag are used. Each kind ends in its own way: the whirl and the holy skill
// by a kept timer, the sweep by its move, the wide ones by the end of their last extra.
void GameBattleLayer::castSkill(int caster, bool assist) {
    eng::AnimatedSkeleton* main = assist ? skillsState_.helpHeroSkill : skillsState_.heroSkill;
    const eng::Node* from = assist ? static_cast<eng::Node*>(skillsState_.helpHero) : heroState_.hero;
    if (!main || !from) return;
    const float x = from->getPositionX(), y = from->getPositionY();
    // Taken from the running hero for an assist's cast too, so the skill lies above him.
    const int z = heroState_.hero->getLocalZOrder() + 1;
    main->setVisible(true);
    main->setScale(SKILL_SCALE);
    switch (caster) {
        case HERO_SWORD:
            skillsState_.skillHitting = true;
            main->setPosition(eng::Vec2(x, y));
            // The whirl loops, so it has no end of its own; the timer started below must finish
            // it.
            main->startAnimation(0, "Atk2", true);
            if (assist) {
                // The whirl goes off with the assist hero; the world waits a second.
                restartAction(skillsState_.helpHero, skillsState_.skillActions[ASSIST_RUN_OFF]);
                restartAction(main, skillsState_.skillActions[ASSIST_WHIRL_OFF]);
                restartAction(this, skillsState_.skillActions[ASSIST_SWORD_END]);
            } else {
                guardHero();   // the whirl's guard counts from its first blow
                restartAction(this, skillsState_.skillActions[SWORD_END]);
            }
            break;
        case HERO_SWEEP:
            // The lane is fixed at the cast. The sweep flies straight on at that height, even if
            // the hero changes lane afterwards.
            skillsState_.skillLane = heroState_.heroLane;
            main->setLocalZOrder(z);
            main->setPosition(eng::Vec2(x, y));
            main->startAnimation(1, "Atk2", true);
            // Crosses to 150 beyond the right edge in one second. The callback then frees the
            // caster's flag and parks the skill; until it runs, no new cast is accepted.
            main->runAction(eng::Sequence::create(eng::MoveTo::create(1, eng::Vec2(coreState_.winSize.width + 150, y)),
                                                  eng::CallBack::create([this, assist, main] {
                                                      if (assist) {
                                                          skillsState_.summonActive = false;
                                                      } else {
                                                          skillsState_.skillActive = false;
                                                      }
                                                      parkActor(main);
                                                  })));
            break;
        case HERO_HOLY:
            skillsState_.skillHitting = true;
            main->setLocalZOrder(z);
            main->setPosition(eng::Vec2(x + 50, y));
            main->startAnimation(2, "Atk2", false);
            // The holy skill ends one second after the cast by this timer and not by the end of
            // its animation, which heroSkill_StateEvent passes over on track 2.
            restartAction(this, skillsState_.skillActions[assist ? ASSIST_HOLY_END : HOLY_END]);
            break;
        case HERO_ICE:
        case HERO_TIGER:
            // Index and extraCaster have to be set before the first extra is launched, as
            // _LaunchSkillExtra takes its place in the row and its owner from them.
            skillsState_.extraSkillIndex = 0;
            skillsState_.skillHitting = true;
            main->setScale(WIDE_SKILL_SCALE);
            main->setLocalZOrder(z);
            main->setPosition(eng::Vec2(x + (assist ? 100 : 200), y));
            main->startAnimation(MAIN_TRACK_WIDE, "Atk2", false);
            skillsState_.extraCaster = assist;
            restartAction(this, skillsState_.skillActions[EXTRAS]);
            break;
        default:
            break;
    }
}

// Shows the next extra in a row to the right. For the hero the four stand at heroX + 300, 400, 500
// and 600, on tracks 5 to 8; for the assist they start 200 ahead of his present position.
void GameBattleLayer::_LaunchSkillExtra() {
    std::array<DeepConstPtr<eng::AnimatedSkeleton>, 4>& extras =
        skillsState_.extraCaster ? skillsState_.helpHeroSkillExtras : skillsState_.heroSkillExtras;
    if (skillsState_.extraSkillIndex >= int(extras.size())) return;
    eng::AnimatedSkeleton* extra = extras[std::size_t(skillsState_.extraSkillIndex)];
    if (extra) {
        const float x = skillsState_.extraCaster ? skillsState_.helpHero->getPositionX() + 200 : heroState_.heroX + 300;
        // The height is read at each launch, so a caster who has changed lane meanwhile gets the
        // remaining extras in his new one.
        const float y = (skillsState_.extraCaster ? static_cast<eng::Node*>(skillsState_.helpHero) : heroState_.hero)
                            ->getPositionY();
        extra->setLocalZOrder(heroState_.hero->getLocalZOrder() + 1);
        extra->setVisible(true);
        extra->setScale(WIDE_SKILL_SCALE);
        extra->setPosition(eng::Vec2(x + 100 * float(skillsState_.extraSkillIndex), y));
        extra->startAnimation(FIRST_EXTRA_TRACK + skillsState_.extraSkillIndex, "Atk2", false);
    }
    // Counted even when an extra is missing, so the others keep their places and tracks.
    ++skillsState_.extraSkillIndex;
}

// Clears the flag of the caster who started the skill, the shared hitting flag, and then parks
// that caster's animation.
void GameBattleLayer::_HolySkillEnd(bool assist) {
    if (assist) {
        skillsState_.summonActive = false;
    } else {
        skillsState_.skillActive = false;
    }
    skillsState_.skillHitting = false;
    parkActor(assist ? skillsState_.helpHeroSkill : skillsState_.heroSkill);
}

void GameBattleLayer::_HeroSkillEnd() {
    // Goes before settleGuard, because guardHeld counts the sword hero's active skill as a reason
    // to stay guarded.
    skillsState_.skillActive = skillsState_.skillHitting = false;
    // A shield, a sprint or the fever guards the hero on after the whirl.
    settleGuard();
    // heroCastEnd hid the hero behind the whirl, so he is shown again here. The whirl plays its
    // closing "action2", and heroSkill_StateEvent parks it when that ends.
    heroState_.hero->setVisible(true);
    if (skillsState_.heroSkill) skillsState_.heroSkill->startAnimation(0, "action2", false);
}

// Ends the cast for the world but not the skill. Speed and running come back here while
// skillActive may stay set, so the hero can run on with his skill still working.
void GameBattleLayer::heroCastEnd() {
    setMapElementInjure();
    // A cast cut short by the hero's fall gives the world nothing back.
    if (!setPhase(RunPhase::RUNNING)) return;
    resumeRunSpeed();
    markHeroRunning();
    // The whirl stands in for the sword master until the skill ends.
    if (heroState_.heroId == HERO_SWORD) heroState_.hero->setVisible(false);
}

void GameBattleLayer::heroSkillUpdate() {
    // The whirl takes the hidden hero's place, so it has to follow him through lane changes.
    if (heroState_.heroId == HERO_SWORD && skillsState_.skillActive && skillsState_.heroSkill &&
        skillsState_.heroSkill->isVisible()) {
        skillsState_.heroSkill->setPosition(heroState_.hero->getPosition());
    }
}

void GameBattleLayer::heroSkill_StateEvent(const AnimationNote& note) {
    if (note.is(AnimationEvent::END, "action2")) {
        parkActor(note.source);
        return;
    }
    // The "Atk2" ends on tracks 0 to 2 are passed over below, as those casts are finished by a
    // timer or a move.
    if (!note.is(AnimationEvent::END, "Atk2") || !note.entry) return;
    const int track = note.entry->getTrackIndex();
    if (track == MAIN_TRACK_WIDE) {
        parkActor(note.source);
    } else if (track >= FIRST_EXTRA_TRACK && track <= LAST_EXTRA_TRACK) {
        parkActor(note.source);
        // The last extra launched closes the cast, so the flags stay set until its animation is
        // over.
        if (track == LAST_EXTRA_TRACK) skillsState_.skillActive = skillsState_.skillHitting = false;
    }
}

void GameBattleLayer::helpHeroSkill_StateEvent(const AnimationNote& note) {
    if (!note.is(AnimationEvent::END, "Atk2") || !note.entry) return;
    const int track = note.entry->getTrackIndex();
    if (track < FIRST_EXTRA_TRACK || track > LAST_EXTRA_TRACK) return;
    parkActor(note.source);
    if (track == LAST_EXTRA_TRACK) skillsState_.summonActive = skillsState_.skillHitting = false;
}

void GameBattleLayer::shanGuang_StateEvent(const AnimationNote& note) {
    if (!note.is(AnimationEvent::END, "action1")) return;
    parkActor(note.source);
    // The rebirth effect uses this handler too, but only the flash may lift the darkness.
    if (note.source == skillsState_.flashEffect && dimLayer_) dimLayer_->setVisible(false);
}

// ---- the assist hero ------------------------------------------------------------------------

void GameBattleLayer::onSummonClickCallBack(eng::Ref*, WidgetTouch) {
    if (!runPhaseTakesCasts(phase_)) return;
    // In a guided run the assist can be called from step 26 on stage 1 and freely in mode 2 on
    // stage 2. The other stages, stage 0 among them, refuse it.
    if (coreState_.guideMode != 0) {
        const int step = guideStep();
        switch (stageId()) {
            case 1:
                if (coreState_.guideMode != 2 || step < ASSIST_GUIDE_STEP) return;
                if (step == ASSIST_GUIDE_STEP && coreState_.paused) completeGuideStep(step + 1);
                break;
            case 2:
                if (coreState_.guideMode != 2) return;
                break;
            default:
                return;
        }
    }
    const bool assigned =
        heroState_.heroInfo && CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroState_.heroId) != -1;
    // The cards are counted again at the click, since the number may have changed since set-up.
    if (!assigned || !skillsState_.helpHero || CSingleton<CItemInfo>::getInstance()->getItemCount(ASSIST_CARD) <= 0) {
        PromptBox::show(this, NO_CARD_PROMPT);
        return;
    }
    // setPhase stands last in the chain, so the phase is changed only when neither caster is busy.
    if (skillsState_.summonActive || skillsState_.skillActive || !setPhase(RunPhase::CASTING)) return;
    skillsState_.summonActive = true;
    setRunSpeed(0);
    // Freezes the hero's animation while his assist acts. releaseWorld sets it going again, so
    // each way out of a summon has to lead there.
    heroState_.hero->setTimeScale(0);
    // A jump off the screen from the last summon may still be running and would pull him away from
    // his new place.
    skillsState_.helpHero->stopAllActions();
    skillsState_.helpHero->setVisible(true);
    skillsState_.helpHero->setScale(-ASSIST_SCALE, ASSIST_SCALE);
    skillsState_.helpHero->setLocalZOrder(heroState_.hero->getLocalZOrder());
    skillsState_.helpHero->startAnimation(0, "Walk", true);
    skillsState_.helpHero->setPosition(eng::Vec2(0, heroState_.hero->getPositionY()));
    // Comes in from the left edge in one jump of 0.6 seconds and lands 120 ahead of the hero. Only
    // then does the body animation start, whose events call castSkill.
    skillsState_.helpHero->runAction(eng::Sequence::create(
        eng::JumpTo::create(ASSIST_JUMP_TIME,
                            eng::Vec2(heroState_.hero->getPositionX() + 120, heroState_.hero->getPositionY()),
                            ASSIST_JUMP_HEIGHT, 1),
        eng::CallBack::create([this] { skillsState_.helpHero->startAnimation(0, "Atk2", false); })));
    traceEvent("summon", CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroState_.heroId));
}

// Plays the part for the assist that heroCastEvent plays for the hero, and also ends his stay.
void GameBattleLayer::helpHero_StateEvent(const AnimationNote& note) {
    const int assist = CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(heroState_.heroId);
    if (note.kind == AnimationEvent::CUSTOM && note.event) {
        if (note.event->name == "shan") {
            showSkillFlash(assist, skillsState_.helpHero);
        } else if (note.event->name == "Atk2") {
            setHeroSound(_HeroAction::SKILL);
            castSkill(assist, true);
        }
        return;
    }
    // Most assists leave when their body animation ends. The sword assist is excepted: he runs off
    // with his whirl, and _AssistSkillEnd releases the world after one second.
    if (note.is(AnimationEvent::END, "Atk2") && assist != HERO_SWORD) {
        releaseWorld();
        // Turned round, he jumps back to x -100 and is hidden there, while his skill may still be
        // working on the field.
        skillsState_.helpHero->setScaleX(ASSIST_SCALE);
        skillsState_.helpHero->runAction(eng::Sequence::create(
            eng::JumpTo::create(ASSIST_JUMP_TIME, eng::Vec2(-100, heroState_.hero->getPositionY()), ASSIST_JUMP_HEIGHT,
                                1),
            eng::Hide::create()));
    }
}

void GameBattleLayer::_AssistSkillEnd() {
    skillsState_.summonActive = skillsState_.skillHitting = false;
    if (skillsState_.helpHeroSkill) skillsState_.helpHeroSkill->setVisible(false);
    // Gone off the right edge: hidden, so the hero's own skill sound plays again.
    skillsState_.helpHero->setVisible(false);
    releaseWorld();
}

// Lets the world go on after an assist. The hero's animation is freed in any case, but phase and
// speed change only if the cast is still the current phase, so a stop that began meanwhile is
// kept.
void GameBattleLayer::releaseWorld() {
    setMapElementInjure();
    heroState_.hero->setTimeScale(1);
    if (phase_ == RunPhase::CASTING && setPhase(RunPhase::RUNNING)) resumeRunSpeed();
}

void GameBattleLayer::showSprint() {
    // The flag does more than mark the effect: coinUpdate and stageItemUpdate draw pickups in
    // while it is set, and guardHeld counts it as a guard.
    skillsState_.sprinting = true;
    if (!skillsState_.sprintEffect) return;
    skillsState_.sprintEffect->setVisible(true);
    skillsState_.sprintEffect->setPosition(
        eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 130));
    skillsState_.sprintEffect->setLocalZOrder(heroState_.hero->getLocalZOrder() + 1);
}

void GameBattleLayer::hideSprint() {
    skillsState_.sprinting = false;
    parkActor(skillsState_.sprintEffect);
}

// Collects the reasons for which the hero may not be hurt yet. They can overlap, so when one ends
// the others must be asked before the guard is dropped.
bool GameBattleLayer::guardHeld() const {
    const bool whirl = heroState_.heroId == HERO_SWORD && skillsState_.skillActive;
    const bool shield =
        skillsState_.shieldItemOn && skillsState_.shieldEffect && skillsState_.shieldEffect->isVisible();
    return whirl || shield || skillsState_.sprinting || pickupsState_.feverOn || phase_ == RunPhase::SECOND_LIFE;
}

// ---- item skills ------------------------------------------------------------------------------

void GameBattleLayer::itemSkillUpdate() {
    // Runs the chosen items frame by frame. Sprint and shield share one chain, so a shield chosen
    // with a sprint waits until the sprint item is used up. Last stand and rebirth are looked at
    // separately, once their sprint has been started elsewhere.
    const float x = heroState_.hero->getPositionX(), y = heroState_.hero->getPositionY();
    auto follow = [x, y](eng::Node* effect, float above) {
        if (effect) effect->setPosition(eng::Vec2(x, y + above));
    };

    if (skillsState_.sprintItemOn && skillsState_.sprintItem) {
        // Waits until the hero has reached his running place and is not guarded. setPhase comes
        // last, so a refusal changes nothing and the item tries again next frame.
        if (!skillsState_.sprinting && !heroState_.heroGuarded && int(x) >= int(heroState_.heroX) &&
            setPhase(RunPhase::SPRINTING)) {
            music()->playEngine(SPRINT_SOUND);
            guardHero();
            setRunSpeed(ITEM_SPRINT_SPEED);
            skillsState_.sprintItemDistance = skillsState_.sprintItem->distance;
            skillsState_.sprinting = true;
            skillsState_.sprintEffect->setVisible(true);
            follow(skillsState_.sprintEffect, 130);
            setHeroAction(_HeroAction::SPRINT);
            traceEvent("item", "sprint on");
        } else if (skillsState_.sprinting) {
            follow(skillsState_.sprintEffect, 130);
            // Measured from the start of the run, not of the sprint. With an item distance of 500
            // and a sprint begun at 40, the sprint covers 460.
            if (coreState_.distance >= skillsState_.sprintItem->distance) {
                endGuard();
                skillsState_.sprintItemOn = skillsState_.sprinting = false;
                parkActor(skillsState_.sprintEffect);
                traceEvent("item", "sprint off");
                // The item is spent even if the phase refuses; then speed and action stay with
                // whatever has taken over the run.
                if (setPhase(RunPhase::RUNNING)) {
                    resumeRunSpeed();
                    setHeroAction(_HeroAction::RUN);
                }
                // On the guided stage the end of the sprint clears the field and leads into the
                // next lesson.
                if (stageId() == 0 && guideStep() == SPRINT_GUIDE_STEP) {
                    mapElementOver();
                    setGuideMode(1);
                    startPattern(SPRINT_GUIDE_PATTERN);
                }
            }
        }
    } else if (skillsState_.shieldItemOn && skillsState_.shieldItem && skillsState_.shieldEffect) {
        // The visible effect is the sign that the shield is working. It starts only when no other
        // guard is up, so its time does not run off unnoticed behind one.
        if (!skillsState_.shieldEffect->isVisible()) {
            if (!heroState_.heroGuarded) {
                music()->playEngine(SHIELD_SOUND);
                guardHero();
                skillsState_.shieldEffect->setVisible(true);
                follow(skillsState_.shieldEffect, 90);
                traceEvent("item", "shield on");
            }
        } else {
            follow(skillsState_.shieldEffect, 90);
            // A duration of 10 lasts 600 hero frames.
            if (float(heroState_.effectTimer) >=
                float(skillsState_.shieldItem->duration) * FRAMES_PER_DURATION_SECOND) {
                // Cleared before settleGuard, as guardHeld would otherwise have one more sign of a
                // shield to weigh.
                skillsState_.shieldItemOn = false;
                parkActor(skillsState_.shieldEffect);
                settleGuard();
                traceEvent("item", "shield off");
            }
        }
    }

    if (skillsState_.lastStandItemOn && skillsState_.lastStandItem && skillsState_.sprinting) {
        if (heroState_.heroAction == _HeroAction::RISE) follow(skillsState_.sprintEffect, 100);
        // This sprint is limited by time, where the item sprint and the rebirth are limited by
        // distance.
        if (float(heroState_.effectTimer) >= float(skillsState_.lastStandItem->duration) * FRAMES_PER_DURATION_SECOND) {
            endGuard();
            // Takes back the double speed that lastStandSprintStart gave the hero's animation.
            heroState_.hero->setTimeScale(1);
            skillsState_.lastStandItemOn = skillsState_.sprinting = false;
            parkActor(skillsState_.sprintEffect);
            traceEvent("item", "laststand off");
            // The fall it put off, unless the goal came during the sprint.
            if (setPhase(RunPhase::STOPPING_LOST)) {
                resumeRunSpeed();
                setHeroAction(_HeroAction::DIE);
            }
        }
    }

    if (skillsState_.rebirthItemOn && skillsState_.rebirthItem && skillsState_.sprinting) {
        if (heroState_.heroAction == _HeroAction::FALL_AND_SPRINT) follow(skillsState_.rebirthSprintEffect, 130);
        // Counted from where the rebirth began: started at 1200 with a distance of 300, it ends at
        // 1500.
        if (coreState_.distance >= skillsState_.rebirthStartDistance + skillsState_.rebirthItem->distance) {
            endGuard();
            skillsState_.rebirthItemOn = skillsState_.sprinting = false;
            parkActor(skillsState_.rebirthSprintEffect);
            traceEvent("item", "rebirth off");
            // The second life ends in the fall it put off. If the phase refuses, because the run
            // has already been decided, the hero does not fall.
            if (setPhase(RunPhase::STOPPING_LOST)) {
                resumeRunSpeed();
                setHeroAction(_HeroAction::DIE);
            }
        }
    }
}

void GameBattleLayer::lastStandSprintStart() {
    // Starts only in the second life and with the item still unspent, so a late call from an
    // animation has no effect.
    if (!skillsState_.lastStandItemOn || phase_ != RunPhase::SECOND_LIFE) return;
    guardHero();   // the second life's sprint counts its frames from here
    setRunSpeed(ITEM_SPRINT_SPEED);
    heroState_.hero->setTimeScale(2);
    skillsState_.sprinting = true;
    skillsState_.sprintEffect->setVisible(true);
    skillsState_.sprintEffect->setPosition(
        eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 100));
    returnToRunningX();
    music()->playEngine(SPRINT_SOUND);
    traceEvent("item", "laststand on");
}

void GameBattleLayer::rebirthSprintStart() {
    if (!skillsState_.rebirthItemOn || phase_ != RunPhase::SECOND_LIFE) return;
    guardHero();   // the second life's sprint counts its frames from here
    setRunSpeed(ITEM_SPRINT_SPEED);
    // Kept for itemSkillUpdate, which measures the sprint from this point; without it the distance
    // already run would end the sprint too soon.
    skillsState_.rebirthStartDistance = coreState_.distance;
    skillsState_.sprinting = true;
    if (skillsState_.rebirthSprintEffect) {
        skillsState_.rebirthSprintEffect->setVisible(true);
        skillsState_.rebirthSprintEffect->setPosition(
            eng::Vec2(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 130));
    }
    // The fall may have left the hero away from his place, so he is brought back while the sprint
    // runs.
    returnToRunningX();
    music()->playEngine(HEAL_SOUND);
    traceEvent("item", "rebirth on");
}

void GameBattleLayer::rebirthEffectShow() {
    if (heroState_.reviving) {
        // A revive bought on the result screen: that screen (hidden under the
        // shop when diamonds had to be bought first) goes now.
        removeResultScreens();
        traceEvent("revive");
    }
    if (!skillsState_.rebirthEffect) return;
    skillsState_.rebirthEffect->setVisible(true);
    skillsState_.rebirthEffect->setPosition(heroState_.hero->getPosition());
    skillsState_.rebirthEffect->setLocalZOrder(heroState_.hero->getLocalZOrder() + 1);
    // Plays once and is then parked by shanGuang_StateEvent, which goes by the name "action1".
    skillsState_.rebirthEffect->startAnimation(0, "action1", false);
}
