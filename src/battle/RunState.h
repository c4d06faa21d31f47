#pragma once
// The run's state as plain data, one struct per concern. Each is written by
// its concern's source file (named on the struct) and read by the others;
// a concern changes another's state only through that concern's operations
// (addScore, setRunSpeed, guardHero, healHero, startPattern, markRunLost, ...).
// A run starts from the defaults below, which its concerns' set-up completes.
// Outside the run, RunView shows them read-only, and the actors and table rows
// they point at too (DeepConstPtr). tools/layers/run_state_writes.py (the
// run_state_writes test) holds the rule.
#include <array>

#include "engine/core/Types.h"
#include "src/battle/ActorPool.h"
#include "src/battle/DeepConstPtr.h"

namespace eng {
class Action;
class AnimatedSkeleton;
class Sprite;
class TimedAction;
}   // namespace eng

struct _HeroInfo;
struct _SkillInfo;
struct _StageInfo;
class BattleSkillButton;
class MonsterSkeleton;
class ObstacleSkeleton;
class StageItemSkeleton;

// The hero's action in a run.
enum class _HeroAction : int {
    ATTACK = 0,
    SKILL = 1,
    DIE = 2,
    RISE = 3,
    FALL_AND_SPRINT = 4,
    SPRINT = 5,
    NONE = 6,
    RUN = 7,
    WIN = 8,
};

// The run as a whole: the stage, the world's speed, the tallies and the
// tutorial's mode (GameBattleLayer.cpp).
struct RunCoreState {
    eng::Size winSize;
    int groundWidth = 0;
    int frameCounter = 0;
    int difficulty = 0;
    int runSpeed = 0;
    int baseSpeed = 15;
    int parkX = -2000;
    int distance = 0;
    int killCount = 0;
    int runSeconds = 0;
    int coinCount = 0;
    int obstacleCount = 0;
    float score = 0;
    bool paused = false;   // a tutorial stop waits for its overlay
    DeepConstPtr<_StageInfo> stageInfo = nullptr;
    int guideMode = 0;
    bool endless = false;
};

// The hero: its figure, stats, lane and the player's touch (GameBattleLayerHero.cpp).
struct RunHeroState {
    DeepConstPtr<_HeroInfo> heroInfo = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> hero = nullptr;
    _HeroAction heroAction = _HeroAction::NONE;
    int heroId = 0;
    int heroLane = 1;
    int shotTargetX = 0;
    float heroX = 300;
    float laneMidY = 200;
    float laneStep = 100;
    DeepConstPtr<eng::Sprite> bladeLight = nullptr;
    int heroAtk = 0;
    int heroSkillAtk = 0;
    float heroHp = 0;
    float heroMaxHp = 0;
    bool heroGuarded = false;
    bool hitBlink = false;
    int effectTimer = 0;   // frames since the hero's guard began (a hit's blink, a shield, a second life)
    bool obstacleBlocked = false;
    int blockingObstacle = -1;        // the blocker that carries the hero back
    bool reviving = false;            // a revive bought on the result screen brings the hero back
    std::array<int, 4> shotLanes{};   // the lane each projectile flies in
    bool attackReady = true;
    bool touchBegan = false;
    bool laneSwitchReady = true;
    float touchStartY = 0;
    float touchDeltaY = 0;
    float touchLastY = 0;
    // Gem bonuses by kind (sockets cannot change during a run) and the attack
    // values the run started with, which a roar's end returns to.
    std::array<int, 8> gemBonus{};
    int startAtk = 0, startSkillAtk = 0;
};

// The map-element schedule (GameBattleLayerMap.cpp).
struct RunMapState {
    int patternId = 0;
    int patternStep = 0;
};

// Monsters and obstacles (GameBattleLayerFoes.cpp).
struct RunFoesState {
    ActorPool<MonsterSkeleton, 8> monsters;
    ActorPool<ObstacleSkeleton, 5> hazards;
    ActorPool<ObstacleSkeleton, 5> blockers;
};

