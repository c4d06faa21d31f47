// The end of a run: the goal of the stage, the world slowing to a stop, the
// win chest and its coins, the results written to the player's progress and
// the result screen over the run.
#include "engine/core/Actions.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/battle/ActorPool.h"
#include "src/battle/BattleConstants.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/GameOverLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/RunEndRules.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/TableRecords.h"
#include "src/progress/CPlayerInfo.h"

using namespace battle;

namespace {

// Three flags in endState_ carry a run to its end: runEnding starts the braking, runStopped marks
// it finished, and stageWon tells a win from a loss. On a win the chest's animation events release
// the coins, and chestCoinUpdate credits the run and shows the result once the last coin has been
// taken. A loss gets its result through runLost. Both paths must first be granted RunPhase::RESULT
// by setPhase, so a refused phase stops the crediting as well as the screen. setStageOverInfo
// reads stageWon, which therefore has to stay set until the win is recorded.
constexpr float CHEST_OPEN_TIME_SCALE = 0.6f;
constexpr eng::Vec2 CHEST_COIN_START{680, 260};
// openWinChest indexes these twelve points by coin slot, so the chestCoins pool must not have more
// slots than there are points here.
constexpr eng::Vec2 CHEST_COIN_TARGETS[] = {{570, 343}, {687, 352}, {802, 336}, {646, 270}, {742, 260}, {815, 236},
                                            {560, 205}, {680, 168}, {810, 157}, {583, 85},  {704, 86},  {799, 88}};
constexpr int STAMINA_BACK_ON_LOSS = 5;

CPlayerInfo* player() {
    return CSingleton<CPlayerInfo>::getInstance();
}

}   // namespace

// ---- passing and slowing down ---------------------------------------------------------------

void GameBattleLayer::stagePassLogic() {
    // Once runEnding is set the goal is no longer tested, so a run already being lost cannot turn
    // into a win while it slows down.
    if (coreState_.endless || !coreState_.stageInfo || endState_.runEnding) return;
    RunEndRules::Tally tally;
    tally.distance = coreState_.distance;
    tally.killCount = coreState_.killCount;
    tally.runSeconds = coreState_.runSeconds;
    tally.coinCount = coreState_.coinCount;
    tally.bossDead = bossState_.boss && bossState_.boss->isDying();
    tally.sprintItemOn = skillsState_.sprintItemOn;
    // The phase is requested only after the goal is met, and the flags change only if it is
    // granted; a refusal leaves the run going as before.
    if (!RunEndRules::stagePassed(*coreState_.stageInfo, tally) || !setPhase(RunPhase::STOPPING_WON)) return;
    endState_.runEnding = endState_.stageWon = true;
    traceEvent("end", "won");
}

// Repeated calls are harmless: the trace is written only on the first one. stageWon is left alone,
// since it is what separates this end from a win.
void GameBattleLayer::markRunLost() {
    if (!endState_.runEnding) traceEvent("end", "lost");
    endState_.runEnding = true;
}

// All three flags go together: a leftover runStopped would make gameOverUpDate skip the next
// slowdown, and a leftover runEnding would keep stagePassLogic from testing the goal. Speed and
// phase are not restored here.
void GameBattleLayer::undoRunEnd() {
    endState_.runStopped = endState_.runEnding = endState_.stageWon = false;
}

// Each call takes one braking step, feeding the current speed to slowDown and storing what it
// returns. The runStopped latch ends the stepping, so the hero's WIN action is started once and
// only at standstill.
void GameBattleLayer::gameOverUpDate(float) {
    if (!endState_.runEnding || endState_.runStopped) return;
    const RunEndRules::Slowdown next = RunEndRules::slowDown(coreState_.runSpeed);
    setRunSpeed(next.speed);
    if (!next.stopped) return;
    endState_.runStopped = true;
    if (endState_.stageWon) setHeroAction(_HeroAction::WIN);
}

// ---- the win chest -----------------------------------------------------------------------------

void GameBattleLayer::initWinChest() {
    endState_.winChest = eng::AnimatedSkeleton::createWithFile("MapElement/winbaoxiang/skeleton.json",
                                                               "MapElement/winbaoxiang/baoxiangdiaoluo.atlas");
    listen(endState_.winChest, &GameBattleLayer::winBaoXiang_StateEvent);
    parkActor(endState_.winChest);
    addChild(endState_.winChest, EFFECT_Z);
}

void GameBattleLayer::showWinChest() {
    if (!endState_.winChest) return;
    // Cleared before the animation starts, because chestCoinUpdate would otherwise see hidden
    // coins and an opened chest and end the run at once.
    endState_.chestOpened = false;
    endState_.winChest->setVisible(true);
    endState_.winChest->setPosition(eng::Vec2(coreState_.winSize.width * 0.7f, heroState_.laneMidY + 30));
    endState_.winChest->startAnimation(0, "action1", false);
    endState_.winChest->queueAnimation(0, "action2", true);
}

void GameBattleLayer::winBaoXiang_StateEvent(const AnimationNote& note) {
    if (note.is(AnimationEvent::END, "action1")) {
        // From here the chest plays at 0.6 of normal speed, which slows the looping action2 queued
        // behind action1.
        endState_.winChest->setTimeScale(CHEST_OPEN_TIME_SCALE);
        // Without its skeleton the chest never sends "open": it opens now.
        if (!endState_.winChest->hasSkeleton()) openWinChest();
    } else if (note.kind == AnimationEvent::CUSTOM && note.event && note.event->name == "open") {
        openWinChest();
    }
}

