/*
 * Picks the next battlefield pattern from the one just finished, the run's mode, the stage and the
 * difficulty. next tests the guide first, then the fever, and only then alternates by pattern
 * number. It keeps no state, so the caller holds the current pattern and step.
 */
#include "src/battle/PatternSchedule.h"

#include "src/app/PercentRoll.h"

namespace {

constexpr int GUIDE_PATTERN = 23;

// One of five from a base: two draws that differ pick the second one's value
// (the later draw is the result); a tie takes a third draw.
int oneOfFive(int base, PatternSchedule::Draw draw) {
    // For base 5, draws of 0.3 and 0.7 give 1 and 3, so the result is 8.
    const int b = int(draw() * 5);
    const int a = int(draw() * 5);
    if (a != b) return base + a;
    return base + int(draw() * 5);
}

bool isRestStage(int stageId) {
    return stageId >= 2 && stageId <= 6;
}

}   // namespace

double PatternSchedule::libraryDraw() {
    return rollUnit();
}

int PatternSchedule::normalPattern(int group, int stageId, Draw draw) {
    switch (group) {
        case 1:
            // These stages take 32 to 34 for group 1 instead of 0 to 4.
            if (stageId >= 3 && stageId <= 6) return int(draw() * 3 + 32);
            return oneOfFive(0, draw);
        case 2:
            return oneOfFive(5, draw);
        case 3:
            return oneOfFive(10, draw);
        case 4:
            return oneOfFive(15, draw);
        default:
            return 0;
    }
}

PatternSchedule::Next PatternSchedule::next(int finished, int guideMode, bool feverOn, int stageId, int difficulty,
                                            Draw draw) {
    if (guideMode != 0) return {GUIDE_PATTERN, 0};
    if (feverOn) return {int(draw() * 4 + 23), 0};
    // Numbers above 19 lie outside the four groups, so a group pattern is due.
    if (finished > 19) return {normalPattern(difficulty, stageId, draw), 0};
    if (!isRestStage(stageId)) {
        const int pattern = int(draw() * 5 + 27);
        // Higher difficulties shorten the rest: difficulty 3 starts 27 to 31 at step 30, leaving
        // 20 of the 50 steps.
        const int start = difficulty >= 2 && difficulty <= 4 ? difficulty * 10 : 0;
        return {pattern, start};
    }
    return {int(draw() * 3 + 32), 0};
}

int PatternSchedule::feverPattern(Draw draw) {
    return int(draw() * 4 + 21);
}
