#pragma once
// A read-only view of a run, for whatever watches it from outside (the
// autoplayer, tests): the phase, the hero's lane and readiness, the HUD's
// buttons and what is on the field, without reaching into the run's members.
#include <array>

#include "app/CSingleton.h"
#include "battle/GameBattleLayer.h"
#include "data/CHeroInfo.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/ui/Button.h"

class RunView {
public:
    explicit RunView(const GameBattleLayer& run) : run_(run) {}

    RunPhase phase() const { return run_.phase(); }
    // The hero runs or attacks in a phase that takes the player's swipes and buttons.
    bool heroFree() const {
        const bool acting = run_.heroAction == _HeroAction::RUN || run_.heroAction == _HeroAction::ATTACK;
        return run_.hero && acting && runPhaseTakesMoves(run_.phase()) && !run_.runEnding;
    }
    // The skill and the summon may act now (the world is not held or sprinting).
    bool castsAllowed() const { return runPhaseTakesCasts(run_.phase()); }
    bool guideStopped() const { return run_.paused; }   // a tutorial stop waits for its overlay
    bool guided() const { return run_.guideMode != 0; }
    bool endless() const { return run_.endless_; }
    int distance() const { return run_.distance; }
    float heroHp() const { return run_.heroHp; }
    float score() const { return run_.score; }
    // The hero's or the assist hero's skill is under way.
    bool casting() const { return run_.skillActive || run_.summonActive; }
    int skillEnergy() const { return run_.skillEnergy; }

    int heroLane() const { return run_.heroLane; }
    bool laneSwitchReady() const { return run_.laneSwitchReady; }
    bool attackReady() const { return run_.attackReady; }
    float heroX() const { return run_.hero ? run_.hero->getPositionX() : run_.heroX; }
    int heroReach() const { return run_.heroInfo ? run_.heroInfo->reach : 0; }
    float laneMidY() const { return run_.laneMidY; }
    // The assist hero came along: one is assigned and the run has its figure.
    bool assistBrought() const {
        return run_.helpHero && run_.heroInfo && CSingleton<CHeroInfo>::getInstance()->getHelpHeroId(run_.heroId) != -1;
    }

    // The HUD's buttons (null where the run has none).
    const eng::Node* attackButton() const { return run_.attackButton_; }
    const eng::Node* skillButton() const { return run_.skillButton ? run_.skillLocation_ : nullptr; }
    const eng::Node* summonButton() const { return run_.summonButton_; }

    const ActorPool<MonsterSkeleton, 8>& monsters() const { return run_.monsters; }
    const ActorPool<ObstacleSkeleton, 5>& hazards() const { return run_.hazards; }
    const ActorPool<ObstacleSkeleton, 5>& blockers() const { return run_.blockers; }
    const ActorPool<StageItemSkeleton, 24>& coins() const { return run_.coins; }
    // The special pickups that help (the one without effect is left out).
    std::array<const StageItemSkeleton*, 8> pickups() const {
        return {run_.healPickup,      run_.roarPickup,       run_.stormPickups[0],  run_.stormPickups[1],
                run_.stormPickups[2], run_.magnetPickups[0], run_.magnetPickups[1], run_.magnetPickups[2]};
    }
    std::array<const eng::Sprite*, 2> warnLines() const { return {run_.warnLines[0], run_.warnLines[1]}; }
    bool strikeLive() const { return run_.bossStrikeOn; }
    std::array<MonsterSkeleton*, 3> bosses() const { return run_.bossesOnField(); }

private:
    const GameBattleLayer& run_;
};