// The coins fly out of the chest and on to the hero.
void GameBattleLayer::openWinChest() {
    // The hero's position is read once, so the coins fly to where the hero stands at the opening.
    // Each flight lasts 1.0 second: 0.4 out, 0.3 waiting, 0.3 to the hero.
    const eng::Vec2 toHero(heroState_.hero->getPositionX(), heroState_.hero->getPositionY() + 20);
    for (std::size_t i = 0; i < pickupsState_.chestCoins.size(); ++i) {
        StageItemSkeleton* coin = pickupsState_.chestCoins[i];
        if (!coin) continue;
        coin->setVisible(true);
        coin->setPosition(CHEST_COIN_START);
        coin->runAction(eng::Sequence::create(eng::MoveTo::create(0.4f, CHEST_COIN_TARGETS[i]),
                                              eng::Delay::create(0.3f), eng::MoveTo::create(0.3f, toHero)));
    }
    endState_.chestOpened = true;
}

// A coin counts as taken once its x is at most 10 to the right of the hero: with the hero at 200,
// a coin at 210 is hidden and one at 211 keeps the result waiting. Empty slots and hidden coins
// hold nothing up.
void GameBattleLayer::chestCoinUpdate() {
    if (!endState_.winChest || !endState_.winChest->isVisible()) return;
    bool allTaken = true;
    for (StageItemSkeleton* coin : pickupsState_.chestCoins) {
        if (!coin || !coin->isVisible()) continue;
        if (int(coin->getPositionX()) <= int(heroState_.hero->getPositionX() + 10)) {
            coin->setVisible(false);
        } else {
            allTaken = false;
        }
    }
    // The coins start hidden: only those that flew out of the opened chest count.
    if (!allTaken || !endState_.chestOpened || !endState_.stageWon || !setPhase(RunPhase::RESULT)) return;
    setStageOverInfo();
    showResult(GameOverLayer::WIN);
    // Cleared last: setStageOverInfo would otherwise pick the LOST outcome for a won stage.
    endState_.stageWon = false;
}

// ---- results --------------------------------------------------------------------------------

void GameBattleLayer::setStageOverInfo() {
    invariants_.resultsCredited();
    eng::SettingsStore::Transaction result;   // the experience and the achievements of the run: one commit
    CPlayerInfo* account = player();
    account->setDistance(coreState_.distance);
    account->setKillEnemy(coreState_.killCount);
    account->setObstacle(coreState_.obstacleCount);

    CHeroInfo* heroes = CSingleton<CHeroInfo>::getInstance();
    const RunEndRules::Outcome outcome = coreState_.endless   ? RunEndRules::Outcome::ENDLESS_END
                                         : endState_.stageWon ? RunEndRules::Outcome::WON
                                                              : RunEndRules::Outcome::LOST;
    // The reward is worked out once, and its money also feeds the achievements below, so both use
    // the same amount.
    const RunEndRules::Reward reward =
        RunEndRules::reward(outcome, coreState_.score, heroState_.heroHp, heroes->getHP(heroState_.heroId),
                            getHeroGemNum(5), getHeroGemNum(6));
    account->setIncreaseMoney(reward.money);
    account->setJingYan(reward.experience);
    heroes->addExp(heroState_.heroId, reward.experience);

    CAchievementInfo* achievements = CSingleton<CAchievementInfo>::getInstance();
    const std::vector<_AchievementInfo*> records = achievements->getAchievementInfo();
    // The position in the list serves as the achievement's index in every call. The target is
    // compared after the new value is stored, so this run counts: 800 plus an added 300 reaches a
    // target of 1000 now, not a run later.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int index = int(i);
        const RunEndRules::AchievementChange change = RunEndRules::achievementChange(
            achievements->getType(index), coreState_.distance, reward.money, coreState_.score, coreState_.endless);
        if (change.op == RunEndRules::AchievementChange::Op::NONE) continue;
        if (change.op == RunEndRules::AchievementChange::Op::SET) {
            achievements->setAchievementPR(index, change.value);
        } else {
            achievements->addAchievementPR(index, change.value);
        }
        // A best-run record is overwritten by the next run: what this run reached is kept by its flag.
        if (records[i] && !achievements->getReachType(index) &&
            achievements->getAchievementPR(index) >= records[i]->target) {
            achievements->setReachType(index, true);
        }
    }
}

void GameBattleLayer::runLost() {
    // One result per end: a fall the win already overtook shows none.
    if (!setPhase(RunPhase::RESULT)) return;
    // Opened ahead of setStageOverInfo and kept until the function returns, so its scope covers
    // both the results and addTili.
    eng::SettingsStore::Transaction result;   // with the stamina given back
    setStageOverInfo();
    if (coreState_.endless) {
        showResult(GameOverLayer::ENDLESS_END);
    } else {
        player()->addTili(STAMINA_BACK_ON_LOSS);
        showResult(GameOverLayer::LOSS);
    }
}

// If the layer cannot be created, no screen appears, but results credited by the caller stay.
// RESULT_TAG is what removeResultScreens later searches for.
void GameBattleLayer::showResult(int type) {
    invariants_.resultShown();
    GameOverLayer* result = GameOverLayer::create();
    if (!result) return;
    result->showLayer(type);
    addChild(result, RESULT_Z, RESULT_TAG);
}

// getChildByTag yields one child at a time, hence the loop. The popup flag is cleared even when no
// screen was found.
void GameBattleLayer::removeResultScreens() {
    while (eng::Node* result = getChildByTag(RESULT_TAG)) result->removeFromParentAndCleanup(true);
    CScreenLayer::setPopupOpen(false);
}
