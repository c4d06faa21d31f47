#pragma once
// The run: the scrolling battlefield, the hero in its three lanes, the stream
// of coins, monsters, obstacles and pickups, bosses, skills and the end of the
// run. One class, its implementation split by concern: each group of methods
// below names the source file that owns it, and each concern's state is a
// plain struct of RunState.h written by that file. From outside, RunView reads
// the run and setUpForTest puts it into a state for a test.
#include <array>
#include <vector>

#include "engine/core/Types.h"
#include "src/battle/RunInvariants.h"
#include "src/battle/RunPhase.h"
#include "src/battle/RunSetup.h"
#include "src/battle/RunState.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class KeyListener;
class TouchListener;
class ColorLayer;
class AnimatedSkeleton;
class Sprite;
class Touch;
class TrackAnimation;
struct SkeletonEvent;
enum class KeyCode;
}   // namespace eng
namespace eng::ui {
class Button;
class LoadingBar;
class DigitAtlasText;
}   // namespace eng::ui

struct _MonsterInfo;
struct _StageItem;
class MonsterSkeleton;
class ObstacleSkeleton;
class StageItemSkeleton;

class GameBattleLayer : public CScreen<GameBattleLayer> {
public:
    static constexpr const char* SCENE_NAME = "GameBattleLayer";

    // What an animation listener hears: which animation, which entry, and what happened.
    enum class AnimationEvent { START, END, COMPLETE, CUSTOM };
    struct AnimationNote {
        eng::AnimatedSkeleton* source;
        eng::TrackAnimation* entry;
        AnimationEvent kind;
        const eng::SkeletonEvent* event;   // the custom event; null otherwise
        const char* name() const;          // the entry's animation name
        bool is(AnimationEvent k, const char* animation) const;
    };
    using Listener = void (GameBattleLayer::*)(const AnimationNote& note);
    // Sends every start, end, completion and custom event of the animation to the listener.
    void listen(eng::AnimatedSkeleton* animation, Listener listener);

    // ---- the core: construction, set-up, the frame and 1-second steps, background,
    // HUD, pausing and the tutorial stops (GameBattleLayer.cpp)
    GameBattleLayer();
    ~GameBattleLayer() override;
    void update(float dt) override;
    bool init() override;

    void stageRunTime(float dt);
    void initBackGround(int mapId);
    void backGroundMove(float speed);
    void stageScoreNum(float value);
    void pauseGame(bool pause);
    void onPauseClickCallBack(eng::Ref* sender, WidgetTouch type);
    void initUILayer();
    // The desktop keys and game-controller buttons, on the same handlers as touches.
    void onKeyPressed(eng::KeyCode key);
    // One step of the distance: a metre (not in the fever) and a point.
    void distanceStep();
    // The tallies and the world's speed: the other concerns count and change them through these.
    void addScore(float points);
    void countKill();
    void countObstacle();
    void countCoin();
    void setRunSpeed(int speed);
    void resumeRunSpeed();   // back to the stage's own speed
    void setGuideMode(int mode);
    // A revive gives the world back its speed, with no tutorial stop held over from before the fall.
    void reopenWorld();
    // Tests only: see RunSetup and ActorSetup (an actor not on the run's field is refused).
    void setUpForTest(const RunSetup& setup);
    void arrangeForTest(const eng::Node* actor, const ActorSetup& setup);
    // The run's phase, changed only here: a change the rules do not allow is
    // refused (false) and the caller leaves undone what came with it.
    bool setPhase(RunPhase to);
    RunPhase phase() const { return phase_; }
    // "F event NAME DETAIL" trace lines.
    void traceEvent(const char* name, const char* detail = nullptr) const;
    void traceEvent(const char* name, int detail) const;

    // The stage record's id (0 for the endless run's record) and whether this is the endless run.
    int stageId() const;

