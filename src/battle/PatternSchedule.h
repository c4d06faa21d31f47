#pragma once
// Which battlefield pattern comes next. Patterns 0-19 are the normal ones in
// four groups of five, 20-26 the tutorial and fever ones, 27-34 rest patterns;
// a normal pattern is always followed by a rest pattern and a rest pattern by
// a normal one. Random draws come from `draw`, a number in [0, 1).
struct PatternSchedule {
    using Draw = double (*)();
    static constexpr int STEPS = 50;

    // The C library's 48-bit generator, as the run draws: lrand48() x 2^-31.
    static double libraryDraw();

    // A normal pattern of a group (1-4; another group gives 0).
    static int normalPattern(int group, int stageId, Draw draw = libraryDraw);

    struct Next {
        int pattern;
        int step;   // a rest pattern may start part-way through
    };
    // The pattern after `finished` has played its 50 steps.
    static Next next(int finished, int guideMode, bool feverOn, int stageId, int difficulty, Draw draw = libraryDraw);

    // The pattern the fever starts with: 21-24.
    static int feverPattern(Draw draw = libraryDraw);
};
