// Bosses: when they come (a stage's boss at its distance, the endless run's at
// 500 and its companion from 2000), their walk in, the strike announced by a
// big warning and blinking lines on the middle and one outer lane, the window
// in which the strike hurts, their death and their leaving when the hero falls.
#include "app/CSingleton.h"
#include "battle/BattleAnimations.h"
#include "battle/BattleConstants.h"
#include "battle/BattleLanes.h"
#include "battle/GameBattleLayer.h"
#include "battle/KeptActions.h"
#include "battle/MonsterSkeleton.h"
#include "battle/PatternSchedule.h"
#include "data/CMusicInfo.h"
#include "data/CPlayerGuideInfo.h"
#include "data/TableRecords.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "misc/PromptBox.h"

using namespace battle;

namespace {

// The strike pictures of each boss kind (the monster record's id).
struct BossKind {
    int id;
    const char* strikeSkeleton;
    const char* strikeAtlas;
};
constexpr BossKind BOSS_KINDS[] = {
    {2, "MapElement/fatiaodijing/Atk2/skeleton.json", "MapElement/fatiaodijing/Atk2/Atk2.atlas"},
    {3, "MapElement/renma/Atk2/skeleton.json", "MapElement/renma/Atk2/Atk2.atlas"},
    {4, "MapElement/dixuelingzhu/Atk2/skeleton.json", "MapElement/dixuelingzhu/Atk2/Atk2.atlas"},
};
// Strike groups: the stage's (or the endless run's first) boss, then the two companions.
constexpr int MAIN_BOSS = 0, FIRST_MATE = 1, SECOND_MATE = 2;
constexpr int HIGHEST_BOSS_ID = 4, FIRST_MATE_ID = 2, SECOND_MATE_ID = 3;
constexpr int ENDLESS_BOSS_DISTANCE = 500, ENDLESS_MATE_DISTANCE = 2000;
constexpr int STRIKES = 6, MIDDLE_STRIKES = 3;
constexpr float BOSS_SCALE = 1.5f, MARKER_SCALE = 0.8f, WARNING_TIME_SCALE = 0.2f;
constexpr float BLINK_STEP = 0.3f, STRIKE_GAP = 0.25f;
constexpr int WALK_CYCLES_BETWEEN_STRIKES = 10;
constexpr int STRIKE_Z = 7, TOP_STRIKE_Z = 5, BOTTOM_STRIKE_Z = 9;
constexpr float LINE_Y = 45, MARKER_Y = 65, MARKER_X_FROM_RIGHT = 70;
constexpr int BOSS_GUIDE_STOP = 33, BOSS_GUIDE_LAST_HIT = 34, BOSS_GUIDE_STRIKE = 32;
constexpr const char* LAST_HIT_PROMPT = "BOSS只剩最后一滴血，快给他致命一击！";

const BossKind* kindOf(int id) {
    for (const BossKind& kind : BOSS_KINDS) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

// The lane a strike's second line covers: the top lane for side 0, the bottom for 1.
int warnedLaneOf(int side) {
    return side == 0 ? 0 : 2;
}

}   // namespace

// ---- set-up -------------------------------------------------------------------------

void GameBattleLayer::initBoss(_MonsterInfo* record) {
    if (!record || !stageInfo) return;
    auto prepare = [this, record](MonsterSkeleton*& slot, int group, Listener listener) {
        const BossKind* kind = kindOf(record->id);
        slot = MonsterSkeleton::createMonster(record);
        if (!slot) return;
        slot->setScale(-BOSS_SCALE, BOSS_SCALE);
        slot->setLocationState(1);
        slot->setPosition(eng::Vec2(winSize.width * 4 / 3, laneMidY));
        slot->setAction(MonsterSkeleton::WALK);
        listen(slot->getMonsterAction(), listener);
        slot->setVisible(false);
        addChild(slot, BattleLanes::elementZOrder(1));
        for (int i = 0; i < STRIKES; ++i) {
            eng::AnimatedSkeleton* strike =
                kind ? eng::AnimatedSkeleton::createWithFile(kind->strikeSkeleton, kind->strikeAtlas) : nullptr;
            if (!strike) strike = eng::AnimatedSkeleton::createWithFile("", "");
            strike->setPosition(eng::Vec2(float(parkX), 0));
            strike->setVisible(false);
            addChild(strike, STRIKE_Z);
            bossStrikes[std::size_t(group)][std::size_t(i)] = strike;
            strikeLaunched[std::size_t(i)] = false;
        }
    };
    if (endless_) {
        initYuJing();
        if (record->id == HIGHEST_BOSS_ID) prepare(boss, MAIN_BOSS, &GameBattleLayer::boss_StateEvent);
        if (record->id == FIRST_MATE_ID) prepare(bossMates[0], FIRST_MATE, &GameBattleLayer::diJing_StateEvent);
        if (record->id == SECOND_MATE_ID) prepare(bossMates[1], SECOND_MATE, &GameBattleLayer::renMa_StateEvent);
        return;
    }
    if (stageInfo->boss < 0) return;
    const int wanted = stageInfo->boss > HIGHEST_BOSS_ID ? HIGHEST_BOSS_ID : stageInfo->boss;
    if (record->id != wanted) return;
    initYuJing();
    prepare(boss, MAIN_BOSS, &GameBattleLayer::boss_StateEvent);
}

void GameBattleLayer::initYuJing() {
    // The endless run prepares three bosses; one set of warnings serves them all.
    if (bossWarning) return;
    bossWarning = createEffectAnimation("MapElement/bossyujing", "weixianjinggao.atlas");
    listen(bossWarning, &GameBattleLayer::bossYuJing_StateEvent);
    bossWarning->setPosition(eng::Vec2(float(parkX), 0));
    bossWarning->setTimeScale(WARNING_TIME_SCALE);
    bossWarning->setVisible(false);
    addChild(bossWarning, EFFECT_Z);
    for (std::size_t j = 0; j < 2; ++j) {
        warnLines[j] = eng::Sprite::create("Image/redLine.png");
        if (!warnLines[j]) warnLines[j] = eng::Sprite::create();
        warnLines[j]->setAnchorPoint(eng::Vec2(0, 0));
        warnLines[j]->setPosition(eng::Vec2(winSize.width, laneMidY + LINE_Y));
        warnLines[j]->setVisible(false);
        addChild(warnLines[j]);
        warnMarkers[j] = createEffectAnimation("MapElement/yujing", "yujing.atlas");
        warnMarkers[j]->startAnimation(0, "action1", true);
        warnMarkers[j]->setScale(MARKER_SCALE);
        warnMarkers[j]->setAnchorPoint(eng::Vec2(1, 0.5f));
        warnMarkers[j]->setPosition(eng::Vec2(winSize.width + 100, laneMidY + MARKER_Y));
        warnMarkers[j]->setVisible(false);
        addChild(warnMarkers[j]);
    }
    // Made once and run again at every strike, so a fight allocates nothing.
    auto blink = [](std::function<void()> then) {
        return keepAction(eng::Sequence::create(
            eng::FadeOut::create(BLINK_STEP), eng::FadeIn::create(BLINK_STEP), eng::FadeOut::create(BLINK_STEP),
            eng::FadeIn::create(BLINK_STEP), eng::FadeOut::create(BLINK_STEP), eng::CallBack::create(std::move(then))));
    };
    bossActions_[0] = blink([this] {
        warnLines[0]->setVisible(false);
        warnMarkers[0]->setVisible(false);
        bossStrikeOn = true;
    });
    bossActions_[1] = blink([this] {
        warnLines[1]->setVisible(false);
        warnMarkers[1]->setVisible(false);
    });
    bossActions_[2] = keepAction(
        eng::Sequence::create(eng::CallBack::create([this] { launchStrikes(); }), eng::Delay::create(STRIKE_GAP),
                              eng::CallBack::create([this] { launchStrikes(); }), eng::Delay::create(STRIKE_GAP),
                              eng::CallBack::create([this] { launchStrikes(); }), eng::Delay::create(STRIKE_GAP),
                              eng::CallBack::create([this] { bossStrikeOn = strikeCommitted_ = false; })));
}

void GameBattleLayer::bossYuJing_StateEvent(const AnimationNote& note) {
    if (!note.is(AnimationEvent::END, "action1")) return;
    bossWarning->setPosition(eng::Vec2(float(parkX), 0));
    bossWarning->setVisible(false);
}

std::array<MonsterSkeleton*, 3> GameBattleLayer::bossesOnField() const {
    if (endless_) return {boss, bossMates[0], bossMates[1]};
    return {boss, nullptr, nullptr};
}

// ---- appearance -----------------------------------------------------------------------

namespace {

void bringIn(GameBattleLayer& run, MonsterSkeleton* b) {
    run.bossActive = true;
    CSingleton<CMusicInfo>::getInstance()->playEngine(BOSS_SOUND);
    run.bossWarning->setVisible(true);
    run.bossWarning->setPosition(eng::Vec2(run.winSize.width * 0.5f, run.winSize.height * 0.5f));
    run.bossWarning->startAnimation(0, "action1", false);
    b->setVisible(true);
    run.setMapElementZOrder();
    run.traceEvent("boss show", b->getMonsterInfo()->id);
}

}   // namespace

void GameBattleLayer::setStageBossShow(int atDistance) {
    if (bossActive) return;
    if (endless_) {
        if (boss && atDistance == ENDLESS_BOSS_DISTANCE) {
            bringIn(*this, boss);
        } else if (atDistance >= ENDLESS_MATE_DISTANCE && boss && boss->isDying() && bossMates[0] &&
                   !bossMates[0]->isDying()) {
            bringIn(*this, bossMates[0]);
        }
        return;
    }
    if (!boss || !stageInfo || runEnding) return;
    if (heroAction == _HeroAction::DIE || heroAction == _HeroAction::RISE || heroAction == _HeroAction::FALL_AND_SPRINT)
        return;
    if (atDistance - sprintItemDistance < stageInfo->distance) return;
    bringIn(*this, boss);
}

// ---- the fight, frame by frame ------------------------------------------------------------

void GameBattleLayer::bossUpdate() {
    MonsterSkeleton* fighting = nullptr;
    int group = MAIN_BOSS;
    const std::array<MonsterSkeleton*, 3> bosses = bossesOnField();
    for (int g = 0; g < 3; ++g) {
        if (bosses[std::size_t(g)] && bosses[std::size_t(g)]->isVisible()) {
            fighting = bosses[std::size_t(g)];
            group = g;
            break;
        }
    }
    if (!fighting) return;
    for (int i = 0; i < STRIKES; ++i) {
        bossSkillLogic(bossStrikes[std::size_t(group)][std::size_t(i)], i, strikeLaunched[std::size_t(i)]);
    }
    bossLogic(fighting);
}

void GameBattleLayer::bossLogic(MonsterSkeleton* b) {
    monsterInjuredAtk1(b);
    monsterInjuredAtk2(b);

    const float d = b->getPositionX() - hero->getPositionX() - 90;
    const float reach = heroInfo ? float(heroInfo->reach) : 0;
    if (d < 1 || d >= reach || b->isDying()) {
        b->setPositionX(b->getPositionX() - float(b->isDying() ? runSpeed : 2));
    } else if (b->getLocationState() == heroLane && guideMode == 2) {
        const int step = guideStep();
        if (step == BOSS_GUIDE_STOP && !paused && attackReady) {
            pauseGame(true);
            showGuideStep(BOSS_GUIDE_STOP);
        } else if (step == BOSS_GUIDE_LAST_HIT && b->getMonsterHP() == 1) {
            CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(BOSS_GUIDE_LAST_HIT + 1);
            PromptBox::show(this, LAST_HIT_PROMPT);
        }
    }

    const int gap = int(d);
    if (gap >= 91 && gap <= 399 && b->getAction() == MonsterSkeleton::WALK && heroAction != _HeroAction::DIE) {
        b->setAction(MonsterSkeleton::SKILL);
    }

    if (bossStrikeOn && !hitBlink && !heroGuarded &&
        (heroLane == b->getLocationState() || heroLane == warnedLaneOf(warnedLane))) {
        addHeroHp(-1);
    }

    if (b->getPositionX() < -winSize.width / 3) {
        b->setVisible(false);
        b->setInjureOn(false);
    }
}

void GameBattleLayer::bossSkillLogic(eng::AnimatedSkeleton* strike, int index, bool launched) {
    if (!strike) return;
    if (!launched) {
        const float y = index < MIDDLE_STRIKES ? laneMidY : float(BattleLanes::elementY(warnedLaneOf(warnedLane)));
        strike->setPosition(eng::Vec2(heroX + 200, y));
        return;
    }
    strike->setPositionX(strike->getPositionX() - float(runSpeed));
    if (strike->getPositionX() < -winSize.width / 3) strike->setVisible(false);
}

// ---- the strike ---------------------------------------------------------------------------

void GameBattleLayer::setBossSkillYuJing(int side) {
    CSingleton<CMusicInfo>::getInstance()->playEngine(WARNING_SOUND);
    traceEvent("strike", warnedLaneOf(side));
    warnLines[0]->setPositionX(0);
    warnLines[0]->setLocalZOrder(STRIKE_Z);
    warnLines[0]->setVisible(true);
    warnMarkers[0]->setPositionX(winSize.width - MARKER_X_FROM_RIGHT);
    warnMarkers[0]->setLocalZOrder(STRIKE_Z);
    warnMarkers[0]->setVisible(true);
    restartAction(warnLines[0], bossActions_[0]);

    const float offset = side == 0 ? laneStep : -laneStep;
    const int z = side == 0 ? TOP_STRIKE_Z : BOTTOM_STRIKE_Z;
    warnLines[1]->setPosition(eng::Vec2(0, laneMidY + LINE_Y + offset));
    warnLines[1]->setLocalZOrder(z);
    warnLines[1]->setVisible(true);
    warnMarkers[1]->setPosition(eng::Vec2(winSize.width - MARKER_X_FROM_RIGHT, laneMidY + MARKER_Y + offset));
    warnMarkers[1]->setLocalZOrder(z);
    warnMarkers[1]->setVisible(true);
    restartAction(warnLines[1], bossActions_[1]);
}

void GameBattleLayer::boss_StateEvent(const AnimationNote& note) {
    bossStateEvent(note, MAIN_BOSS);
}
void GameBattleLayer::diJing_StateEvent(const AnimationNote& note) {
    bossStateEvent(note, FIRST_MATE);
}
void GameBattleLayer::renMa_StateEvent(const AnimationNote& note) {
    bossStateEvent(note, SECOND_MATE);
}

void GameBattleLayer::bossStateEvent(const AnimationNote& note, int group) {
    MonsterSkeleton* b = bossesOnField()[std::size_t(group)];
    if (!b) return;
    if (note.is(AnimationEvent::START, "Atk2") && !b->isDying()) {
        const bool guidedStrike = guideMode == 2 && guideStep() == BOSS_GUIDE_STRIKE;
        warnedLane = guidedStrike ? 0 : int(PatternSchedule::libraryDraw() + PatternSchedule::libraryDraw());
        setBossSkillYuJing(warnedLane);
    } else if (note.is(AnimationEvent::END, "Atk2") && !b->isDying() && b->getMonsterHP() > 0) {
        // (A cast cut off by the boss's death ends too, before its "Die" has begun.)
        castingGroup_ = group;
        strikeCommitted_ = true;
        middleStrike = 0;
        sideStrike = MIDDLE_STRIKES;
        strikeLaunched.fill(false);
        restartAction(this, bossActions_[2]);
    } else if (note.is(AnimationEvent::COMPLETE, "Walk") && !b->isDying() && note.entry &&
               note.entry->getLoopCount() % WALK_CYCLES_BETWEEN_STRIKES == 0) {
        b->initAction(MonsterSkeleton::WALK);
    } else if (note.is(AnimationEvent::START, "Die")) {
        // Killed while it still warns, it strikes nobody; once its cast has
        // ended, every bolt of the strike flies out.
        if (!strikeCommitted_) calmStrike();
        b->runAction(eng::MoveBy::create(0.3f, eng::Vec2(150, 0)));
        b->runAction(eng::JumpBy::create(0.3f, eng::Vec2(150, 0), 70, 1));
    } else if (note.is(AnimationEvent::END, "Die")) {
        bossActive = false;
    }
}

void GameBattleLayer::launchStrikes() {
    const int z = warnedLane == 0 ? TOP_STRIKE_Z : BOTTOM_STRIKE_Z;
    for (const auto& [index, depth] : {std::pair{middleStrike, STRIKE_Z}, std::pair{sideStrike, z}}) {
        eng::AnimatedSkeleton* strike = bossStrikes[std::size_t(castingGroup_)][std::size_t(index)];
        if (!strike) continue;
        strike->setLocalZOrder(depth);
        strike->setVisible(true);
        strike->startAnimation(0, "Atk2", false);
        strikeLaunched[std::size_t(index)] = true;
    }
    ++middleStrike;
    ++sideStrike;
}

// ---- leaving ---------------------------------------------------------------------------------

void GameBattleLayer::calmStrike() {
    // A warning still blinking would turn the strike on after its boss is gone.
    for (std::size_t j = 0; j < warnLines.size(); ++j) {
        if (warnLines[j]) {
            warnLines[j]->stopAction(bossActions_[j]);
            warnLines[j]->setVisible(false);
        }
        if (warnMarkers[j]) warnMarkers[j]->setVisible(false);
    }
    if (bossActions_[2]) stopAction(bossActions_[2]);
    bossStrikeOn = strikeCommitted_ = false;
}

void GameBattleLayer::bossLeave() {
    for (MonsterSkeleton* b : bossesOnField()) {
        if (!b || !b->isVisible()) continue;
        calmStrike();
        b->runAction(
            eng::Sequence::create(eng::MoveBy::create(1, eng::Vec2(winSize.width, 0)), eng::CallBack::create([this, b] {
                                      b->setVisible(false);
                                      bossActive = false;
                                  })));
        return;
    }
}
