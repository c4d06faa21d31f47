// Bosses: when they come (a stage's boss at its distance, the endless run's at
// 500 and its companion from 2000), their walk in, the strike announced by a
// big warning and blinking lines on the middle and one outer lane, the window
// in which the strike hurts, their death and their leaving when the hero falls.
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleAnimations.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/KeptActions.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/PatternSchedule.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/TableRecords.h"
#include "src/misc/PromptBox.h"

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
// Record ids as used in BOSS_KINDS. The highest is also the endless run's first boss and the cap
// for a stage's boss number.
constexpr int HIGHEST_BOSS_ID = 4, FIRST_MATE_ID = 2, SECOND_MATE_ID = 3;
constexpr int ENDLESS_BOSS_DISTANCE = 500, ENDLESS_MATE_DISTANCE = 2000;
// Strikes 0 to 2 fly down the middle lane and 3 to 5 down the warned outer lane.
constexpr int STRIKES = 6, MIDDLE_STRIKES = 3;
constexpr float BOSS_SCALE = 1.5f, MARKER_SCALE = 0.8f, WARNING_TIME_SCALE = 0.2f;
constexpr float BLINK_STEP = 0.3f, STRIKE_GAP = 0.25f;
constexpr int WALK_CYCLES_BETWEEN_STRIKES = 10;
// Depth follows the lane: the top lane's strike lies behind the middle one (5 under 7) and the
// bottom lane's in front of it (9).
constexpr int STRIKE_Z = 7, TOP_STRIKE_Z = 5, BOTTOM_STRIKE_Z = 9;
constexpr float LINE_Y = 45, MARKER_Y = 65, MARKER_X_FROM_RIGHT = 70;
constexpr int BOSS_GUIDE_STOP = 33, BOSS_GUIDE_LAST_HIT = 34, BOSS_GUIDE_STRIKE = 32;
constexpr const char* LAST_HIT_PROMPT = "BOSS只剩最后一滴血，快给他致命一击！";

// Null for an id without strike pictures; the caller has to allow for that.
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

// The boss and, in the endless run, its two mates, as const as the state they are read from.
template <class BossState>
auto bossesIn(BossState& state, bool endless) {
    using Boss = decltype(state.boss.get());
    // The index in this array is also the strike group, so the order must stay boss, first mate,
    // second mate. A stage run gets null for both mates.
    return std::array<Boss, 3>{state.boss.get(), endless ? state.bossMates[0].get() : nullptr,
                               endless ? state.bossMates[1].get() : nullptr};
}

}   // namespace

// ---- set-up -------------------------------------------------------------------------

