/*
 * Evaluates keyed widget timelines and plays them on the scheduler. playLayoutAnimation() finds
 * the animation in the root's set, resolves track targets to widgets once, applies time 0 at once,
 * and then lets a per-frame callback advance the clock and apply every track. A shared Playback
 * owned by that callback holds the widgets and the animation data, so dropping the timer ends the
 * run and lets go of both.
 */
#include "engine/ui/LayoutAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

LayoutKey LayoutTrack::valueAt(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // Finds the first key later than `time`. The two returns above guarantee that it exists and
    // has a key before it. With keys at 1 s (a=10) and 3 s (a=30), time 1.5 gives f = 0.25 and a =
    // 15.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const LayoutKey& k) { return t < k.time; });
    const LayoutKey& from = *(next - 1);
    const LayoutKey& to = *next;
    // A stepped key and visibility hold the earlier key's value until the next key is reached.
    if (from.stepped || property == LayoutProperty::VISIBLE || to.time <= from.time) return from;
    const float f = (time - from.time) / (to.time - from.time);
    LayoutKey k = from;
    k.time = time;
    k.a = from.a + (to.a - from.a) * f;
    k.b = from.b + (to.b - from.b) * f;
    return k;
}

void LayoutAnimationSet::add(LayoutAnimation animation) {
    for (auto& existing : animations_) {
        if (existing.name == animation.name) {
            // Replacing in place keeps names unique and the order unchanged.
            existing = std::move(animation);
            return;
        }
    }
    animations_.push_back(std::move(animation));
}

const LayoutAnimation* LayoutAnimationSet::find(const std::string& name) const {
    for (const auto& animation : animations_) {
        // The pointer leads into the vector, so a later add() can invalidate it.
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

namespace {

// A root plays each of its animations on a timer of its own, named after the
// animation, so the timer lives on the scheduler rather than on a member function.
std::string timerKey(const std::string& name) {
    return "ui.layoutAnimation." + name;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
// The scheduler knows a node by its Node address (that is what pause() hands it).
void* timerTarget(const Widget* root) {
    // The cast goes through Node first, since a void pointer must carry the very address the
    // scheduler compares.
    return const_cast<Node*>(static_cast<const Node*>(root));
}

void apply(Widget* widget, const LayoutTrack& track, float time) {
    const LayoutKey k = track.valueAt(time);
    switch (track.property) {
        case LayoutProperty::POSITION:
            widget->setPosition(Vec2(k.a, k.b));
            break;
        case LayoutProperty::SCALE:
            widget->setScaleX(k.a);
            widget->setScaleY(k.b);
            break;
        case LayoutProperty::ROTATION:
            widget->setRotation(k.a);
            break;
        case LayoutProperty::OPACITY:
            // Clamping comes before the narrowing to a byte; 127.5 rounds to 128.
            widget->setOpacity(uint8_t(std::lround(std::clamp(k.a, 0.f, 255.f))));
            break;
        case LayoutProperty::VISIBLE:
            widget->setVisible(k.a != 0);
            break;
    }
}

// One running animation: its resolved (retained) widgets and the clock.
struct Playback {
    std::shared_ptr<const LayoutAnimationSet> set;   // keeps `animation` alive
    const LayoutAnimation* animation = nullptr;
    std::vector<std::pair<Widget*, const LayoutTrack*>> targets;
    std::function<void()> done;
    float time = 0;

    ~Playback() {
        // Balances the retain() made for each target in playLayoutAnimation().
        for (auto& target : targets) target.first->release();
    }
    void applyAt(float t) const {
        for (const auto& [widget, track] : targets) apply(widget, *track, t);
    }
};

}   // namespace

bool playLayoutAnimation(Widget* root, const std::string& name, std::function<void()> done) {
    const LayoutAnimationSet* set = root ? root->getLayoutAnimations().get() : nullptr;
    const LayoutAnimation* animation = set ? set->find(name) : nullptr;
    if (!animation) {
        log("layout", "layout animation '%s': %s", name.c_str(),
            root ? "the layout has no animation of that name" : "no root widget");
        return false;
    }
    const std::string key = timerKey(name);
    // A restart drops the earlier run without calling its `done`.
    scheduler().unschedule(key, timerTarget(root));

    auto playback = std::make_shared<Playback>();
    playback->animation = animation;
    playback->done = std::move(done);
    for (const LayoutTrack& track : animation->tracks) {
        Widget* widget = root->getChildByPath(track.target);
        if (!widget) {
            log("layout", "layout animation '%s': no widget '%s'", name.c_str(), track.target.c_str());
            continue;
        }
        // The widget may leave the tree while the animation runs; the retain keeps the pointer
        // valid until the Playback is destroyed.
        widget->retain();
        playback->targets.emplace_back(widget, &track);
    }
    playback->set = root->getLayoutAnimations();   // the data outlives a root that swaps it

    if (animation->duration <= 0) {
        playback->applyAt(0);
        if (playback->done) playback->done();
        return true;
    }
    playback->applyAt(0);
    scheduler().schedule(
        [root, key, playback](float dt) {
            Playback& self = *playback;
            self.time += dt;
            // The small tolerance ends the run on this frame when summed frame times fall just
            // short of the duration.
            if (self.time + 1e-4f < self.animation->duration) {
                self.applyAt(self.time);
                return;
            }
            self.applyAt(self.animation->duration);
            // The scheduler keeps a callback alive while it runs, even when it
            // unschedules itself; `done` may replay this very animation, though.
            auto keepAlive = playback;
            // `done` is moved to a local and called after the unschedule, so it can start the same
            // animation again without its new timer being removed here.
            auto finished = std::move(self.done);
            scheduler().unschedule(key, timerTarget(root));
            if (finished) finished();
        },
        timerTarget(root), 0, Scheduler::REPEAT_FOREVER, 0, !root->isRunning(), key);
    return true;
}

void stopLayoutAnimation(Widget* root, const std::string& name) {
    // Dropping the timer this way does not run `done`.
    if (root) scheduler().unschedule(timerKey(name), timerTarget(root));
}

bool isLayoutAnimationPlaying(const Widget* root, const std::string& name) {
    return root && scheduler().isScheduled(timerKey(name), timerTarget(root));
}

}   // namespace eng::ui
