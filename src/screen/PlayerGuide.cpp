/*
 * Draws the tutorial overlay for one step and handles its touches. showLayer picks one of three
 * forms: the final message, a text banner, or a highlight with a hole. The text comes from the
 * step's own table row and the hole from the row of holeStep. In the highlight, four transparent
 * buttons around the hole take the touches while the control beneath stays reachable. In the final
 * message one button covers the window, and touching it stores the finished progress and removes
 * the overlay.
 */
#include "src/screen/PlayerGuide.h"

#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/guide/GuideBanner.h"

namespace {

constexpr int STENCIL_POINTS = 200;
// 200 steps of this angle make 6.2832 radians, one full turn. Change it together with
// STENCIL_POINTS, or the polygon no longer closes into a circle.
constexpr float STENCIL_STEP = 0.03141593f;

eng::ui::Text* makeLabel(const std::string& text) {
    eng::ui::Text* label = eng::ui::Text::create(text, GUIDE_FONT, GUIDE_FONT_SIZE);
    label->setTouchEnabled(false);
    return label;
}

// A dark plate behind a step's text, so that it reads over whatever the
// screen draws under it (a hero figure, a row of numbers).
void addPlate(eng::ui::Text* label) {
    constexpr float PAD_X = 10, PAD_Y = 4;
    // The label must already hold its text, since the plate is sized from it: a 100 x 20 label
    // gets a 120 x 28 plate at (-10, -4).
    const eng::Size size = label->getContentSize();
    eng::ColorLayer* plate =
        eng::ColorLayer::create(eng::Rgba{0, 0, 0, 160}, size.width + 2 * PAD_X, size.height + 2 * PAD_Y);
    plate->setPosition(-PAD_X, -PAD_Y);
    // The negative depth puts the plate behind its parent's text.
    label->addChild(plate, -1);
}

eng::ui::Button* transparentButton() {
    return eng::ui::Button::create("UI/other/touMing.png", "UI/other/touMing.png");
}

}   // namespace

void PlayerGuide::showLayer(int step, int holeStep) {
    eng::trace::event("guide", std::to_string(step));
    step_ = step;
    holeStep_ = holeStep;
    // Checked before the table is read, so the final message needs no row there.
    if (step >= FINAL_STEP) {
        showFinal(step);
        return;
    }
    if (steps_.empty()) steps_ = CSingleton<CPlayerGuideInfo>::getInstance()->getPlayerGuideInfo();
    // Both rows are read below, so both must exist. If either is missing the overlay stays empty,
    // with no cover and no blockers.
    for (int row : {step, holeStep}) {
        if (row < 0 || row >= int(steps_.size()) || !steps_[row]) {
            eng::log("guide", "guide: no step %d in the guide table", row);
            return;
        }
    }
    const _PlayerGuideInfo& info = *steps_[step];
    const _PlayerGuideInfo& hole = *steps_[holeStep];
    // The hole's row decides the form, not the step's: a step with a rectangle of its own still
    // gets a banner when holeStep has none.
    if (hole.width < 1) {
        addBanner(info.text, false, 0);
        return;
    }
    showHighlight(hole, info.text);
}