    // ---- the hero: stats, actions, lanes, attack, hit points, its guard (GameBattleLayerHero.cpp)
    // Set-up: the hero the player chose (at construction), then its figure running in and its blade light.
    void chooseHero();
    void initHero();
    eng::AnimatedSkeleton* initHeroAction(int id);
    void setHeroAction(_HeroAction action);
    void setHeroLocation(int lane);
    void setOnTouchMoved(int dy);
    void addHeroHp(int delta);
    void setHeroSound(_HeroAction kind);
    int getHeroGemNum(int kind) const;
    void onAtkClickCallBack(eng::Ref* sender, WidgetTouch type);
    void heroUpdate();
    void hero_StateEvent(const AnimationNote& note);
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    // An up or down key: a whole swipe at once.
    void keySwipe(int dy);
    void _HeroLocationEnd();
    // The hero's move back to its running x over 1 s (after a blocker let go, or a fall).
    void returnToRunningX();
    // A vertical swipe of dy points, whether from a touch or a key: the tutorial's
    // swipe steps first, then the lane switch.
    void swipeLane(float dy);
    // Tutorial hooks: the stop at a distance, and the steps a swipe or a release completes.
    void guideDistanceHook();
    void completeGuideStep(int next);
    void launchProjectile();
    // The guard: nothing hurts the hero while it holds. A guard that starts (a
    // hit's blink, a shield, a sprint, the fever, a second life, the whirl's first
    // blow) counts its frames from 0; the sword skill's press holds it without
    // restarting the count; endGuard drops it with any blink, settleGuard leaves it
    // to whatever still guards (guardHeld).
    void guardHero();
    void holdGuard();
    void endGuard();
    void settleGuard();
    // What pickups, foes and skills do to the hero: a heal up to a cap, the
    // hit points set (and their maximum), the roar's attack bonus and its end,
    // a blocker carrying the hero back, and the end of a cast's hero action.
    void healHero(float points, float cap);
    void setHeroMaxHp(float hp);
    void raiseAttack(int bonus);
    void restoreAttack();
    void holdHeroBack(int blocker);
    void markHeroRunning();
    // The hurt flash: the hero's figure drawn in a tint (white for none); no rule reads it.
    void tintHero(eng::Rgb tint);

    // ---- the map-element schedule: patterns, placing, depth, clearing (GameBattleLayerMap.cpp)
    void mapElementUpDate(float dt);
    int getMapElement(int group);
    void setMapElementByID(const std::vector<int>& codes);
    int getElementY(int lane) const;
    void setMapElementZOrder();
    void mapElementOver();
    // A pattern from its first step (the tutorial's, the fever's, the stage's).
    void startPattern(int pattern);

    // ---- monsters and obstacles: pools, movement, contact, hits (GameBattleLayerFoes.cpp)
    void initMonster();
    void initObstacle();
    void monsterInjuredAtk1(MonsterSkeleton* monster);
    void monsterInjuredAtk2(MonsterSkeleton* monster);
    void obstacleInjuredAtk1(ObstacleSkeleton* obstacle);
    void obstacleInjuredAtk2(ObstacleSkeleton* obstacle);
    void setMapElementInjure();
    // Every actor's per-frame step: opponents, coins and pickups, bosses.
    void mapElementLogic();
    void monsterUpdate(MonsterSkeleton* monster);
    void blockerUpdate(int index);
    void hazardUpdate(ObstacleSkeleton* hazard);

    // ---- coins, pickups, effects and the coin fever (GameBattleLayerPickups.cpp)
    void initEffect();
    void initStageItem();
    void setStageItem(int pickupId, int lane);
    void stageItemUpdate(StageItemSkeleton* slot);
    void stageItemLogic(_StageItem* record);
    eng::AnimatedSkeleton* getStarAction();
    eng::AnimatedSkeleton* getBaoDianAction();
    void star_StateEvent(const AnimationNote& note);
    void baoDian_StateEvent(const AnimationNote& note);
    void stageItemEffect_StateEvent(const AnimationNote& note);
    void coinUpdate(StageItemSkeleton* coin);
    void takeCoin();
    void showBurst(float x, float y);
    void feverUpdate();
    void _FeverSprintStart();
    void _FeverSprintEnd();
    void whiteFlash(void (GameBattleLayer::*middle)(), void (GameBattleLayer::*after)());
    void _FeverEnded();
    void coinMeterTick();
    // One map step in the fever: after its last the fever ends.
    void feverMapStep();

    // ---- bosses and their warnings (GameBattleLayerBoss.cpp)
    void initBoss(_MonsterInfo* record);
    void initYuJing();
    void setStageBossShow(int atDistance);
    void bossUpdate();
    void bossLogic(MonsterSkeleton* b);
    void bossSkillLogic(eng::AnimatedSkeleton* strike, int index, bool launched);
    void setBossSkillYuJing(int side);
    void boss_StateEvent(const AnimationNote& note);
    void diJing_StateEvent(const AnimationNote& note);
    void renMa_StateEvent(const AnimationNote& note);
    void bossYuJing_StateEvent(const AnimationNote& note);
    // A boss comes on the field, behind its warning.
    void bringIn(MonsterSkeleton* b);
    // A boss on the field leaves when the hero dies or rises.
    void bossLeave();
    // Every boss on the field (the stage's, or the endless run's three), for depth,
    // injured marks and pausing.
    std::array<MonsterSkeleton*, 3> bossesOnField();
    std::array<const MonsterSkeleton*, 3> bossesOnField() const;
    // The three listeners' common work, for the boss of one strike group.
    void bossStateEvent(const AnimationNote& note, int group);
    // Every 0.25 s after a cast: a middle and a side strike (the volley's fourth step ends the strike).
    void launchStrikes();
    // A dead or leaving boss's strike: the warnings go and nothing more hurts.
    void calmStrike();