void GameBattleLayer::initBoss(_MonsterInfo* record) {
    // Takes one monster record at a time and keeps it only if this run needs that boss, so records
    // that do not match fall through without effect.
    if (!record || !coreState_.stageInfo) return;
    // Builds the boss into its slot, with its six strikes filed under the group. The listener must
    // be the one for the same group, since its events look the boss up by that index.
    auto prepare = [this, record](DeepConstPtr<MonsterSkeleton>& slot, int group, Listener listener) {
        const BossKind* kind = kindOf(record->id);
        slot = MonsterSkeleton::createMonster(record);
        // A boss that could not be made leaves its slot null and gets no strikes; the code that
        // reads the slots checks for null.
        if (!slot) return;
        // The negative x scale mirrors the figure.
        slot->setScale(-BOSS_SCALE, BOSS_SCALE);
        slot->setLocationState(1);
        // A third of a screen beyond the right edge: at a width of 960 the boss waits at x = 1280
        // and walks in from there.
        slot->setPosition(eng::Vec2(coreState_.winSize.width * 4 / 3, heroState_.laneMidY));
        slot->setAction(MonsterSkeleton::WALK);
        listen(slot->getMonsterAction(), listener);
        // Visibility marks a boss as being on the field: bossUpdate leaves a hidden one alone, so
        // it stands still until bringIn shows it.
        slot->setVisible(false);
        addChild(slot, BattleLanes::elementZOrder(1));
        for (int i = 0; i < STRIKES; ++i) {
            eng::AnimatedSkeleton* strike =
                kind ? eng::AnimatedSkeleton::createWithFile(kind->strikeSkeleton, kind->strikeAtlas) : nullptr;
            if (!strike) strike = eng::AnimatedSkeleton::createWithFile("", "");
            strike->setPosition(eng::Vec2(float(coreState_.parkX), 0));
            strike->setVisible(false);
            addChild(strike, STRIKE_Z);
            bossState_.bossStrikes[std::size_t(group)][std::size_t(i)] = strike;
            // These six flags have no group index: all bosses share them, which works because only
            // one boss fights at a time.
            bossState_.strikeLaunched[std::size_t(i)] = false;
        }
    };
    if (coreState_.endless) {
        initYuJing();
        if (record->id == HIGHEST_BOSS_ID) prepare(bossState_.boss, MAIN_BOSS, &GameBattleLayer::boss_StateEvent);
        if (record->id == FIRST_MATE_ID)
            prepare(bossState_.bossMates[0], FIRST_MATE, &GameBattleLayer::diJing_StateEvent);
        if (record->id == SECOND_MATE_ID)
            prepare(bossState_.bossMates[1], SECOND_MATE, &GameBattleLayer::renMa_StateEvent);
        return;
    }
    // A negative boss number means a stage without a boss, so neither boss nor warnings are made.
    if (coreState_.stageInfo->boss < 0) return;
    // Numbers above 4 fall back to boss 4: a stage asking for 7 gets the record with id 4.
    const int wanted = coreState_.stageInfo->boss > HIGHEST_BOSS_ID ? HIGHEST_BOSS_ID : coreState_.stageInfo->boss;
    if (record->id != wanted) return;
    initYuJing();
    prepare(bossState_.boss, MAIN_BOSS, &GameBattleLayer::boss_StateEvent);
}

void GameBattleLayer::initYuJing() {
    // The endless run prepares three bosses; one set of warnings serves them all.
    if (bossState_.bossWarning) return;
    bossState_.bossWarning = createEffectAnimation("MapElement/bossyujing", "weixianjinggao.atlas");
    listen(bossState_.bossWarning, &GameBattleLayer::bossYuJing_StateEvent);
    bossState_.bossWarning->setPosition(eng::Vec2(float(coreState_.parkX), 0));
    // At a fifth of normal speed, one second of the animation lasts five on screen.
    bossState_.bossWarning->setTimeScale(WARNING_TIME_SCALE);
    bossState_.bossWarning->setVisible(false);
    addChild(bossState_.bossWarning, EFFECT_Z);
    // Pair 0 warns of the middle lane and keeps its height; pair 1 is moved to the outer lane at
    // each strike.
    for (std::size_t j = 0; j < 2; ++j) {
        bossState_.warnLines[j] = eng::Sprite::create("Image/redLine.png");
        if (!bossState_.warnLines[j]) bossState_.warnLines[j] = eng::Sprite::create();
        bossState_.warnLines[j]->setAnchorPoint(eng::Vec2(0, 0));
        bossState_.warnLines[j]->setPosition(eng::Vec2(coreState_.winSize.width, heroState_.laneMidY + LINE_Y));
        bossState_.warnLines[j]->setVisible(false);
        addChild(bossState_.warnLines[j]);
        bossState_.warnMarkers[j] = createEffectAnimation("MapElement/yujing", "yujing.atlas");
        bossState_.warnMarkers[j]->startAnimation(0, "action1", true);
        bossState_.warnMarkers[j]->setScale(MARKER_SCALE);
        bossState_.warnMarkers[j]->setAnchorPoint(eng::Vec2(1, 0.5f));
        bossState_.warnMarkers[j]->setPosition(
            eng::Vec2(coreState_.winSize.width + 100, heroState_.laneMidY + MARKER_Y));
        bossState_.warnMarkers[j]->setVisible(false);
        addChild(bossState_.warnMarkers[j]);
    }
    // Made once and run again at every strike, so a fight allocates nothing.
    auto blink = [](std::function<void()> then) {
        // Five fades of 0.3 s, so the callback comes 1.5 s after the blink starts.
        return keepAction(eng::Sequence::create(
            eng::FadeOut::create(BLINK_STEP), eng::FadeIn::create(BLINK_STEP), eng::FadeOut::create(BLINK_STEP),
            eng::FadeIn::create(BLINK_STEP), eng::FadeOut::create(BLINK_STEP), eng::CallBack::create(std::move(then))));
    };
    // Only the middle line's blink opens the hurting window. The other blink starts with it and
    // lasts as long, so its callback merely hides its own pair.
    bossState_.bossActions[0] = blink([this] {
        bossState_.warnLines[0]->setVisible(false);
        bossState_.warnMarkers[0]->setVisible(false);
        bossState_.bossStrikeOn = true;
    });
    bossState_.bossActions[1] = blink([this] {
        bossState_.warnLines[1]->setVisible(false);
        bossState_.warnMarkers[1]->setVisible(false);
    });
    // The volley runs on the layer: launches at 0, 0.25 and 0.5 s, and at 0.75 s the window closes
    // and the strike is no longer committed.
    bossState_.bossActions[2] = keepAction(eng::Sequence::create(
        eng::CallBack::create([this] { launchStrikes(); }), eng::Delay::create(STRIKE_GAP),
        eng::CallBack::create([this] { launchStrikes(); }), eng::Delay::create(STRIKE_GAP),
        eng::CallBack::create([this] { launchStrikes(); }), eng::Delay::create(STRIKE_GAP),
        eng::CallBack::create([this] { bossState_.bossStrikeOn = bossState_.strikeCommitted = false; })));
}

