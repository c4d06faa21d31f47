#pragma once
// The three lanes of the run: 0 top, 1 middle, 2 bottom. Where each lies, how
// the hero is scaled and layered in it, and where a vertical swipe takes it.
struct BattleLanes {
    static constexpr float MID_Y = 200, STEP = 100;
    static constexpr int SWIPE_DEAD_ZONE = 24;   // |dy| up to this moves nothing

    // Lane y of placed elements: 300, 200, 100; any other lane counts as the middle.
    static int elementY(int lane);
    static float heroY(int lane) { return float(elementY(lane)); }
    // The hero is a little smaller further up (x negative: it faces right).
    static float heroScale(int lane);
    // The hero in front of its own and higher lanes' elements, behind lower ones.
    static int heroZOrder(int lane) { return (lane + 2) * 2; }
    static int elementZOrder(int lane) { return lane * 2 + 3; }
    // The lane after a swipe of dy points (up is positive); the edges keep their lane.
    static int laneAfterSwipe(int lane, int dy);
    static bool isSwipe(int dy) { return dy > SWIPE_DEAD_ZONE || dy < -SWIPE_DEAD_ZONE; }
};
