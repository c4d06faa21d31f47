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
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) = 0;
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }
    float duration_;
    float elapsed_ = 0;
    bool done_ = false;
};

using ActionInterval = FiniteTimeAction;

// Zero-duration actions: they run once, on the first update after starting.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

// ---- interval actions ----

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float d, const Vec2& p) : FiniteTimeAction(d), end_(p) {}
    Vec2 start_, end_;
};

// Relative moves add up: two MoveBy (or a MoveBy and a JumpBy) on one node
// both take effect. Alone on a node it ends exactly on start + delta.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float d, const Vec2& delta) : FiniteTimeAction(d), delta_(delta) {}
    Vec2 delta_, base_, last_;
};

class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float d, const Vec2& delta, float height, int jumps)
        : FiniteTimeAction(d), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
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

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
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
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float d, float degrees) : FiniteTimeAction(d), end_(degrees) {}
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

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, uint8_t opacity) : FiniteTimeAction(d), end_(opacity) {}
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

class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float d, const Color3B& c) : FiniteTimeAction(d), end_(c) {}
    Color3B start_, end_;
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}

private:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

// ---- composites ----

// Runs its actions one after the other. Accepts a trailing nullptr, as in
// Sequence::create(a, b, c, nullptr); null entries are skipped.
class Sequence : public FiniteTimeAction {
public:
    template <class... A>
    static Sequence* create(A... actions) {
        return createWithVector({asFinite(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions);
    static FiniteTimeAction* asFinite(FiniteTimeAction* a) { return a; }
    static FiniteTimeAction* asFinite(std::nullptr_t) { return nullptr; }
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;   // end time of each action, from the start
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    template <class... A>
    static Spawn* create(A... actions) {
        return createWithVector({asFinite(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions);
    static FiniteTimeAction* asFinite(FiniteTimeAction* a) { return a; }
    static FiniteTimeAction* asFinite(std::nullptr_t) { return nullptr; }
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Repeats its action until stopped; the time left over when one round ends
// starts the next round in the same step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    FiniteTimeAction* inner_;
};

// ---- easing: the inner action's progress is reshaped; start and end stay exact ----

class ActionEase : public FiniteTimeAction {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    explicit ActionEase(FiniteTimeAction* action);
    virtual float ease(float t) const = 0;
    FiniteTimeAction* inner_;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseIn(FiniteTimeAction* a, float rate) : ActionEase(a), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseOut(FiniteTimeAction* a, float rate) : ActionEase(a), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(FiniteTimeAction* action);
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

private:
    explicit EaseSineInOut(FiniteTimeAction* a) : ActionEase(a) {}
    float ease(float t) const override;
};

// ---- instant actions ----

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;

private:
    Show() = default;
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;

private:
    Hide() = default;
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

private:
    explicit Place(const Vec2& p) : position_(p) {}
    void execute() override;
    Vec2 position_;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    bool cleanup_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void()> fn_;
};

// Like CallFunc, with the target node as argument.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void(Node*)> fn_;
};

}  // namespace eng
