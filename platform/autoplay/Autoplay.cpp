/*
 * Plays the game by turning what the running scene shows into timed touch events. eventsFor is
 * called with the current frame; when nothing is pending and the settle time is over, it asks
 * decide for a gesture, which queue spreads into events. A tutorial overlay is answered first,
 * then a run in progress, then the ordinary screens. The pending events and readyAt_ hold back the
 * next decision until the game has had time to react.
 */
#include "platform/autoplay/Autoplay.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "platform/autoplay/RunPilot.h"
#include "platform/autoplay/ScreenPilot.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/RunView.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/screen/PlayerGuide.h"

namespace {

// A guided run's banner steps and the gesture each one waits for.
enum class BannerGesture { NONE, SWIPE_UP, SWIPE_DOWN, TAP_FIELD };
struct BannerStep {
    int step;
    BannerGesture gesture;
};
// Steps not listed here, such as 11, ask for no gesture.
constexpr BannerStep BANNER_STEPS[] = {
    {8, BannerGesture::SWIPE_UP},   {9, BannerGesture::SWIPE_DOWN},  {10, BannerGesture::TAP_FIELD},
    {23, BannerGesture::SWIPE_UP},  {24, BannerGesture::SWIPE_DOWN}, {30, BannerGesture::TAP_FIELD},
    {31, BannerGesture::TAP_FIELD}, {32, BannerGesture::SWIPE_DOWN},
};

// The open field of a run, clear of the HUD's buttons: where swipes start and field taps land.
const eng::Vec2 FIELD(480, 250);
constexpr float SWIPE_LENGTH = 60;
constexpr int GUIDE_SETTLE = 20;   // frames after a guide touch: the screen answers, the next overlay opens

PlayerGuide* shownGuide(eng::Scene* scene) {
    PlayerGuide* found = nullptr;
    scene->enumerateChildren([&](eng::Node* n) {
        auto* guide = dynamic_cast<PlayerGuide*>(n);
        if (guide && guide->isRunning() && guide->getStep() >= 0) found = guide;
        return found != nullptr;
    });
    return found;
}

GameBattleLayer* runningRun(eng::Scene* scene) {
    // Only direct children of the scene are looked at, while shownGuide searches by enumeration.
    for (eng::Node* child : scene->getChildren())
        if (auto* run = dynamic_cast<GameBattleLayer*>(child)) return run;
    return nullptr;
}

}   // namespace

std::vector<ScriptEvent> Autoplay::eventsFor(uint64_t frame) {
    frame_ = frame;
    // A tap queued at frame 100 with a settle of 20 sets readyAt_ to 120, so frames 101 to 119
    // give no events.
    if (pending_.empty() && frame >= readyAt_) queue(decide());
    std::vector<ScriptEvent> out;
    // Events are queued in frame order, so checking the front is enough. The <= also delivers
    // events whose frame number was skipped.
    while (!pending_.empty() && pending_.front().frame <= frame) {
        out.push_back(pending_.front());
        pending_.pop_front();
    }
    return out;
}

Autoplay::Gesture Autoplay::decide() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    // sceneSince_ restarts with each scene change, which gives ScreenPilot the frames since this
    // scene was first seen.
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = frame_;
    }
    GameBattleLayer* run = runningRun(scene);
    if (const PlayerGuide* guide = shownGuide(scene)) {
        const Gesture g = followGuide(*guide, run);
        // A guide that asks for nothing falls through, so the run or screen below it is played on.
        if (g.kind != Gesture::Kind::NONE) return g;
    }
    // Once the run is ending, ScreenPilot takes over.
    if (run && !RunView(*run).endState().runEnding) return RunPilot(*run).decide();
    return ScreenPilot(*scene, frame_ - sceneSince_).decide();
}

Autoplay::Gesture Autoplay::followGuide(const PlayerGuide& guide, GameBattleLayer* run) const {
    const int step = guide.getStep();
    // Tested before the lookup, so the final step needs no info record.
    if (step >= PlayerGuide::FINAL_STEP) return tapAt(FIELD, GUIDE_SETTLE);
    // The hole may be another step's control: a screen that leads to where the step goes on.
    const _PlayerGuideInfo* info = CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(guide.getHoleStep());
    if (!info) return {};
    // A width of at least 1 means a highlighted hole, tapped at its centre: x 100 and width 80
    // give 140. Anything narrower is treated as a banner.
    if (info->width >= 1) {
        const eng::Vec2 centre(float(info->x) + float(info->width) / 2, float(info->y) + float(info->height) / 2);
        return tapAt(centre, GUIDE_SETTLE);
    }
    if (!run) return {};
    for (const BannerStep& b : BANNER_STEPS) {
        if (b.step != step) continue;
        switch (b.gesture) {
            case BannerGesture::SWIPE_UP:
                // Positive is up, so the swipe down below negates the same length.
                return swipeFrom(FIELD, SWIPE_LENGTH, GUIDE_SETTLE);
            case BannerGesture::SWIPE_DOWN:
                return swipeFrom(FIELD, -SWIPE_LENGTH, GUIDE_SETTLE);
            case BannerGesture::TAP_FIELD:
                return tapAt(FIELD, GUIDE_SETTLE);
            case BannerGesture::NONE:
                return {};
        }
    }
    return {};   // a banner that only explains: the run goes on as usual
}

void Autoplay::queue(const Gesture& g) {
    ScriptEvent e;
    e.frame = frame_;
    e.x = g.at.x;
    e.y = g.at.y;
    switch (g.kind) {
        case Gesture::Kind::NONE:
            // Leaves readyAt_ alone, so the next frame decides again.
            return;
        case Gesture::Kind::TAP:
            // Down and up share one frame; their order in the queue keeps the press first.
            e.kind = ScriptEvent::Kind::DOWN;
            pending_.push_back(e);
            e.kind = ScriptEvent::Kind::UP;
            pending_.push_back(e);
            break;
        case Gesture::Kind::SWIPE:
            // The bound is inclusive, so the last move lands on the full offset: a swipe of 60 is
            // 30 along when f is 0.5. The release then follows in that same frame and place.
            for (int step = 0; step <= Script::SWIPE_FRAMES; ++step) {
                e.frame = frame_ + uint64_t(step);
                const float f = float(step) / Script::SWIPE_FRAMES;
                e.x = g.at.x + g.by.x * f;
                e.y = g.at.y + g.by.y * f;
                e.kind = step == 0 ? ScriptEvent::Kind::DOWN : ScriptEvent::Kind::MOVE;
                pending_.push_back(e);
            }
            e.kind = ScriptEvent::Kind::UP;
            pending_.push_back(e);
            break;
    }
    // Settling counts from the gesture's last event, not its first. back() is valid here because
    // NONE has already returned.
    readyAt_ = pending_.back().frame + uint64_t(g.settleFrames);
}