// Coins, pickups, their effects and the coin fever (GameBattleLayerPickups.cpp).
struct RunPickupsState {
    bool feverOn = false;
    int feverSteps = 0;   // the fever's fast map steps so far
    ActorPool<eng::AnimatedSkeleton, 3> starEffects;
    ActorPool<eng::AnimatedSkeleton, 5> burstEffects;
    int roarTimer = 0;
    int magnetTimer = 0;
    DeepConstPtr<eng::AnimatedSkeleton> healEffect = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> roarEffect = nullptr;
    ActorPool<eng::AnimatedSkeleton, 6> stormBolts;
    DeepConstPtr<eng::AnimatedSkeleton> magnetEffect = nullptr;
    int coinMeter = 0;
    bool magnetOn = false;
    ActorPool<StageItemSkeleton, 24> coins;
    DeepConstPtr<StageItemSkeleton> healPickup = nullptr;
    DeepConstPtr<StageItemSkeleton> roarPickup = nullptr;
    ActorPool<StageItemSkeleton, 3> stormPickups;
    DeepConstPtr<StageItemSkeleton> emptyPickup = nullptr;
    ActorPool<StageItemSkeleton, 3> magnetPickups;
    std::array<DeepConstPtr<StageItemSkeleton>, 12> chestCoins{};   // the coins the win chest throws out
    // The roar's pulse of the hero for each lane's scale, made once and replayed.
    std::array<DeepConstPtr<eng::TimedAction>, 3> roarPulses{};
};

// Bosses, their strikes and warnings (GameBattleLayerBoss.cpp).
struct RunBossState {
    std::array<DeepConstPtr<eng::Sprite>, 2> warnLines{};
    int warnedLane = 0;
    int middleStrike = 0;
    int sideStrike = 3;
    bool bossActive = false;
    bool bossStrikeOn = false;
    std::array<bool, 6> strikeLaunched{};
    std::array<std::array<DeepConstPtr<eng::AnimatedSkeleton>, 6>, 3> bossStrikes{};
    DeepConstPtr<eng::AnimatedSkeleton> bossWarning = nullptr;
    std::array<DeepConstPtr<eng::AnimatedSkeleton>, 2> warnMarkers{};
    DeepConstPtr<MonsterSkeleton> boss = nullptr;
    std::array<DeepConstPtr<MonsterSkeleton>, 2> bossMates{};
    int castingGroup = 0;           // the strike group of the boss whose strikes fly
    bool strikeCommitted = false;   // the cast has ended: its strike runs out whatever becomes of the boss
    std::array<DeepConstPtr<eng::Action>, 3> bossActions{};   // kept: the two lines' blinks and the strike volley
};

// The hero's skill, the item skills and the assist hero (GameBattleLayerSkills.cpp).
struct RunSkillsState {
    int sprintItemDistance = 0;
    int rebirthStartDistance = 0;
    bool sprintItemOn = false;
    bool shieldItemOn = false;
    bool lastStandItemOn = false;
    bool rebirthItemOn = false;
    DeepConstPtr<_SkillInfo> sprintItem = nullptr;
    DeepConstPtr<_SkillInfo> shieldItem = nullptr;
    DeepConstPtr<_SkillInfo> lastStandItem = nullptr;
    DeepConstPtr<_SkillInfo> rebirthItem = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> heroSkill = nullptr;
    std::array<DeepConstPtr<eng::AnimatedSkeleton>, 4> heroSkillExtras{};
    DeepConstPtr<eng::AnimatedSkeleton> flashEffect = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> sprintEffect = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> shieldEffect = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> rebirthEffect = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> rebirthSprintEffect = nullptr;
    std::array<DeepConstPtr<eng::AnimatedSkeleton>, 4> tigerShots{};
    DeepConstPtr<eng::AnimatedSkeleton> helpHero = nullptr;
    DeepConstPtr<eng::AnimatedSkeleton> helpHeroSkill = nullptr;
    std::array<DeepConstPtr<eng::AnimatedSkeleton>, 4> helpHeroSkillExtras{};
    DeepConstPtr<BattleSkillButton> skillButton = nullptr;
    std::array<DeepConstPtr<eng::Sprite>, 4> iceShots{};
    int skillLane = 1;
    int extraSkillIndex = 0;
    int skillEnergy = 100;
    bool skillActive = false;
    bool skillHitting = false;
    bool sprinting = false;
    bool summonActive = false;
    bool extraCaster = false;   // the extra skill animations being launched are the assist hero's
    std::array<DeepConstPtr<eng::Action>, 7> skillActions{};   // kept: the casts' timing
};

// The end of the run: the goal or the fall, the slowing down, the chest (GameBattleLayerEnd.cpp).
struct RunEndState {
    bool runStopped = false;
    bool runEnding = false;
    bool stageWon = false;
    DeepConstPtr<eng::AnimatedSkeleton> winChest = nullptr;
    bool chestOpened = false;   // the chest's coins have flown out
};
