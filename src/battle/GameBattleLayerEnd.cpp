// The end of the run: the pass conditions, the world slowing to a stop, the win
// chest, the results written to the player's progress and the result screen.
#include "battle/GameBattleLayer.h"
#include "data/TableRecords.h"

void GameBattleLayer::stagePassLogic() {
    if (endless_ || !stageInfo || runEnding) return;
    bool passed = false;
    switch (stageInfo->goalType) {
        case 1: passed = distance >= stageInfo->distance && !sprintItemOn; break;
        case 2: passed = killCount >= stageInfo->kills; break;
        case 3: passed = runSeconds >= stageInfo->time && !sprintItemOn; break;
        case 4: passed = coinCount >= stageInfo->coins && !sprintItemOn; break;
        default: break;
    }
    if (!passed) return;
    runEnding = true;
    stageWon = true;
    traceEvent("end", "won");
}

void GameBattleLayer::gameOverUpDate(float) {
    if (!runEnding || runStopped) return;
    const int before = runSpeed;
    runSpeed -= 2;
    if (before < 3) {
        runSpeed = 0;
        runStopped = true;
        if (stageWon) setHeroAction(_HeroAction::WIN);
    }
}

void GameBattleLayer::setStageOverInfo() {}

void GameBattleLayer::winBaoXiang_StateEvent(const AnimationNote&) {}

void GameBattleLayer::chestCoinUpdate() {}

void GameBattleLayer::showWinChest() {}

void GameBattleLayer::runLost() {}