void GameBattleLayer::bossYuJing_StateEvent(const AnimationNote& note) {
    if (!note.is(AnimationEvent::END, "action1")) return;
    bossState_.bossWarning->setPosition(eng::Vec2(float(coreState_.parkX), 0));
    bossState_.bossWarning->setVisible(false);
}

std::array<MonsterSkeleton*, 3> GameBattleLayer::bossesOnField() {
    return bossesIn(bossState_, coreState_.endless);
}

std::array<const MonsterSkeleton*, 3> GameBattleLayer::bossesOnField() const {
    return bossesIn(bossState_, coreState_.endless);
}

// ---- appearance -----------------------------------------------------------------------

void GameBattleLayer::bringIn(MonsterSkeleton* b) {
    // Holds off setStageBossShow until this boss's "Die" ends or bossLeave has carried it out.
    bossState_.bossActive = true;
    CSingleton<CMusicInfo>::getInstance()->playEngine(BOSS_SOUND);
    bossState_.bossWarning->setVisible(true);
    bossState_.bossWarning->setPosition(eng::Vec2(coreState_.winSize.width * 0.5f, coreState_.winSize.height * 0.5f));
    bossState_.bossWarning->startAnimation(0, "action1", false);
    b->setVisible(true);
    setMapElementZOrder();
    traceEvent("boss show", b->getMonsterInfo()->id);
}

void GameBattleLayer::setStageBossShow(int atDistance) {
    if (bossState_.bossActive) return;
    if (coreState_.endless) {
        // The distance must be exactly 500 here, so the first boss depends on a call being made at
        // that very step.
        if (bossState_.boss && atDistance == ENDLESS_BOSS_DISTANCE) {
            // The mate needs both the distance and the first boss's death. If that boss is still
            // fighting at 2000, the mate comes at the first call after its "Die" has ended, when
            // bossActive is false again.
            bringIn(bossState_.boss);
        } else if (atDistance >= ENDLESS_MATE_DISTANCE && bossState_.boss && bossState_.boss->isDying() &&
                   bossState_.bossMates[0] && !bossState_.bossMates[0]->isDying()) {
            bringIn(bossState_.bossMates[0]);
        }
        return;
    }
    if (!bossState_.boss || !coreState_.stageInfo || endState_.runEnding) return;
    // No boss enters while the hero is falling, rising or in the sprint after a fall; a later call
    // tries again.
    if (heroState_.heroAction == _HeroAction::DIE || heroState_.heroAction == _HeroAction::RISE ||
        heroState_.heroAction == _HeroAction::FALL_AND_SPRINT)
        return;
    // Distance covered by the sprint item does not count. With a stage distance of 300 and 50
    // sprinted, the boss comes at 350.
    if (atDistance - skillsState_.sprintItemDistance < coreState_.stageInfo->distance) return;
    bringIn(bossState_.boss);
}

