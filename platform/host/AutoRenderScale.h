#pragma once
// The automatic render scale: picks the scene's resolution from the measured
// frame times so that frames stay within the 20 ms a game frame has. Frames are
// judged a second (50 frames) at a time; a second is slow when more than one of
// its frames is over the budget. Two slow seconds in a row lower the scale, by
// as much as the slowness asks (the drawing's cost goes with the pixels, the
// square of the scale); it rises a step only after ten seconds in a row with
// room for the step, so the busiest seconds of a run, which come and go, never
// raise it and a single busy second never lowers it. The seconds right after a
// change are not judged (the change itself costs a frame or two).
#include <array>

class AutoRenderScale {
public:
    static constexpr double BUDGET_MS = 20.0;
    static constexpr int FRAMES_PER_SECOND = 50;
    static constexpr float LOWEST = 0.5f;
    static constexpr float STEP = 0.05f;

    // The scale below which drawing gets no smaller (the window's design-size
    // floor, LOWEST at least, 1 at most): the scale never goes under it.
    void setLowest(float lowest);
    // One drawn frame's time; the scale to draw the next frames at.
    float addFrame(double frameMs);
    float scale() const { return scale_; }

private:
    void judgeSecond();
    void change(float to);

    float scale_ = 1.0f;
    float lowest_ = LOWEST;
    std::array<double, FRAMES_PER_SECOND> second_{};
    int framesInSecond_ = 0;
    int slowSeconds_ = 0;     // in a row
    int roomySeconds_ = 0;    // in a row with room for the next step up
    int secondsToSkip_ = 0;   // not judged after a change
};