    // ---- the hero's skill, item skills and the assist hero (GameBattleLayerSkills.cpp)
    eng::AnimatedSkeleton* initHeroSkill(int id);
    void initHeroAtk1();
    void initUseItemSkill();
    void itemSkillUpdate();
    void onSkillClickCallBack(eng::Ref* sender, WidgetTouch type);
    void onSummonClickCallBack(eng::Ref* sender, WidgetTouch type);
    void heroSkill_StateEvent(const AnimationNote& note);
    void helpHeroSkill_StateEvent(const AnimationNote& note);
    void helpHero_StateEvent(const AnimationNote& note);
    void shanGuang_StateEvent(const AnimationNote& note);
    // Set-up step 7: the hero's skill animations and the assist hero.
    void initSkills();
    // The skill button at the HUD's "skillLocation", shown ready.
    void initSkillButton(const eng::Vec2& position);
    // The 1-second step's skill energy.
    void skillEnergyTick();
    // The skill and item part of the hero's per-frame step (while guarded).
    void heroSkillUpdate();
    // What the hero's own animation events mean for skills and item skills.
    void heroCastEvent(const eng::SkeletonEvent& event);
    void heroCastEnd();
    // The sprint's mark and flame on the hero, lent to the fever's sprint.
    void showSprint();
    void hideSprint();
    void lastStandSprintStart();
    void rebirthSprintStart();
    void rebirthEffectShow();
    // One of the four projectiles of heroes 3 and 4 (null for other heroes).
    eng::Node* projectile(int index);
    // The flash of a cast at its caster, and the skill of one caster (the hero or the assist hero).
    void showSkillFlash(int caster, const eng::Node* at);
    void castSkill(int caster, bool assist);
    void _LaunchSkillExtra();
    void _HeroSkillEnd();
    void _HolySkillEnd(bool assist);
    void _AssistSkillEnd();
    // After an assist hero's cast: the world and the hero move again.
    void releaseWorld();
    // Whether something besides a hit's blink still guards the hero (the sword
    // master's whirl, a shield, a sprint, the fever, a second life).
    bool guardHeld() const;

    // ---- the end of the run: passing, slowing down, the chest, results (GameBattleLayerEnd.cpp)
    void stagePassLogic();
    // The hero's fall ends the run ("event end lost" once); a revive undoes the end.
    void markRunLost();
    void undoRunEnd();
    void gameOverUpDate(float dt);
    void setStageOverInfo();
    void winBaoXiang_StateEvent(const AnimationNote& note);
    void openWinChest();
    // The chest coins' per-frame check and the result screen after a win.
    void chestCoinUpdate();
    // At the start of the hero's "Win".
    void showWinChest();
    // At the end of the hero's "Die" without a rebirth: the results and the result screen.
    void runLost();
    // Set-up: the chest a win opens.
    void initWinChest();
    void showResult(int type);
    // A revive gives the run back: its result screen goes.
    void removeResultScreens();

private:
    friend class RunView;

    void traceRun() const;
    // setUpForTest's part for each concern.
    void setUpHeroForTest(const RunSetup& setup);
    void setUpMapForTest(const RunSetup& setup);
    void setUpPickupsForTest(const RunSetup& setup);
    void setUpSkillsForTest(const RunSetup& setup);

    RunCoreState coreState_;
    RunHeroState heroState_;
    RunMapState mapState_;
    RunFoesState foesState_;
    RunPickupsState pickupsState_;
    RunBossState bossState_;
    RunSkillsState skillsState_;
    RunEndState endState_;
    // The screen's own nodes: the HUD, the backdrop and the input listeners (GameBattleLayer.cpp).
    eng::ui::Widget* uiRoot_ = nullptr;
    eng::ColorLayer* dimLayer_ = nullptr;
    eng::TouchListener* touchListener_ = nullptr;
    eng::KeyListener* keyListener_ = nullptr;
    eng::Sprite* backdrop_ = nullptr;
    std::array<eng::Sprite*, 2> ground_{};
    eng::Sprite* swipeHint_ = nullptr;
    eng::ui::LoadingBar* hpBar_ = nullptr;
    eng::ui::LoadingBar* staminaBar_ = nullptr;
    eng::ui::DigitAtlasText* distanceLabel_ = nullptr;
    eng::ui::DigitAtlasText* scoreLabel_ = nullptr;
    int shownDistance_ = -1, shownScore_ = -1;   // what the labels show, so they are set on change only
    eng::ui::Button* pauseButton_ = nullptr;
    eng::ui::Button* attackButton_ = nullptr;
    eng::ui::Button* skillLocation_ = nullptr;
    eng::ui::Button* summonButton_ = nullptr;
    RunPhase phase_ = RunPhase::ENTERING;
    RunInvariants invariants_;
};