// ---- the fight, frame by frame ------------------------------------------------------------

void GameBattleLayer::bossUpdate() {
    MonsterSkeleton* fighting = nullptr;
    int group = MAIN_BOSS;
    const std::array<MonsterSkeleton*, 3> bosses = bossesOnField();
    // The first visible boss in group order is the only one stepped in this frame.
    for (int g = 0; g < 3; ++g) {
        if (bosses[std::size_t(g)] && bosses[std::size_t(g)]->isVisible()) {
            fighting = bosses[std::size_t(g)];
            group = g;
            break;
        }
    }
    if (!fighting) return;
    // Strikes are placed before the boss's own step, using the strikes of its group but the shared
    // launch flags.
    for (int i = 0; i < STRIKES; ++i) {
        bossSkillLogic(bossState_.bossStrikes[std::size_t(group)][std::size_t(i)], i,
                       bossState_.strikeLaunched[std::size_t(i)]);
    }
    bossLogic(fighting);
}

void GameBattleLayer::bossLogic(MonsterSkeleton* b) {
    monsterInjuredAtk1(b);
    monsterInjuredAtk2(b);

    // The gap between the two figures less 90, taken before this frame's step; the reach and cast
    // checks below both use this value.
    const float d = b->getPositionX() - heroState_.hero->getPositionX() - 90;
    const float reach = heroState_.heroInfo ? float(heroState_.heroInfo->reach) : 0;
    // A living boss walks 2 points a frame until d lies from 1 to below the hero's reach, then
    // stands. With a reach of 200 it stops once it is less than 290 from the hero. Without hero
    // info the reach is 0 and it never stops. A dying boss drifts off with the ground instead.
    if (d < 1 || d >= reach || b->isDying()) {
        b->setPositionX(b->getPositionX() - float(b->isDying() ? coreState_.runSpeed : 2));
    } else if (b->getLocationState() == heroState_.heroLane && coreState_.guideMode == 2) {
        const int step = guideStep();
        // The tutorial stops only when the attack is ready, so that the hero can strike as soon as
        // the run goes on.
        if (step == BOSS_GUIDE_STOP && !coreState_.paused && heroState_.attackReady) {
            pauseGame(true);
            showGuideStep(BOSS_GUIDE_STOP);
        } else if (step == BOSS_GUIDE_LAST_HIT && b->getMonsterHP() == 1) {
            // Moves the guide past step 34 before the prompt is shown, so the prompt does not come
            // again on the next frame.
            CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(BOSS_GUIDE_LAST_HIT + 1);
            PromptBox::show(this, LAST_HIT_PROMPT);
        }
    }

    const int gap = int(d);
    // Casting needs a distance of about 181 to 489 between the figures. The WALK check keeps a
    // cast from being started again on each frame while it plays.
    if (gap >= 91 && gap <= 399 && b->getAction() == MonsterSkeleton::WALK &&
        heroState_.heroAction != _HeroAction::DIE) {
        b->setAction(MonsterSkeleton::SKILL);
    }

    // The hit goes by lane, not by where the bolts are: the boss's own lane and the warned one
    // hurt. With side 0 those are lanes 1 and 0, and lane 2 is spared. The blink and guard checks
    // keep the open window from taking a hit point every frame.
    if (bossState_.bossStrikeOn && !heroState_.hitBlink && !heroState_.heroGuarded &&
        (heroState_.heroLane == b->getLocationState() || heroState_.heroLane == warnedLaneOf(bossState_.warnedLane))) {
        addHeroHp(-1);
    }

    // Past a third of a screen beyond the left edge the boss is hidden, which also ends its turn
    // in bossUpdate.
    if (b->getPositionX() < -coreState_.winSize.width / 3) {
        b->setVisible(false);
        b->setInjureOn(false);
    }
}

