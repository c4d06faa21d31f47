/*
 * Combines actions into larger ones: one after another, side by side, or repeated. The composites
 * retain their children and drive them by turning their own progress into time, then into each
 * child's fraction. A child that reaches its end gets update(1) and then stop(), so stopping a
 * composite early must only reach children still running. Sequence, Spawn and Repeat are
 * themselves timed and can be nested; RepeatForever has no duration and is driven by step() alone.
 */
#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Scheduler.h"

namespace eng {

namespace {

constexpr float EPS = Scheduler::TIME_EPSILON;

// Takes one reference per kept action, which the destructors of Sequence and Spawn give back.
std::vector<TimedAction*> retainedNonNull(const std::vector<TimedAction*>& actions) {
    std::vector<TimedAction*> kept;
    for (TimedAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

// Runs on the caller's list before nulls are filtered out, so a null counts as zero seconds.
float totalOf(const std::vector<TimedAction*>& actions) {
    float sum = 0;
    for (TimedAction* a : actions) sum += a ? a->getDuration() : 0;
    return sum;
}

float longestOf(const std::vector<TimedAction*>& actions) {
    float longest = 0;
    for (TimedAction* a : actions) longest = std::max(longest, a ? a->getDuration() : 0.0f);
    return longest;
}

// Gives up with an empty list as soon as one result is null. Copies made before that need no
// clean-up, as they are autoreleased.
template <class F>
std::vector<TimedAction*> mapped(const std::vector<TimedAction*>& actions, F f) {
    std::vector<TimedAction*> out;
    for (TimedAction* a : actions) {
        TimedAction* b = f(a);
        if (!b) return {};
        out.push_back(b);
    }
    return out;
}

}   // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<TimedAction*> actions)
    : TimedAction(totalOf(actions)), actions_(retainedNonNull(actions)) {
    // Durations 0.5 and 1 give ends 0.5 and 1.5, the last being the whole duration.
    float end = 0;
    for (TimedAction* a : actions_) ends_.push_back(end += a->getDuration());
}

Sequence::~Sequence() {
    for (TimedAction* a : actions_) a->release();
}

Sequence* Sequence::createWithVector(const std::vector<TimedAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence* Sequence::clone() const {
    return createWithVector(mapped(actions_, [](TimedAction* a) { return a->clone(); }));
}

Sequence* Sequence::reverse() const {
    std::vector<TimedAction*> reversed(actions_.rbegin(), actions_.rend());
    reversed = mapped(reversed, [](TimedAction* a) { return a->reverse(); });
    // An empty result means failure only if there was something to reverse; an empty sequence
    // reverses to an empty one.
    if (reversed.empty() && !actions_.empty()) return nullptr;
    return createWithVector(reversed);
}

void Sequence::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished actions were stopped in update(), and later ones have not started, so at most one
    // needs stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    TimedAction::stop();
}

// With durations 0.5 and 1, t = 0.5 is time 0.75: the first action is finished, and the second
// gets (0.75 - 0.5) / 1 = 0.25. A large jump still starts, completes and stops every action it
// passes, in order.
void Sequence::update(float t) {
    const float time = t >= 1 ? duration_ : t * duration_;
    while (current_ < actions_.size()) {
        TimedAction* a = actions_[current_];
        if (!currentStarted_) {
            // Started only when its turn comes, so what it reads from the node is what the earlier
            // actions left there.
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (t >= 1 || time + EPS >= ends_[current_]) {
            a->update(1);
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;   // the leftover time goes on to the next action
        }
        // A zero-length action ends where the one before it does and is finished above, so the
        // division does not see a zero duration.
        const float begin = ends_[current_] - a->getDuration();
        a->update(std::clamp((time - begin) / a->getDuration(), 0.0f, 1.0f));
        break;
    }
}

// ---- Spawn ----

Spawn::Spawn(std::vector<TimedAction*> actions)
    : TimedAction(longestOf(actions)), actions_(retainedNonNull(actions)), finished_(actions_.size()) {}

Spawn::~Spawn() {
    for (TimedAction* a : actions_) a->release();
}

Spawn* Spawn::createWithVector(const std::vector<TimedAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

Spawn* Spawn::clone() const {
    return createWithVector(mapped(actions_, [](TimedAction* a) { return a->clone(); }));
}

Spawn* Spawn::reverse() const {
    std::vector<TimedAction*> reversed = mapped(actions_, [](TimedAction* a) { return a->reverse(); });
    if (reversed.empty() && !actions_.empty()) return nullptr;
    return createWithVector(reversed);
}

void Spawn::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Unlike in Sequence, all children start at once, before any of them has been updated.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    TimedAction::stop();
}

// Children get fractions of their own durations: with 1 s and 2 s, t = 0.25 is time 0.5, giving
// 0.5 and 0.25. At t = 0.5 the shorter one completes and is skipped from then on.
void Spawn::update(float t) {
    const float time = t >= 1 ? duration_ : t * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        TimedAction* a = actions_[i];
        if (t >= 1 || time + EPS >= a->getDuration()) {
            a->update(1);
            a->stop();
            finished_[i] = true;
        } else {
            a->update(time / a->getDuration());
        }
    }
}

// ---- Repeat ----

Repeat::Repeat(TimedAction* action, unsigned times)
    : TimedAction(action->getDuration() * times), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

Repeat* Repeat::create(TimedAction* action, unsigned times) {
    // Checked here because the constructor reads the action's duration straight away.
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    TimedAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Once the last round is over the inner action has been stopped and not restarted.
    if (completed_ < times_) inner_->stop();
    TimedAction::stop();
}

// Progress is measured in rounds: three rounds of 0.5 s at t = 0.5 give 0.75 / 0.5 = 1.5, so one
// round is completed and the next stands at 0.5.
void Repeat::update(float t) {
    const float inner = inner_->getDuration();
    // At the end, or when a round takes no time, the count is set to times_ directly, so all
    // remaining rounds run in this update.
    const float rounds = inner > 0 && t < 1 ? t * duration_ / inner : float(times_);
    // The tolerance is in seconds and is converted to a share of a round to be comparable.
    const float eps = inner > 0 ? EPS / inner : 0;
    while (completed_ < times_ && rounds + eps >= float(completed_ + 1)) {
        inner_->update(1);
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    // A round completed within the tolerance can leave this difference slightly below zero, hence
    // the clamp.
    if (completed_ < times_) inner_->update(std::clamp(rounds - float(completed_), 0.0f, 1.0f));
}

// ---- RepeatForever ----

RepeatForever::RepeatForever(TimedAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

RepeatForever* RepeatForever::create(TimedAction* action) {
    if (!action) return nullptr;
    auto* a = new RepeatForever(action);
    a->autorelease();
    return a;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    TimedAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The inner action is restarted as soon as a round ends, so between steps there is always one to
// stop.
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A round shorter than the time left runs again in this step; a zero-length
    // round runs once per step.
    while (inner_->isDone()) {
        // Read before the restart, which sets elapsed back to 0. A 0.05 s round stepped by 0.02
        // ends at 0.06, so the next one begins with 0.01.
        const float over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length round is done again after every step, so without this exit the loop would
        // not end.
        if (inner_->getDuration() <= Scheduler::TIME_EPSILON) break;
        // A round may end up to the tolerance early, which makes the leftover slightly negative.
        inner_->step(std::max(0.0f, over));
    }
}

}   // namespace eng
