/*
 * Maps a lane number to its place and size, and a swipe to the next lane.
 */
#include "src/battle/BattleLanes.h"

int BattleLanes::elementY(int lane) {
    if (lane == 0) return int(MID_Y + STEP);
    if (lane == 2) return int(MID_Y - STEP);
    return int(MID_Y);
}

float BattleLanes::heroScale(int lane) {
    if (lane == 0) return 0.8f;
    if (lane == 2) return 0.9f;
    return 0.85f;
}

int BattleLanes::laneAfterSwipe(int lane, int dy) {
    if (!isSwipe(dy)) return lane;
    // Lane numbers grow downwards: from lane 1, dy 30 leads to 0 and dy -30 to 2.
    if (dy > 0) return lane > 0 ? lane - 1 : lane;
    return lane < 2 ? lane + 1 : lane;
}
