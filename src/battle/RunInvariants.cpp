/*
 * Remembers how the run ended and checks later calls and frames against it. Every breach goes
 * through broken, which reports a kind once and then stays quiet about it.
 */
#include "src/battle/RunInvariants.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace {

constexpr float LANE_TOLERANCE = 0.5f;   // a move's last step may round off a hair

}   // namespace

void RunInvariants::broken(Kind kind, const char* what) {
    // Each kind is one bit: after DAMAGE and OFF_LANE reported_ is 12, and both return here.
    if (reported_ & kind) return;
    reported_ |= kind;
    eng::log("run", "invariant broken: %s", what);
    if (eng::trace::isEnabled()) eng::trace::event("event", std::string("fault ") + what);
    // A string literal is not null, so its negation is false and the assert fails whenever it is
    // reached.
    assert(!"a run invariant is broken (see the log line above)");
}

void RunInvariants::runEnded(float heroHp) {
    ended_ = true;
    hpAtEnd_ = heroHp;
}

void RunInvariants::revived() {
    ended_ = false;
    // reported_ is kept, so a kind reported before the revive is not reported again after it.
    results_ = credits_ = 0;
}

void RunInvariants::resultShown() {
    if (++results_ > 1) broken(SECOND_RESULT, "second result");
}

void RunInvariants::resultsCredited() {
    if (++credits_ > 1) broken(CREDITED_TWICE, "results credited twice");
}

void RunInvariants::frame(const Frame& now) {
    // Compared with the hit points at the end, not with the last frame's.
    if (ended_ && now.heroHp < hpAtEnd_) broken(DAMAGE, "damage after the end");
    if (!now.laneMoving && std::fabs(now.heroY - now.laneY) > LANE_TOLERANCE) {
        broken(OFF_LANE, "hero drawn off its lane");
    }
    if (now.stopped && now.speed != 0) broken(MOVING, "speed after the stop");
}
