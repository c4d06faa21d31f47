#pragma once
// What must hold in every run whatever the player does: one result per end of
// the run, no damage once it has ended, the hero drawn in the lane it counts
// in whenever no lane move is under way, a stopped world at speed 0, and the
// results credited once. A broken one is a fault in the run's rules: debug and
// sanitizer builds stop at it (assert); a release build logs it, traces
// "event fault WHAT" and plays on.
class RunInvariants {
public:
    // What the run looks like at the end of a frame.
    struct Frame {
        float heroHp = 0;
        bool laneMoving = false;   // a lane move (with its short lock) is under way
        float heroY = 0;
        float laneY = 0;   // where the hero's lane is drawn
        bool stopped = false;
        int speed = 0;
    };

    // The run has ended (the goal, or the fall), with the hero's hit points then.
    void runEnded(float heroHp);
    // A revive gives the run back: it may end once more.
    void revived();
    // (Only an end leads the run to its result, so a result screen a test opens
    // over a fresh run counts as that run's one result.)
    void resultShown();
    void resultsCredited();
    void frame(const Frame& now);

private:
    enum Kind : unsigned { SECOND_RESULT = 1, CREDITED_TWICE = 2, DAMAGE = 4, OFF_LANE = 8, MOVING = 16 };
    // Each kind is reported once a run, so a fault that lasts does not flood the log.
    void broken(Kind kind, const char* what);

    unsigned reported_ = 0;
    bool ended_ = false;
    float hpAtEnd_ = 0;
    int results_ = 0;
    int credits_ = 0;
};