void GameBattleLayer::bossSkillLogic(eng::AnimatedSkeleton* strike, int index, bool launched) {
    if (!strike) return;
    // Until its launch a strike is kept 200 points ahead of the hero's running x, in its lane, so
    // it starts from there. Once launched it keeps its height and moves left at the world's speed.
    if (!launched) {
        const float y = index < MIDDLE_STRIKES ? heroState_.laneMidY
                                               : float(BattleLanes::elementY(warnedLaneOf(bossState_.warnedLane)));
        strike->setPosition(eng::Vec2(heroState_.heroX + 200, y));
        return;
    }
    strike->setPositionX(strike->getPositionX() - float(coreState_.runSpeed));
    if (strike->getPositionX() < -coreState_.winSize.width / 3) strike->setVisible(false);
}

// ---- the strike ---------------------------------------------------------------------------

void GameBattleLayer::setBossSkillYuJing(int side) {
    CSingleton<CMusicInfo>::getInstance()->playEngine(WARNING_SOUND);
    traceEvent("strike", warnedLaneOf(side));
    // Only x is set: the middle pair already has its height from initYuJing.
    bossState_.warnLines[0]->setPositionX(0);
    bossState_.warnLines[0]->setLocalZOrder(STRIKE_Z);
    bossState_.warnLines[0]->setVisible(true);
    bossState_.warnMarkers[0]->setPositionX(coreState_.winSize.width - MARKER_X_FROM_RIGHT);
    bossState_.warnMarkers[0]->setLocalZOrder(STRIKE_Z);
    bossState_.warnMarkers[0]->setVisible(true);
    restartAction(bossState_.warnLines[0], bossState_.bossActions[0]);

    // Side 0 lies one lane step above the middle, the other side one step below.
    const float offset = side == 0 ? heroState_.laneStep : -heroState_.laneStep;
    const int z = side == 0 ? TOP_STRIKE_Z : BOTTOM_STRIKE_Z;
    bossState_.warnLines[1]->setPosition(eng::Vec2(0, heroState_.laneMidY + LINE_Y + offset));
    bossState_.warnLines[1]->setLocalZOrder(z);
    bossState_.warnLines[1]->setVisible(true);
    bossState_.warnMarkers[1]->setPosition(
        eng::Vec2(coreState_.winSize.width - MARKER_X_FROM_RIGHT, heroState_.laneMidY + MARKER_Y + offset));
    bossState_.warnMarkers[1]->setLocalZOrder(z);
    bossState_.warnMarkers[1]->setVisible(true);
    restartAction(bossState_.warnLines[1], bossState_.bossActions[1]);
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
    // Null when this group has no boss in the current run.
    MonsterSkeleton* b = bossesOnField()[std::size_t(group)];
    if (!b) return;
    if (note.is(AnimationEvent::START, "Atk2") && !b->isDying()) {
        const bool guidedStrike = coreState_.guideMode == 2 && guideStep() == BOSS_GUIDE_STRIKE;
        // The sum of the two draws is cut to a whole number; 0 warns the top lane and anything
        // else the bottom one. The tutorial's strike is fixed to the top lane.
        bossState_.warnedLane = guidedStrike ? 0 : int(PatternSchedule::libraryDraw() + PatternSchedule::libraryDraw());
        setBossSkillYuJing(bossState_.warnedLane);
    } else if (note.is(AnimationEvent::END, "Atk2") && !b->isDying() && b->getMonsterHP() > 0) {
        // (A cast cut off by the boss's death ends too, before its "Die" has begun.)
        bossState_.castingGroup = group;
        // From here on the boss's death no longer calls the volley off. The counters and flags are
        // reset before the volley starts, because launchStrikes counts on from them.
        bossState_.strikeCommitted = true;
        bossState_.middleStrike = 0;
        bossState_.sideStrike = MIDDLE_STRIKES;
        bossState_.strikeLaunched.fill(false);
        restartAction(this, bossState_.bossActions[2]);
    } else if (note.is(AnimationEvent::COMPLETE, "Walk") && !b->isDying() && note.entry &&
               note.entry->getLoopCount() % WALK_CYCLES_BETWEEN_STRIKES == 0) {
        // Comes at walk cycles 10, 20 and so on. bossLogic casts only from WALK, so this paces the
        // strikes.
        b->initAction(MonsterSkeleton::WALK);
    } else if (note.is(AnimationEvent::START, "Die")) {
        // Killed while it still warns, it strikes nobody; once its cast has
        // ended, every bolt of the strike flies out.
        if (!bossState_.strikeCommitted) calmStrike();
        // The shove and the hop run together over the same 0.3 s, throwing the boss back to the
        // right.
        b->runAction(eng::MoveBy::create(0.3f, eng::Vec2(150, 0)));
        b->runAction(eng::JumpBy::create(0.3f, eng::Vec2(150, 0), 70, 1));
    } else if (note.is(AnimationEvent::END, "Die")) {
        // Lets the next boss in, though this one's figure may still be drifting off the screen.
        bossState_.bossActive = false;
    }
}

