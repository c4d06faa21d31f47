#pragma once
// A read-only view of a run, for whatever watches it from outside (the
// autoplayer, tests, the run's feedback): the phase, the hero's lane and
// readiness, the HUD and what is on the field, and each concern's state as it
// stands, without reaching into the run's members.
#include <array>

#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/Button.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/data/CHeroInfo.h"

class RunView {
public:
    explicit RunView(const GameBattleLayer& run) : run_(run) {}

    RunPhase phase() const { return run_.phase(); }
    const RunCoreState& coreState() const { return run_.coreState_; }
    const RunHeroState& heroState() const { return run_.heroState_; }
    const RunMapState& mapState() const { return run_.mapState_; }
    const RunFoesState& foesState() const { return run_.foesState_; }
    const RunPickupsState& pickupsState() const { return run_.pickupsState_; }
    const RunBossState& bossState() const { return run_.bossState_; }
    const RunSkillsState& skillsState() const { return run_.skillsState_; }
    const RunEndState& endState() const { return run_.endState_; }

    // The hero runs or attacks in a phase that takes the player's swipes and buttons.
    bool heroFree() const {
        const bool acting =
            run_.heroState_.heroAction == _HeroAction::RUN || run_.heroState_.heroAction == _HeroAction::ATTACK;
        return run_.heroState_.hero && acting && runPhaseTakesMoves(run_.phase()) && !run_.endState_.runEnding;
    }
    // The skill and the summon may act now (the world is not held or sprinting).
    bool castsAllowed() const { return runPhaseTakesCasts(run_.phase()); }
    bool guideStopped() const { return run_.coreState_.paused; }   // a tutorial stop waits for its overlay
    bool guided() const { return run_.coreState_.guideMode != 0; }
    bool endless() const { return run_.coreState_.endless; }
    int distance() const { return run_.coreState_.distance; }
    float heroHp() const { return run_.heroState_.heroHp; }
    float score() const { return run_.coreState_.score; }
    // The hero's or the assist hero's skill is under way.
    bool casting() const { return run_.skillsState_.skillActive || run_.skillsState_.summonActive; }
    int skillEnergy() const { return run_.skillsState_.skillEnergy; }

    int heroLane() const { return run_.heroState_.heroLane; }
    bool laneSwitchReady() const { return run_.heroState_.laneSwitchReady; }
    bool attackReady() const { return run_.heroState_.attackReady; }
    float heroX() const { return run_.heroState_.hero ? run_.heroState_.hero->getPositionX() : run_.heroState_.heroX; }
    int heroReach() const { return run_.heroState_.heroInfo ? run_.heroState_.heroInfo->reach : 0; }
    float laneMidY() const { return run_.heroState_.laneMidY; }
    // The assist hero came along: one is assigned and the run has its figure.
    bool assistBrought() const {
        return run_.skillsState_.helpHero && run_.heroState_.heroInfo &&
               CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(run_.heroState_.heroId) != -1;
    }

    // The HUD's buttons (null where the run has none).
    const eng::Node* attackButton() const { return run_.attackButton_; }
    const eng::Node* skillButton() const { return run_.skillsState_.skillButton ? run_.skillLocation_ : nullptr; }
    const eng::Node* summonButton() const { return run_.summonButton_; }
    const eng::Node* pauseButton() const { return run_.pauseButton_; }
    // The HUD's layout, for finding its widgets by name.
    const eng::ui::Widget* hud() const { return run_.uiRoot_; }
    const eng::ui::LoadingBar* hpBar() const { return run_.hpBar_; }
    const eng::ui::LoadingBar* staminaBar() const { return run_.staminaBar_; }
    const eng::ui::DigitAtlasText* distanceLabel() const { return run_.distanceLabel_; }
    const eng::ui::DigitAtlasText* scoreLabel() const { return run_.scoreLabel_; }
    const eng::ColorLayer* dimLayer() const { return run_.dimLayer_; }
    const eng::Sprite* swipeHint() const { return run_.swipeHint_; }
    std::array<const eng::Sprite*, 2> ground() const { return {run_.ground_[0], run_.ground_[1]}; }

    const ActorPool<MonsterSkeleton, 8>& monsters() const { return run_.foesState_.monsters; }
    const ActorPool<ObstacleSkeleton, 5>& hazards() const { return run_.foesState_.hazards; }
    const ActorPool<ObstacleSkeleton, 5>& blockers() const { return run_.foesState_.blockers; }
    const ActorPool<StageItemSkeleton, 24>& coins() const { return run_.pickupsState_.coins; }
    // The special pickups that help (the one without effect is left out).
    std::array<const StageItemSkeleton*, 8> pickups() const {
        return {run_.pickupsState_.healPickup,       run_.pickupsState_.roarPickup,
                run_.pickupsState_.stormPickups[0],  run_.pickupsState_.stormPickups[1],
                run_.pickupsState_.stormPickups[2],  run_.pickupsState_.magnetPickups[0],
                run_.pickupsState_.magnetPickups[1], run_.pickupsState_.magnetPickups[2]};
    }
    std::array<const eng::Sprite*, 2> warnLines() const {
        return {run_.bossState_.warnLines[0], run_.bossState_.warnLines[1]};
    }
    bool strikeLive() const { return run_.bossState_.bossStrikeOn; }
    std::array<const MonsterSkeleton*, 3> bosses() const { return run_.bossesOnField(); }

private:
    const GameBattleLayer& run_;
};
