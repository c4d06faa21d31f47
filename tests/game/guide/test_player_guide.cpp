/*
 * Lays the tutorial overlay over a full-screen control and checks which taps get through to it,
 * where the pointer, label and banner sit, and how the final message closes. The steps are mostly
 * rows of the tests' own, added once to a table that outlives each test, and a step's number is
 * its row's position. For each test the fixture builds a new scene and control with the tap
 * counter at zero; show() then puts the overlay on top and runs one frame. After that a tap shows
 * up in the control's counter, in the overlay's touch count or in neither.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/screen/PlayerGuide.h"
#include "tests/game/support/ScreenTest.h"

namespace {

// Steps of our own; a step is its row position.
enum Step { LOW_HOLE, HIGH_HOLE, BANNER, SHORT_TEXT, STEPS };

// Adds the rows once per process, in the order of Step. Repeating this for each test would
// lengthen the table: after four rounds it would hold 16 rows, and the step STEPS + 10 = 14, meant
// to be missing, would exist.
void addGuideRows() {
    static bool added = false;
    if (added) return;
    added = true;
    auto* table = CSingleton<CPlayerGuideInfo>::getInstance();
    auto add = [&](int x, int y, int w, int h, const char* text) {
        auto* row = new _PlayerGuideInfo();
        row->x = x;
        row->y = y;
        row->width = w;
        row->height = h;
        row->text = text;
        table->addPlayerGuideInfo(row);
    };
    add(100, 100, 100, 80, "点击这里");    // centre (150, 140)
    add(700, 400, 120, 100, "再点这里");   // centre (760, 450)
    add(0, 0, 0, 0, "只有一行字");
    add(300, 200, 60, 60, "a");
}

class PlayerGuideTest : public ScreenTest {
protected:
    // Its own guide rows only: the shipped tables stay unread.
    static void SetUpTestSuite() {}

    void SetUp() override {
        ScreenTest::SetUp();
        addGuideRows();
        scene_ = runScene();
        // A full-screen control under the overlay, counting released taps.
        control_ = eng::ui::Button::create("UI/other/touMing.png");
        ASSERT_NE(control_, nullptr);
        // Turned off before the size is set, so that the button can take the whole 960 by 540
        // instead of its picture's size.
        control_->ignoreContentAdaptWithSize(false);
        control_->setContentSize(eng::Size(960, 540));
        control_->setAnchorPoint(eng::Vec2(0, 0));
        control_->setTouchEnabled(true);
        // Counting just ENDED makes a complete tap add one, whatever other touch states are
        // reported on the way.
        control_->setTouchHandler([this](eng::Ref*, eng::ui::WidgetTouch t) {
            if (t == eng::ui::WidgetTouch::ENDED) ++controlTaps_;
        });
        scene_->addChild(control_);
    }

    PlayerGuide* show(int step) {
        PlayerGuide* guide = PlayerGuide::create();
        guide->setTag(500);
        guide->showLayer(step);
        // Order 100 puts the overlay above the control, so it gets to decide about a touch first.
        scene_->addChild(guide, 100);
        frames(1);
        return guide;
    }

    // Recognises the pointer as the highlight's child sprite with a rotation, and returns null if
    // there is none. The guide must have a highlight, so this does not work for a banner step.
    static eng::Sprite* pointerOf(PlayerGuide* guide) {
        for (eng::Node* child : guide->getHighlight()->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->getRotation() != 0) return sprite;
        }
        return nullptr;
    }

    eng::Scene* scene_ = nullptr;
    eng::ui::Button* control_ = nullptr;
    int controlTaps_ = 0;
};

TEST_F(PlayerGuideTest, OnlyTheHoleLetsTouchesThrough) {
    PlayerGuide* guide = show(LOW_HOLE);
    ASSERT_NE(guide->getHighlight(), nullptr);
    EXPECT_TRUE(guide->getHighlight()->isInverted());

    tap(eng::Vec2(150, 140));   // the hole's centre
    EXPECT_EQ(controlTaps_, 1);
    EXPECT_EQ(guide->getTouchCount(), 0);

    // The hole spans x 100 to 200 and y 100 to 180; the first four points lie left, right, below
    // and above it, the last one far off.
    const eng::Vec2 outside[] = {{20, 140}, {500, 140}, {150, 20}, {150, 400}, {900, 500}};
    for (const eng::Vec2& p : outside) tap(p);
    EXPECT_EQ(controlTaps_, 1);
    EXPECT_EQ(guide->getTouchCount(), 5);
    EXPECT_EQ(traced("guide"), std::vector<std::string>{"0"});
}

TEST_F(PlayerGuideTest, ThePointerPointsAtTheHoleFromTheRoomierSide) {
    struct Case {
        int step;
        float rotation;
        bool below;
    } cases[] = {{LOW_HOLE, 90, false}, {HIGH_HOLE, -90, true}};
    // The low hole's centre, y = 140, has more room above it and the high one's, y = 450, more
    // below, so the pointer changes sides and its rotation changes sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        PlayerGuide* guide = show(c.step);
        eng::Sprite* pointer = pointerOf(guide);
        ASSERT_NE(pointer, nullptr);
        EXPECT_FLOAT_EQ(pointer->getRotation(), c.rotation);
        float holeY = c.step == LOW_HOLE ? 140 : 450;
        EXPECT_EQ(pointer->getPositionY() < holeY, c.below);
        auto* label = dynamic_cast<eng::ui::Text*>(guide->getChildByTag(2000));
        ASSERT_NE(label, nullptr);
        // The text sits on a dark plate drawn under it, wider and taller than the text.
        eng::ColorLayer* plate = nullptr;
        for (eng::Node* child : label->getChildren()) {
            if (auto* p = dynamic_cast<eng::ColorLayer*>(child); p && p->getLocalZOrder() < 0) plate = p;
        }
        ASSERT_NE(plate, nullptr);
        // The plate is a child of the label, so its box is in the label's coordinates. Holding
        // both (0, 0) and the far corner means it covers the whole text.
        EXPECT_TRUE(plate->getBoundingBox().containsPoint(eng::Vec2(0, 0)));
        EXPECT_TRUE(plate->getBoundingBox().containsPoint(
            eng::Vec2(label->getContentSize().width, label->getContentSize().height)));
        // Removed before the next step is shown, so that two overlays never lie on top of each
        // other.
        guide->removeFromParent();
    }
}

TEST_F(PlayerGuideTest, ABannerStepLeavesTheScreenUsable) {
    PlayerGuide* guide = show(BANNER);
    // A row with zero width and height gets a banner and no hole.
    EXPECT_EQ(guide->getHighlight(), nullptr);
    auto* banner = dynamic_cast<eng::ui::Button*>(guide->getChildByTag(1000));
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 115);
    // Five characters of 3 bytes in UTF-8 make 15, and (150 + 20) / 10 = 17 in whole numbers.
    EXPECT_FLOAT_EQ(banner->getScaleX(), float((15 * 10 + 20) / 10));   // 15 bytes of text
    // The first tap lands on the banner itself, the second well away from it; both must reach the
    // control.
    for (const eng::Vec2& p : {eng::Vec2(480, 115), eng::Vec2(20, 500)}) tap(p);
    EXPECT_EQ(controlTaps_, 2);
}

// The screen rectangle a node covers (its content box through every parent's transform).
eng::Rect screenBox(const eng::Node* node) {
    // Converts two opposite corners; min and abs keep the size positive even if a parent mirrors
    // the node.
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b =
        node->convertToWorldSpace(eng::Vec2(node->getContentSize().width, node->getContentSize().height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

TEST_F(PlayerGuideTest, TheBannerTextSitsInTheMiddleOfItsPlate) {
    // The cast gives both list entries the type int; an enum value next to an int would not
    // compile here.
    for (int step : {int(BANNER), PlayerGuide::FINAL_STEP}) {
        PlayerGuide* guide = show(step);
        auto* banner = dynamic_cast<eng::ui::Button*>(guide->getChildByTag(1000));
        ASSERT_NE(banner, nullptr);
        ASSERT_EQ(banner->getChildrenCount(), 1u);
        const eng::Rect plate = screenBox(banner), text = screenBox(banner->getChildren().front());
        // An empty text would fit inside any plate, so its height is checked first.
        EXPECT_GT(text.size.height, 20) << step;
        EXPECT_GE(text.getMinY(), plate.getMinY()) << step;
        EXPECT_LE(text.getMaxY(), plate.getMaxY()) << step;
        EXPECT_GE(text.getMinX(), plate.getMinX()) << step;
        EXPECT_LE(text.getMaxX(), plate.getMaxX()) << step;
        EXPECT_NEAR(text.getMidY(), plate.getMidY(), 1) << step;
        guide->removeFromParent();
    }
}

TEST_F(PlayerGuideTest, AOneByteTextShowsNoLabel) {
    PlayerGuide* guide = show(SHORT_TEXT);
    // The hole is still made; just the label is dropped.
    EXPECT_NE(guide->getHighlight(), nullptr);
    EXPECT_EQ(guide->getChildByTag(2000), nullptr);
}

TEST_F(PlayerGuideTest, TouchingTheFinalMessageEndsTheTutorial) {
    auto* progress = CSingleton<CPlayerGuideInfo>::getInstance();
    progress->setGuideNum(100);
    PlayerGuide* guide = show(100);
    ASSERT_NE(guide->getFinalButton(), nullptr);
    // Keeps the guide alive after the scene lets go of it, so that its parent can still be asked
    // for.
    guide->retain();
    tap(eng::Vec2(37, 444));
    // Unlike a banner step, the final message keeps the tap from the control.
    EXPECT_EQ(controlTaps_, 0);
    EXPECT_EQ(progress->getGuideNum(), 101);
    // The progress has moved on at once, but the overlay stays for four more frames and goes on
    // the fifth: 5 * 0.02 s = 0.1 s.
    frames(4);
    EXPECT_EQ(guide->getParent(), scene_);
    frames(1);   // 0.1 s after the touch
    EXPECT_EQ(guide->getParent(), nullptr);
    guide->release();
}

TEST_F(PlayerGuideTest, AStepMissingFromTheTableShowsNothing) {
    PlayerGuide* guide = show(STEPS + 10);
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    // With no children the overlay must not swallow touches either, or a missing row would lock
    // the screen.
    tap(eng::Vec2(480, 270));
    EXPECT_EQ(controlTaps_, 1);
}

}   // namespace