void GameBattleLayer::launchStrikes() {
    const int z = bossState_.warnedLane == 0 ? TOP_STRIKE_Z : BOTTOM_STRIKE_Z;
    // The three launches use the pairs 0 and 3, 1 and 4, 2 and 5. The side index then stands at 6,
    // past the last strike, so a new volley needs the reset made at the end of a cast.
    for (const auto& [index, depth] :
         {std::pair{bossState_.middleStrike, STRIKE_Z}, std::pair{bossState_.sideStrike, z}}) {
        eng::AnimatedSkeleton* strike =
            bossState_.bossStrikes[std::size_t(bossState_.castingGroup)][std::size_t(index)];
        if (!strike) continue;
        strike->setLocalZOrder(depth);
        strike->setVisible(true);
        strike->startAnimation(0, "Atk2", false);
        // Hands the strike over to bossSkillLogic's flight; without it the strike would stay
        // pinned ahead of the hero.
        bossState_.strikeLaunched[std::size_t(index)] = true;
    }
    ++bossState_.middleStrike;
    ++bossState_.sideStrike;
}

// ---- leaving ---------------------------------------------------------------------------------

void GameBattleLayer::calmStrike() {
    // A warning still blinking would turn the strike on after its boss is gone.
    for (std::size_t j = 0; j < bossState_.warnLines.size(); ++j) {
        // The warnings exist only in a run that prepared a boss, hence the null checks.
        if (bossState_.warnLines[j]) {
            bossState_.warnLines[j]->stopAction(bossState_.bossActions[j]);
            bossState_.warnLines[j]->setVisible(false);
        }
        if (bossState_.warnMarkers[j]) bossState_.warnMarkers[j]->setVisible(false);
    }
    // The volley was started on the layer, so it is stopped there and not on a warning line. Bolts
    // already in flight go on but no longer hurt.
    if (bossState_.bossActions[2]) stopAction(bossState_.bossActions[2]);
    bossState_.bossStrikeOn = bossState_.strikeCommitted = false;
}

void GameBattleLayer::bossLeave() {
    for (MonsterSkeleton* b : bossesOnField()) {
        if (!b || !b->isVisible()) continue;
        calmStrike();
        // The boss slides one screen width to the right in a second. bossActive stays true until
        // it is hidden, so it cannot be brought in again on the way; afterwards setStageBossShow
        // may call it back.
        b->runAction(eng::Sequence::create(eng::MoveBy::create(1, eng::Vec2(coreState_.winSize.width, 0)),
                                           eng::CallBack::create([this, b] {
                                               b->setVisible(false);
                                               bossState_.bossActive = false;
                                           })));
        // Only one boss is on the field, so the first visible one is enough.
        return;
    }
}
