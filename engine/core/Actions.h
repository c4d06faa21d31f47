#pragma once
// Actions change a node over time. Run one with Node::runAction; every
// create() returns an autoreleased action. Timing (see docs/engine.md):
// an action started before frame N's action step takes its first step in
// frame N and advances 0.02 s per step; an action of duration D ends on the
// step whose elapsed time reaches D (within 1e-4 s) and then holds its exact
// end value. Inside a Sequence, time left over when one action ends goes to
// the next at once, so instant actions right after an interval action run in
// the same step it ends.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }   // null where there is no cheap reverse
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known duration, driven by step(dt) or, inside composite
// actions, by update(t) with t the fraction of the duration in [0, 1].
class TimedAction : public Action {
public:
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) = 0;
    TimedAction* clone() const override = 0;
    TimedAction* reverse() const override { return nullptr; }

protected:
    explicit TimedAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }
    float duration_;
    float elapsed_ = 0;
    bool done_ = false;
};

using IntervalAction = TimedAction;

// Zero-duration actions: they run once, on the first update after starting.
class InstantAction : public TimedAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    InstantAction() : TimedAction(0) {}
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

// ---- interval actions ----

class MoveTo : public TimedAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float d, const Vec2& p) : TimedAction(d), end_(p) {}
    Vec2 start_, end_;
};

// Relative moves add up: two MoveBy (or a MoveBy and a JumpBy) on one node
// both take effect. Alone on a node it ends exactly on start + delta.
class MoveBy : public TimedAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float d, const Vec2& delta) : TimedAction(d), delta_(delta) {}
    Vec2 delta_, base_, last_;
};

class JumpBy : public TimedAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float d, const Vec2& delta, float height, int jumps)
        : TimedAction(d), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 delta_, base_, last_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    JumpTo(float d, const Vec2& p, float height, int jumps) : JumpBy(d, Vec2(), height, jumps), end_(p) {}
    Vec2 end_;
};

class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : TimedAction(d), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

// Turns straight to the given angle (no shortest-way wrapping), ending on it exactly.
class RotateTo : public TimedAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float d, float degrees) : TimedAction(d), end_(degrees) {}
    float start_ = 0, end_;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    RotateBy(float d, float delta) : RotateTo(d, 0), by_(delta) {}
    float by_;
};

class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, uint8_t opacity) : TimedAction(d), end_(opacity) {}
    uint8_t start_ = 255, end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class TintTo : public TimedAction {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Rgb& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float d, const Rgb& c) : TimedAction(d), end_(c) {}
    Rgb start_, end_;
};

class Delay : public TimedAction {
public:
    static Delay* create(float duration);
    Delay* clone() const override;
    Delay* reverse() const override;
    void update(float) override {}

private:
    explicit Delay(float d) : TimedAction(d) {}
};

// ---- composites ----

// Runs its actions one after the other. Accepts a trailing nullptr, as in
// Sequence::create(a, b, c, nullptr); null entries are skipped.
class Sequence : public TimedAction {
public:
    template <class... A>
    static Sequence* create(A... actions) {
        return createWithVector({asFinite(actions)...});
    }
    static Sequence* createWithVector(const std::vector<TimedAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(std::vector<TimedAction*> actions);
    static TimedAction* asFinite(TimedAction* a) { return a; }
    static TimedAction* asFinite(std::nullptr_t) { return nullptr; }
    std::vector<TimedAction*> actions_;
    std::vector<float> ends_;   // end time of each action, from the start
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public TimedAction {
public:
    template <class... A>
    static Spawn* create(A... actions) {
        return createWithVector({asFinite(actions)...});
    }
    static Spawn* createWithVector(const std::vector<TimedAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(std::vector<TimedAction*> actions);
    static TimedAction* asFinite(TimedAction* a) { return a; }
    static TimedAction* asFinite(std::nullptr_t) { return nullptr; }
    std::vector<TimedAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public TimedAction {
public:
    static Repeat* create(TimedAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(TimedAction* action, unsigned times);
    TimedAction* inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Repeats its action until stopped; the time left over when one round ends
// starts the next round in the same step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    TimedAction* getInnerAction() const { return inner_; }

private:
    explicit RepeatForever(TimedAction* action);
    TimedAction* inner_;
};

// ---- easing: the inner action's progress is reshaped; start and end stay exact ----

class EaseAction : public TimedAction {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    TimedAction* getInnerAction() const { return inner_; }

protected:
    explicit EaseAction(TimedAction* action);
    virtual float ease(float t) const = 0;
    TimedAction* inner_;
};

class EaseIn : public EaseAction {
public:
    static EaseIn* create(TimedAction* action, float rate);
    EaseIn* clone() const override;
    EaseAction* reverse() const override;

private:
    EaseIn(TimedAction* a, float rate) : EaseAction(a), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseOut : public EaseAction {
public:
    static EaseOut* create(TimedAction* action, float rate);
    EaseOut* clone() const override;
    EaseAction* reverse() const override;

private:
    EaseOut(TimedAction* a, float rate) : EaseAction(a), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(TimedAction* action);
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

private:
    explicit EaseSineInOut(TimedAction* a) : EaseAction(a) {}
    float ease(float t) const override;
};

// ---- instant actions ----

class Show : public InstantAction {
public:
    static Show* create();
    Show* clone() const override;
    InstantAction* reverse() const override;

private:
    Show() = default;
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Hide* clone() const override;
    InstantAction* reverse() const override;

private:
    Hide() = default;
    void execute() override;
};

class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

private:
    explicit Place(const Vec2& p) : position_(p) {}
    void execute() override;
    Vec2 position_;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    bool cleanup_;
};

class CallBack : public InstantAction {
public:
    static CallBack* create(std::function<void()> fn);
    CallBack* clone() const override;
    CallBack* reverse() const override { return clone(); }

private:
    explicit CallBack(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void()> fn_;
};

// Like CallBack, with the target node as argument.
class CallBackWithNode : public InstantAction {
public:
    static CallBackWithNode* create(std::function<void(Node*)> fn);
    CallBackWithNode* clone() const override;
    CallBackWithNode* reverse() const override { return clone(); }

private:
    explicit CallBackWithNode(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void(Node*)> fn_;
};

}   // namespace eng