void PlayerGuide::showHighlight(const _PlayerGuideInfo& info, const std::string& text) {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const int x = info.x, y = info.y, w = info.width, h = info.height;

    auto* cover = eng::ColorLayer::create(eng::Rgba{0, 0, 0, 150}, W, H);
    // Makes the layer honour its anchor point, so that the position below is its centre.
    cover->setIgnoreAnchorPointForPosition(false);
    cover->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    cover->setPosition(W * 0.5f, H * 0.5f);
    highlight_ = eng::ClippingNode::create();
    // Inverted, the node draws its children outside the stencil and leaves the circle clear.
    highlight_->setInverted(true);
    highlight_->addChild(cover);

    // The radius comes from the width alone, in whole units. A rectangle at (200, 100) of 120 x 80
    // gives a circle of radius 60 around (260, 140), while the blockers keep to the rectangle.
    const int r = w / 2;
    const eng::Vec2 c(float(x + w / 2), float(y + h / 2));
    eng::Vec2 circle[STENCIL_POINTS];
    for (int j = 0; j < STENCIL_POINTS; ++j) {
        circle[j] = eng::Vec2(r * std::cos(j * STENCIL_STEP), r * std::sin(j * STENCIL_STEP));
    }
    auto* stencil = eng::DrawNode::create();
    const eng::RgbaF red{1, 0, 0, 1};
    stencil->drawPolygon(circle, STENCIL_POINTS, red, 0, red);
    stencil->setPosition(c);
    highlight_->setStencil(stencil);

    // The pointer sits on the side of the hole that has more room and points at it.
    auto* pointer = eng::Sprite::create("UI/other/zhizhen.png");
    // Without the image the height counts as 0, and pointerAt is still worked out because the
    // label is placed by it.
    float pointerHeight = pointer ? pointer->getContentSize().height : 0;
    eng::Vec2 pointerAt;
    // Above 300 the pointer goes below the hole: centre y 400, pointer height 60 and radius 50 put
    // it at 290. Otherwise it goes above. Each bob moves 20 away from the hole and 20 back, so the
    // loop does not drift.
    if (c.y > 300) {
        pointerAt = eng::Vec2(c.x, c.y - pointerHeight - r);
        if (pointer) {
            pointer->setRotation(-90);
            pointer->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveBy::create(0.3f, eng::Vec2(0, -20)), eng::MoveBy::create(0.3f, eng::Vec2(0, 20)))));
        }
    } else {
        pointerAt = eng::Vec2(c.x, c.y + pointerHeight + r);
        if (pointer) {
            pointer->setRotation(90);
            pointer->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveBy::create(0.3f, eng::Vec2(0, 20)), eng::MoveBy::create(0.3f, eng::Vec2(0, -20)))));
        }
    }
    if (pointer) {
        pointer->setPosition(pointerAt);
        highlight_->addChild(pointer, 2);
    }

    if (auto* ring = eng::Sprite::create("UI/other/GuideAction.png")) {
        // A hole 120 wide gives scale 0.8, pulsing up to 0.96. Both targets are absolute, so the
        // size does not creep over the repeats.
        float s = float(w) / 150;
        ring->setScale(s);
        ring->setPosition(c);
        ring->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.3f, s * 1.2f), eng::ScaleTo::create(0.3f, s))));
        highlight_->addChild(ring, 2);
    }

    // Four blockers around the step's rectangle; the transparent image is 10 x 10.
    struct Blocker {
        eng::Vec2 position;
        float scaleX, scaleY;
    };
    // In order: left, right, below and above the hole. The first two span the window's height, the
    // others just the hole's column. Whole-number division drops a remainder, so 1 is added to
    // leave no open strip: x 205 gives scale 21, which reaches from -2 to 208.
    const Blocker blockers[] = {
        {eng::Vec2(-2, 0), float(x / 10 + 1), H / 10},
        {eng::Vec2(float(x + w), 0), (W - x - w) / 10, H / 10},
        {eng::Vec2(float(x), 0), float(w / 10 + 1), float(y / 10)},
        {eng::Vec2(float(x), float(y + h)), float(w / 10 + 1), (H - y + h) / 10},
    };
    for (const Blocker& b : blockers) {
        eng::ui::Button* blocker = transparentButton();
        if (!blocker) continue;
        blocker->setAnchorPoint(eng::Vec2(0, 0));
        blocker->setPosition(b.position);
        blocker->setScale(b.scaleX, b.scaleY);
        bindTouchEnded(blocker, &PlayerGuide::buttonCallback);
        highlight_->addChild(blocker, 200);
    }
    touchCount_ = 0;

    const int length = int(text.size());
    if (length >= 2) {
        eng::ui::Text* label = makeLabel(text);
        // The shift grows with the byte length, so longer text starts clear of the pointer: 30
        // bytes move the label by 160. It goes left when the rectangle starts in the right half of
        // the window, towards the roomier side.
        float offset = float(length * 5 + 10);
        float labelX = x > W * 0.5f ? pointerAt.x - offset : pointerAt.x + offset;
        label->setPosition(labelX, pointerAt.y - 20);
        addPlate(label);
        // Added to this layer and not to the clipping node, so the hole cannot cut the text; the
        // depth keeps it above the cover.
        addChild(label, 2000, 2000);
    }
    addChild(highlight_, 1000);
}

void PlayerGuide::showFinal(int step) {
    // A step above FINAL_STEP shows an empty banner but can still be touched away.
    std::string text = step == FINAL_STEP ? FINAL_TEXT : "";
    eng::Size win = eng::Director::getInstance()->getWinSize();
    finalButton_ = transparentButton();
    if (finalButton_) {
        finalButton_->setAnchorPoint(eng::Vec2(0, 0));
        finalButton_->setPosition(0, 0);
        // The transparent image is 10 x 10, so a window 960 wide needs scale 96.
        finalButton_->setScale(win.width / 10, win.height / 10);
        bindTouchEnded(finalButton_, &PlayerGuide::touchCallBack);
        addChild(finalButton_, 200);
    }
    addBanner(text, true, 10);
}

eng::ui::Button* PlayerGuide::addBanner(const std::string& text, bool final, int labelZOrder) {
    eng::ui::Button* banner = eng::ui::Button::create("UI/other/blackBG.png", "UI/other/blackBG.png");
    // Without the bar image there is no text either, as the label is added to the bar.
    if (!banner) return nullptr;
    eng::ui::Text* label = makeLabel(text);
    const GuideBanner place = layOutGuideBanner(text, final, banner->getContentSize(), label->getContentSize(),
                                                eng::Director::getInstance()->getWinSize());
    banner->setScale(place.scale.x, place.scale.y);
    banner->setPosition(place.position);
    // The bar lies above the full-screen button of the final message, so it must let touches
    // through.
    banner->setTouchEnabled(false);
    addChild(banner, 1000, 1000);

    // The label inherits the bar's scale, and the inverse cancels it: a bar scaled 4 x 0.5 needs a
    // label scaled 0.25 x 2. Neither factor of place.scale may be 0.
    label->setScale(1 / place.scale.x, 1 / place.scale.y);
    label->setAnchorPoint(place.textAnchor);
    // Measured in the bar's own unscaled units, so half its content width is the middle whatever
    // the stretch.
    label->setPosition(banner->getContentSize().width * 0.5f, 0);
    banner->addChild(label, labelZOrder);
    return banner;
}

void PlayerGuide::buttonCallback(eng::Ref*, WidgetTouch) {
    // Counts touches that missed the hole; the tutorial step does not change.
    ++touchCount_;
}

void PlayerGuide::touchCallBack(eng::Ref*, WidgetTouch) {
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(TUTORIAL_DONE);
    // The overlay owns the button whose handler is running, so removal is left to the timer. A
    // second touch within the delay stores the same value again.
    removeAfter(0.1f);
}
