/*
 * Builds one run and drives it. The constructor picks hero, stage and speed; init() makes the
 * actors, starts the first pattern, then adds input, HUD and timers. From then on update() moves
 * the world each frame and stageRunTime() counts seconds. State lies in groups (core, hero, foes,
 * pickups, skills, boss, end) that the steps share. The run speed is the main switch: at 0
 * scrolling, distance and map logic stand still. pauseGame() uses it to hold the world while the
 * engine runs on, whereas the pause face stops the engine itself.
 */
#include "src/battle/GameBattleLayer.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/BattleLanes.h"
#include "src/battle/BattleSkillButton.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/PatternSchedule.h"
#include "src/battle/RunFeedback.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/TableRecords.h"
#include "src/misc/CSetupLayer.h"
#include "src/progress/CPlayerInfo.h"

using namespace battle;

namespace {

constexpr const char* BLADE_SHEET = "Image/daoguang.plist";
constexpr const char* BLADE_TEXTURE = "Image/daoguang.png";
constexpr const char* HUD_LAYOUT = "UI/ui_zhandou.json";
constexpr const char* SWIPE_HINT_FILE = "UI/other/zhizhen.png";
constexpr const char* ATTACK_PICTURE = "Image/atkB.png";
constexpr const char* SUMMON_PICTURE = "Image/summonButton.png";
constexpr int TUTORIAL_PATTERN_STAGE1 = 21, TUTORIAL_PATTERN_STAGE2 = 22;
constexpr float TUTORIAL_HP_STAGE2 = 99;   // the second tutorial stage cannot be lost
// Compared with "greater than", so the button first appears at guide step 12.
constexpr int SUMMON_BUTTON_FROM_STEP = 11;

// The tutorial's stops: at a stage and distance the run pauses and shows a step.
struct GuideStop {
    int stage, distance, step;
    int hint;   // 0 none, 1 swipe up, -1 swipe down
};
// Read by guideDistanceHook(), which needs an exact match: {0, 125, 8, 1} stops stage 0 at
// distance 125 and shows step 8 with the upward hint.
constexpr GuideStop GUIDE_STOPS[] = {
    {0, 125, 8, 1}, {0, 138, 9, -1}, {0, 193, 10, 0}, {0, 209, 11, 0}, {1, 26, 23, 1},  {1, 39, 24, -1},
    {1, 58, 25, 0}, {1, 112, 26, 0}, {2, 45, 29, 0},  {2, 63, 30, 0},  {2, 323, 31, 0}, {2, 345, 32, -1},
};

CPlayerInfo* player() {
    return CSingleton<CPlayerInfo>::getInstance();
}
CMusicInfo* music() {
    return CSingleton<CMusicInfo>::getInstance();
}

// "%d" into a label, without the per-call string object of the shared formatter.
void showNumber(eng::ui::DigitAtlasText* label, int value) {
    if (!label) return;
    // Fits the longest int, 11 characters with its sign, and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

}   // namespace

// ---- construction -----------------------------------------------------------

GameBattleLayer::GameBattleLayer() {
    chooseHero();
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    coreState_.endless = player()->getWuJinStageOn();
    if (coreState_.endless) {
        // The endless run borrows stage record 0 for its music, map and patterns, and keeps the
        // default base speed.
        coreState_.stageInfo = stages->getStageInfoById(0);
    } else {
        coreState_.stageInfo = stages->getStageInfoById(stages->getClickStage());
        // Stages with ids 0 to 2 scroll by 10 a frame, later ones by 15.
        if (coreState_.stageInfo) coreState_.baseSpeed = coreState_.stageInfo->id < 3 ? 10 : 15;
    }
    // The base speed is what the run returns to after a stop; the run speed is the one in force
    // and may differ from it for a while.
    coreState_.runSpeed = coreState_.baseSpeed;
    coreState_.parkX = int(ACTOR_PARK_X);
    coreState_.difficulty = coreState_.stageInfo ? coreState_.stageInfo->patternSet : 0;
}

GameBattleLayer::~GameBattleLayer() {
    eng::SpriteFrameCache::getInstance().removeSheet(BLADE_SHEET);
    if (coreState_.stageInfo) {
        char sheet[40];
        // Has to be the same name that initBackGround() builds, or the sheet added there would
        // stay in the cache.
        std::snprintf(sheet, sizeof sheet, "BackGround/map%d.plist", coreState_.stageInfo->map);
        eng::SpriteFrameCache::getInstance().removeSheet(sheet);
    }
    // The run holds a reference of its own on each of these kept actions, and this gives it back.
    for (eng::TimedAction* pulse : pickupsState_.roarPulses) {
        if (pulse) pulse->release();
    }
    for (eng::Action* kept : bossState_.bossActions) {
        if (kept) kept->release();
    }
    for (eng::Action* kept : skillsState_.skillActions) {
        if (kept) kept->release();
    }
    // The hero's and the assist hero's animations are shared with other screens:
    // they must not call back into a run that is gone.
    for (eng::AnimatedSkeleton* shared : {heroState_.hero.get(), skillsState_.helpHero.get()}) {
        // An animation that has already moved to another parent may carry that screen's listeners,
        // so it is left alone.
        if (!shared || shared->getParent() != this) continue;
        shared->onAnimationStart(nullptr);
        shared->onAnimationEnd(nullptr);
        shared->onAnimationComplete(nullptr);
        shared->onAnimationEvent(nullptr);
        // pauseGame() may have left the time scale at 0, which would show a frozen hero on the
        // next screen.
        shared->setTimeScale(1);
        shared->stopAllActions();
    }
}

int GameBattleLayer::stageId() const {
    // A missing record also gives 0, so callers cannot tell it from stage 0.
    return coreState_.stageInfo ? coreState_.stageInfo->id : 0;
}

const char* GameBattleLayer::AnimationNote::name() const {
    return entry ? entry->getAnimationName().c_str() : "";
}

bool GameBattleLayer::AnimationNote::is(AnimationEvent k, const char* animation) const {
    return kind == k && entry && entry->getAnimationName() == animation;
}

// Joins an animation's four callbacks into one member function, which tells them apart by the
// note's kind. The callbacks hold a plain pointer to this layer, so an animation that outlives the
// run must have them cleared, as the destructor does for the two shared heroes.
void GameBattleLayer::listen(eng::AnimatedSkeleton* animation, Listener listener) {
    if (!animation) return;
    animation->onAnimationStart([this, animation, listener](eng::TrackAnimation* e) {
        (this->*listener)(AnimationNote{animation, e, AnimationEvent::START, nullptr});
    });
    animation->onAnimationEnd([this, animation, listener](eng::TrackAnimation* e) {
        (this->*listener)(AnimationNote{animation, e, AnimationEvent::END, nullptr});
    });
    animation->onAnimationComplete([this, animation, listener](eng::TrackAnimation* e, int) {
        (this->*listener)(AnimationNote{animation, e, AnimationEvent::COMPLETE, nullptr});
    });
    // Only this kind carries event data. The note points at the callback's own argument, so a
    // listener must not keep the pointer after it returns.
    animation->onAnimationEvent([this, animation, listener](eng::TrackAnimation* e, const eng::SkeletonEvent& ev) {
        (this->*listener)(AnimationNote{animation, e, AnimationEvent::CUSTOM, &ev});
    });
}

void GameBattleLayer::traceEvent(const char* name, const char* detail) const {
    // Asked first, so that no string is built while tracing is off.
    if (!eng::trace::isEnabled()) return;
    std::string line = name;
    if (detail && *detail) {
        line += ' ';
        line += detail;
    }
    eng::trace::event("event", line);
}

void GameBattleLayer::setUpForTest(const RunSetup& setup) {
    // A field left empty in the set-up keeps its current value. Call this after init(), since
    // initUILayer() zeroes the distance, score, kills, seconds and coins.
    coreState_.distance = setup.distance.value_or(coreState_.distance);
    coreState_.killCount = setup.killCount.value_or(coreState_.killCount);
    coreState_.runSeconds = setup.runSeconds.value_or(coreState_.runSeconds);
    coreState_.coinCount = setup.coinCount.value_or(coreState_.coinCount);
    coreState_.guideMode = setup.guideMode.value_or(coreState_.guideMode);
    coreState_.runSpeed = setup.runSpeed.value_or(coreState_.runSpeed);
    coreState_.score = setup.score.value_or(coreState_.score);
    setUpHeroForTest(setup);
    setUpMapForTest(setup);
    setUpPickupsForTest(setup);
    setUpSkillsForTest(setup);
}

void GameBattleLayer::arrangeForTest(const eng::Node* actor, const ActorSetup& setup) {
    // The caller has only a const pointer. Comparing it with the run's own lists yields the
    // changeable actor, and true ends the search. The lambda is generic because monsters,
    // obstacles and items are different types.
    auto arrange = [this, actor, &setup](auto* own) {
        if (!own || own != actor) return false;
        if (setup.stopped) own->stopAllActions();
        if (setup.lane) {
            // The lane state and the height are set together, so that the actor stands where its
            // lane says.
            own->setLocationState(*setup.lane);
            own->setPositionY(float(getElementY(*setup.lane)));
        }
        if (setup.x) own->setPositionX(*setup.x);
        if (setup.shown) own->setVisible(*setup.shown);
        if (setup.hpChange) {
            using Actor = std::remove_pointer_t<decltype(own)>;
            // Decided at compile time for each actor type, because each HP method belongs to one
            // type only. For an item the change is ignored.
            if constexpr (std::is_same_v<Actor, MonsterSkeleton>) own->addMonsterHP(*setup.hpChange);
            if constexpr (std::is_same_v<Actor, ObstacleSkeleton>) own->addObstacleHP(*setup.hpChange);
        }
        return true;
    };
    for (MonsterSkeleton* monster : foesState_.monsters) {
        if (arrange(monster)) return;
    }
    for (MonsterSkeleton* b : bossesOnField()) {
        if (arrange(b)) return;
    }
    for (ObstacleSkeleton* obstacle : foesState_.hazards) {
        if (arrange(obstacle)) return;
    }
    for (ObstacleSkeleton* obstacle : foesState_.blockers) {
        if (arrange(obstacle)) return;
    }
    for (StageItemSkeleton* coin : pickupsState_.coins) {
        if (arrange(coin)) return;
    }
    for (StageItemSkeleton* slot :
         {pickupsState_.healPickup.get(), pickupsState_.roarPickup.get(), pickupsState_.emptyPickup.get(),
          pickupsState_.stormPickups[0], pickupsState_.stormPickups[1], pickupsState_.stormPickups[2],
          pickupsState_.magnetPickups[0], pickupsState_.magnetPickups[1], pickupsState_.magnetPickups[2]}) {
        if (arrange(slot)) return;
    }
    // Reached when no list held the actor; nothing has been changed then.
    eng::log("run", "arrangeForTest: the actor is not on the run's field");
}

bool GameBattleLayer::setPhase(RunPhase to) {
    // A step the phase rules refuse changes nothing and leaves no trace; the caller learns of it
    // from the result.
    if (!runPhaseAllows(phase_, to)) return false;
    phase_ = to;
    // The checker is told of the end and of a revival, because what it may expect of the hero's HP
    // changes there.
    if (to == RunPhase::STOPPING_WON || to == RunPhase::STOPPING_LOST) invariants_.runEnded(heroState_.heroHp);
    if (to == RunPhase::REVIVING) invariants_.revived();
    traceEvent("phase", runPhaseName(to));
    return true;
}

void GameBattleLayer::traceEvent(const char* name, int detail) const {
    // Tested here as well, to spare the number's conversion to text when tracing is off.
    if (!eng::trace::isEnabled()) return;
    traceEvent(name, std::to_string(detail).c_str());
}

// ---- set-up -----------------------------------------------------------------

bool GameBattleLayer::init() {
    if (!CScreenLayer::init()) return false;
    coreState_.winSize = eng::Director::getInstance()->getVisibleSize();

    // Set directly and not through setPhase(): this is the starting point, not a step from an
    // earlier phase.
    phase_ = RunPhase::ENTERING;
    traceEvent("phase", runPhaseName(phase_));

    eng::SpriteFrameCache::getInstance().addSheet(BLADE_SHEET, BLADE_TEXTURE);
    if (coreState_.stageInfo) music()->playMusic(coreState_.stageInfo->music);
    initBackGround(coreState_.stageInfo ? coreState_.stageInfo->map : 0);

    initHero();

    initSkills();
    initHeroAtk1();
    initUseItemSkill();
    initEffect();
    initMonster();
    initObstacle();
    initStageItem();
    initWinChest();

    // Made hidden and as large as the window. At DIM_Z it covers the ground but lies below the
    // lane elements, which start at depth 3.
    dimLayer_ = eng::ColorLayer::create(eng::Rgba{0, 0, 0, 177}, coreState_.winSize.width, coreState_.winSize.height);
    dimLayer_->setVisible(false);
    addChild(dimLayer_, DIM_Z);

    const int guide = guideStep();
    // The tutorial pattern needs both the stage and its guide step: stage 1 at step 23, stage 2 at
    // step 29. At another step the same stage gets an ordinary pattern. Guide mode 1 is what lets
    // update() look for the tutorial's stops.
    if (stageId() == 1 && guide == 23) {
        coreState_.guideMode = 1;
        startPattern(TUTORIAL_PATTERN_STAGE1);
    } else if (stageId() == 2 && guide == 29) {
        setHeroMaxHp(TUTORIAL_HP_STAGE2);
        coreState_.guideMode = 1;
        startPattern(TUTORIAL_PATTERN_STAGE2);
    } else {
        coreState_.guideMode = 0;
        startPattern(getMapElement(coreState_.difficulty));
    }

    touchListener_ = eng::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
    eng::Director::getInstance()->getEventDispatcher()->addNodeListener(touchListener_, this);

    keyListener_ = eng::KeyListener::create();
    keyListener_->onKeyPressed = [this](eng::KeyCode key) { onKeyPressed(key); };
    eng::Director::getInstance()->getEventDispatcher()->addNodeListener(keyListener_, this);

    swipeHint_ = eng::Sprite::create(SWIPE_HINT_FILE);
    // An empty sprite replaces a missing picture, so the lines below can use the hint without a
    // test.
    if (!swipeHint_) swipeHint_ = eng::Sprite::create();
    swipeHint_->setVisible(false);
    addChild(swipeHint_, HUD_Z + 1);

    // This also resets the run's counters, so a distance or score set earlier in init() would be
    // lost.
    initUILayer();
    if (RunFeedback* feedback = RunFeedback::create(this)) addChild(feedback, FEEDBACK_Z);

    // The timers come last, when the actors, the HUD and the first pattern they work on are in
    // place.
    scheduleUpdate();
    schedule(&GameBattleLayer::gameOverUpDate, 0.1f);
    schedule(&GameBattleLayer::stageRunTime, 1.0f);
    return true;
}

// ---- the frame --------------------------------------------------------------

void GameBattleLayer::update(float) {
    // A speed of 0 skips everything in this block, the frame counter included, so a stopped run
    // goes on at the same point of its rhythm.
    if (coreState_.runSpeed > 0) {
        backGroundMove(float(coreState_.runSpeed));
        // Once the hero is dying, distance, score and new map elements stop, while the ground and
        // the elements already placed still move.
        if (heroState_.hero && heroState_.heroAction != _HeroAction::DIE) {
            if (heroState_.heroAction == _HeroAction::SPRINT) {
                // The counter rises at the end of the frame, so it is seen as 0 to 5 and then, at
                // 6, set back: new map elements come every 6 frames. Distance grows on 0, 2 and 4,
                // which is three steps per round. A higher count left over from running is reset
                // at once.
                if (coreState_.frameCounter > 5) {
                    coreState_.frameCounter = 0;
                    mapElementUpDate(0);
                }
                if (coreState_.frameCounter % 2 == 0) distanceStep();
            } else {
                // Running has a round of 24 frames with distance steps at 0, 6, 12 and 18, so four
                // steps pass for each call for map elements, against three in a sprint.
                if (coreState_.frameCounter > 23) {
                    coreState_.frameCounter = 0;
                    // During a boss fight no new elements are asked for, but the counter still
                    // restarts and the distance goes on.
                    if (!bossState_.bossActive) mapElementUpDate(0);
                }
                if (coreState_.frameCounter % 6 == 0) {
                    distanceStep();
                    setStageBossShow(coreState_.distance);
                    // Comes after the distance step, so each new distance is compared once. A stop
                    // sets the speed to 0, yet the rest of this frame still runs. The counter
                    // therefore leaves its multiple of six, and the resumed run does not step
                    // again at once.
                    if (coreState_.guideMode == 1 || coreState_.guideMode == 2) guideDistanceHook();
                }
            }
            stageScoreNum(coreState_.score);
            stagePassLogic();
            heroUpdate();
        }
        itemSkillUpdate();
        mapElementLogic();
        ++coreState_.frameCounter;
    }
    // Outside the speed test, so the chest's coins keep moving while the world stands still.
    chestCoinUpdate();
    // Also checked at speed 0: while the player's flag is set, the hero is put into the running
    // action every frame.
    if (player()->getFuHuoOn()) setHeroAction(_HeroAction::RUN);
    if (heroState_.hero) {
        // Checked at the very end, so that it sees the HP, lane height and speed this frame
        // finished with. The second value is true while a lane switch is under way, when the
        // height may differ from the lane's.
        invariants_.frame({heroState_.heroHp, !heroState_.laneSwitchReady, heroState_.hero->getPositionY(),
                           BattleLanes::heroY(heroState_.heroLane), endState_.runStopped, coreState_.runSpeed});
    }
}

void GameBattleLayer::distanceStep() {
    // In the fever the distance stands still while the score keeps rising.
    if (!pickupsState_.feverOn) ++coreState_.distance;
    coreState_.score += 1.0f;
    // The label is written only when the number changed; the shown value starts at -1, so the
    // first comparison always differs.
    if (coreState_.distance != shownDistance_) {
        shownDistance_ = coreState_.distance;
        showNumber(distanceLabel_, coreState_.distance);
    }
}

void GameBattleLayer::addScore(float points) {
    coreState_.score += points;
}

void GameBattleLayer::countKill() {
    ++coreState_.killCount;
}

void GameBattleLayer::countObstacle() {
    ++coreState_.obstacleCount;
}

void GameBattleLayer::countCoin() {
    ++coreState_.coinCount;
}

void GameBattleLayer::setRunSpeed(int speed) {
    // Leaves the base speed alone, which is how resumeRunSpeed() can undo it.
    coreState_.runSpeed = speed;
}

void GameBattleLayer::resumeRunSpeed() {
    coreState_.runSpeed = coreState_.baseSpeed;
}

void GameBattleLayer::reopenWorld() {
    // Clears the pause and restores the speed only. Unlike pauseGame(false) it does not touch the
    // animations' time scales.
    coreState_.paused = false;
    coreState_.runSpeed = coreState_.baseSpeed;
}

void GameBattleLayer::setGuideMode(int mode) {
    coreState_.guideMode = mode;
}

void GameBattleLayer::stageRunTime(float) {
    // Neither the run's seconds nor the coin meter advance in the fever.
    if (!pickupsState_.feverOn) {
        ++coreState_.runSeconds;
        coinMeterTick();
    }
    traceRun();
    // Only the skill energy waits for the pause to end; the seconds above are counted before this
    // test.
    if (coreState_.paused) return;
    skillEnergyTick();
}

void GameBattleLayer::traceRun() const {
    if (!eng::trace::isEnabled()) return;
    char line[160];
    // A line longer than the buffer would be cut off, not written past its end.
    std::snprintf(
        line, sizeof line, "sec=%d distance=%d score=%d coins=%d kills=%d obstacles=%d hp=%g lane=%d speed=%d",
        coreState_.runSeconds, coreState_.distance, int(coreState_.score), coreState_.coinCount, coreState_.killCount,
        coreState_.obstacleCount, double(heroState_.heroHp), heroState_.heroLane, coreState_.runSpeed);
    eng::trace::event("run", line);
}

// ---- background -------------------------------------------------------------

void GameBattleLayer::initBackGround(int mapId) {
    char sheet[40], texture[40];
    std::snprintf(sheet, sizeof sheet, "BackGround/map%d.plist", mapId);
    std::snprintf(texture, sizeof texture, "BackGround/map%d.png", mapId);
    eng::SpriteFrameCache::getInstance().addSheet(sheet, texture);
    if (mapId < 0 || mapId > 2) {
        eng::log("run", "no background %d", mapId);
        return;
    }
    // The frames are called 0.png and 1.png whatever the map, so the sheet has to be added before
    // they are looked up.
    backdrop_ = eng::Sprite::createWithFrameName("0.png");
    if (backdrop_) {
        // Half the picture's height below the top edge, so the backdrop touches the top of the
        // window whatever its height.
        backdrop_->setPosition(eng::Vec2(coreState_.winSize.width * 0.5f,
                                         coreState_.winSize.height - backdrop_->getContentSize().height * 0.5f));
        addChild(backdrop_, BACKDROP_Z);
    }
    for (int j = 0; j < 2; ++j) {
        ground_[j] = eng::Sprite::createWithFrameName("1.png");
        if (!ground_[j]) continue;
        // The second piece starts one picture width to the right, so the two join without a gap.
        ground_[j]->setPosition(
            eng::Vec2(coreState_.winSize.width * 0.5f + float(j) * ground_[j]->getContentSize().width,
                      coreState_.winSize.height * 0.5f));
        addChild(ground_[j], GROUND_Z);
    }
    if (ground_[0]) coreState_.groundWidth = int(ground_[0]->getContentSize().width);
}

void GameBattleLayer::backGroundMove(float speed) {
    if (!ground_[0] || !ground_[1]) return;
    const float w = float(coreState_.groundWidth);
    // Positions are cut to whole points before and after the step, so the pieces do not drift
    // apart by fractions.
    float first = float(int(float(int(ground_[0]->getPositionX())) - speed));
    float second = 0;
    // A piece whose centre lies below minus half its width has left the screen on the left. With
    // width 1000 and speed 10, a first piece at -495 goes to -505, so it jumps to 1500 and the
    // second is set to 500, filling 0 to 1000.
    if (first < -w * 0.5f) {
        // A fresh alignment, without carrying the overshoot.
        first = float(int(w * 1.5f));
        second = float(int(w * 0.5f));
    } else {
        second = float(int(float(int(ground_[1]->getPositionX())) - speed));
        // The same with the roles exchanged: the second piece goes behind the first.
        if (second < -w * 0.5f) {
            first = float(int(w * 0.5f));
            second = float(int(w * 1.5f));
        }
    }
    ground_[0]->setPositionX(first);
    ground_[1]->setPositionX(second);
}

// ---- HUD --------------------------------------------------------------------

void GameBattleLayer::stageScoreNum(float value) {
    // The score is a float, but only its whole part is shown, so the label is left alone until
    // that changes.
    if (int(value) == shownScore_) return;
    shownScore_ = int(value);
    showNumber(scoreLabel_, shownScore_);
}

void GameBattleLayer::initUILayer() {
    coreState_.distance = coreState_.killCount = coreState_.runSeconds = coreState_.coinCount =
        coreState_.obstacleCount = 0;
    coreState_.score = 0;
    // No real value is -1, so the next update writes both labels even at 0.
    shownDistance_ = shownScore_ = -1;

    uiRoot_ = loadLayout(HUD_LAYOUT, HUD_Z);
    // Without the layout the run continues without its HUD; none of the buttons below is looked up
    // or bound.
    if (!uiRoot_) return;
    uiRoot_->setTouchEnabled(false);

    auto* head = findWidget("playerHead");
    if (auto* face = findWidget<eng::ui::ImageView>("touXiang", head); face && heroState_.heroInfo) {
        char frame[16];
        std::snprintf(frame, sizeof frame, "%d.png", heroState_.heroInfo->headImage);
        if (eng::Sprite* icon = eng::Sprite::createWithFrameName(frame)) {
            const eng::Size size = face->getContentSize();
            icon->setPosition(eng::Vec2(size.width * 0.5f + 5, size.height * 0.5f + 2));
            face->addChild(icon);
        }
    }
    hpBar_ = findWidget<eng::ui::LoadingBar>("HPNum", head);
    staminaBar_ = findWidget<eng::ui::LoadingBar>("tiliNum", head);
    distanceLabel_ = findWidget<eng::ui::DigitAtlasText>("juli/number");
    scoreLabel_ = findWidget<eng::ui::DigitAtlasText>("defen/number");
    // Room for every digit the run can reach, so a growing number never allocates mid-run.
    for (eng::ui::DigitAtlasText* label : {distanceLabel_, scoreLabel_}) {
        showNumber(label, 999999999);
        showNumber(label, 0);
    }
    // Needs a maximum above 0 for the division, and drops the fraction: 50 of 99 HP is 50.5 and
    // shows as 50 percent.
    if (hpBar_ && heroState_.heroMaxHp > 0)
        hpBar_->setPercent(float(int(heroState_.heroHp / heroState_.heroMaxHp * 100)));

    pauseButton_ = findWidget<eng::ui::Button>("pause");
    bindTouchEnded(pauseButton_, &GameBattleLayer::onPauseClickCallBack);

    attackButton_ = findWidget<eng::ui::Button>("attackLocation");
    if (attackButton_) {
        attackButton_->setTouchEnabled(true);
        attackButton_->setTouchHandler([this](eng::Ref* sender, WidgetTouch type) {
            // The attack answers when the finger goes down; the other HUD buttons wait until it is
            // lifted.
            if (type == WidgetTouch::BEGAN) onAtkClickCallBack(sender, type);
        });
        if (eng::Sprite* picture = eng::Sprite::create(ATTACK_PICTURE)) {
            // The picture is a child of the run's layer, not of the button, so it has to copy the
            // button's place.
            picture->setPosition(attackButton_->getPosition());
            picture->setScale(1.2f);
            addChild(picture, HUD_BUTTON_Z);
        }
    }

    skillLocation_ = findWidget<eng::ui::Button>("skillLocation");
    bindTouchEnded(skillLocation_, &GameBattleLayer::onSkillClickCallBack);
    // The drawn skill button only sits at this spot; the layout's own button receives the touch.
    if (skillLocation_) initSkillButton(skillLocation_->getPosition());

    // Before that step the button is neither looked up nor bound, and the E key does nothing
    // either.
    if (guideStep() > SUMMON_BUTTON_FROM_STEP) {
        summonButton_ = findWidget<eng::ui::Button>("callLocation");
        bindTouchEnded(summonButton_, &GameBattleLayer::onSummonClickCallBack);
        if (summonButton_) {
            if (eng::Sprite* picture = eng::Sprite::create(SUMMON_PICTURE)) {
                picture->setPosition(summonButton_->getPosition());
                addChild(picture, HUD_BUTTON_Z);
            }
        }
    }
}

// ---- pausing ----------------------------------------------------------------

void GameBattleLayer::pauseGame(bool pause) {
    const bool stop = pause;
    // Resuming always goes back to the base speed, whatever the speed was before the stop.
    coreState_.runSpeed = stop ? 0 : coreState_.baseSpeed;
    // The second argument is the time scale an animation gets back on resuming. It is not
    // remembered from before the pause, so a change to an effect's normal speed has to be made
    // here too.
    auto scale = [stop](eng::AnimatedSkeleton* animation, float normal) {
        if (animation) animation->setTimeScale(stop ? 0 : normal);
    };
    scale(heroState_.hero, 1);
    scale(skillsState_.heroSkill, 1);
    for (eng::AnimatedSkeleton* star : pickupsState_.starEffects) scale(star, 1);
    for (eng::AnimatedSkeleton* burst : pickupsState_.burstEffects) scale(burst, 0.6f);
    scale(skillsState_.flashEffect, 0.3f);
    scale(skillsState_.sprintEffect, 0.7f);
    // Skipped while the shield item is off, so that its idle effect is not set going by a resume.
    if (skillsState_.shieldItemOn) scale(skillsState_.shieldEffect, 0.8f);
    for (MonsterSkeleton* monster : foesState_.monsters) {
        if (monster) scale(monster->getMonsterAction(), 1);
    }
    for (StageItemSkeleton* coin : pickupsState_.coins) {
        if (coin) scale(coin->getSkeleton(), 1);
    }
    for (StageItemSkeleton* slot :
         {pickupsState_.healPickup.get(), pickupsState_.roarPickup.get(), pickupsState_.stormPickups[0],
          pickupsState_.stormPickups[1], pickupsState_.stormPickups[2]}) {
        if (slot) scale(slot->getSkeleton(), 0.8f);
    }
    for (StageItemSkeleton* slot : {pickupsState_.emptyPickup.get(), pickupsState_.magnetPickups[0],
                                    pickupsState_.magnetPickups[1], pickupsState_.magnetPickups[2]}) {
        if (slot) scale(slot->getSkeleton(), 1);
    }
    if (bossState_.boss) {
        scale(bossState_.boss->getMonsterAction(), 1);
        for (eng::AnimatedSkeleton* marker : bossState_.warnMarkers) scale(marker, 0.8f);
        // The warning lines are plain sprites without a time scale, so their actions are paused
        // and resumed instead.
        for (eng::Sprite* line : bossState_.warnLines) {
            if (!line) continue;
            if (stop) {
                line->pause();
            } else {
                line->resume();
            }
        }
    }
    // Read by stageRunTime(), which then adds no skill energy.
    coreState_.paused = pause;
}

void GameBattleLayer::onPauseClickCallBack(eng::Ref*, WidgetTouch) {
    // Over the run's end the pause face's way back to the city would skip the result.
    if (!runPhaseCanPause(phase_)) return;
    music()->playEngine(BUTTON_SOUND);
    // The engine stops only under the pause face, whose buttons start it again:
    // paused under another pop-up, nothing would ever resume the run.
    if (isPopupOpen()) return;
    CSetupLayer* settings = CSetupLayer::create();
    // Returning here leaves the engine running, as there would be no pause face to start it again.
    if (!settings) return;
    settings->showLayer(CSetupLayer::RUN_MODE);
    addChild(settings, SETTINGS_Z);
    // Marks the pop-up as open, so another pause request stops at the test above and does not add
    // a second face.
    setPopupOpen(true);
    eng::Director::getInstance()->pause();
}

// ---- keys and controller buttons ----------------------------------------------

void GameBattleLayer::onKeyPressed(eng::KeyCode key) {
    auto* director = eng::Director::getInstance();
    if (director->isPaused()) {
        // The pause face is open: Esc continues the run as its button does.
        if (key == eng::KeyCode::ESCAPE || key == eng::KeyCode::BACK) {
            for (eng::Node* child : getChildren()) {
                if (auto* settings = dynamic_cast<CSetupLayer*>(child)) settings->continueRun();
            }
        }
        // While the engine is paused no other key reaches the run.
        return;
    }
    switch (key) {
        case eng::KeyCode::UP:
            // One more than the dead zone, 25 points, is the smallest move that counts as a swipe.
            keySwipe(BattleLanes::SWIPE_DEAD_ZONE + 1);
            break;
        case eng::KeyCode::DOWN:
            keySwipe(-(BattleLanes::SWIPE_DEAD_ZONE + 1));
            break;
        case eng::KeyCode::SPACE:
            // Sends the same event as a finger going down, because the attack button reacts to
            // that one.
            onAtkClickCallBack(attackButton_, WidgetTouch::BEGAN);
            break;
        case eng::KeyCode::S:
            onSkillClickCallBack(skillLocation_, WidgetTouch::ENDED);
            break;
        case eng::KeyCode::E:
            if (summonButton_) onSummonClickCallBack(summonButton_, WidgetTouch::ENDED);
            break;
        case eng::KeyCode::ESCAPE:
        case eng::KeyCode::BACK:
            // The same key opens the pause face here and closes it in the branch above.
            onPauseClickCallBack(pauseButton_, WidgetTouch::ENDED);
            break;
        default:
            break;
    }
}

// ---- the tutorial's stops ------------------------------------------------------

void GameBattleLayer::guideDistanceHook() {
    for (const GuideStop& stop : GUIDE_STOPS) {
        // The distance must match exactly. Stops passed in a sprint are not shown, because
        // update() calls this hook only while the hero is not sprinting.
        if (stop.stage != stageId() || stop.distance != coreState_.distance) continue;
        pauseGame(true);
        if (stop.hint != 0 && swipeHint_) {
            const float midY = coreState_.winSize.height * 0.5f;
            swipeHint_->setVisible(true);
            // An earlier hint repeats forever, so it has to be stopped before the new one starts.
            swipeHint_->stopAllActions();
            if (stop.hint > 0) {
                swipeHint_->setPosition(eng::Vec2(600, midY));
                // Glides 100 points up in 0.6 s, then jumps back to the middle and repeats.
                swipeHint_->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::MoveBy::create(0.6f, eng::Vec2(0, 100)), eng::Place::create(eng::Vec2(600, midY)))));
            } else {
                // The downward hint starts 100 points higher and glides to the middle, so both
                // hints cover the same stretch.
                swipeHint_->setPosition(eng::Vec2(600, midY + 100));
                swipeHint_->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::MoveTo::create(0.6f, eng::Vec2(600, midY)), eng::Place::create(eng::Vec2(600, midY + 100)))));
            }
        }
        showGuideStep(stop.step);
        // At most one stop is shown for a distance.
        return;
    }
}
