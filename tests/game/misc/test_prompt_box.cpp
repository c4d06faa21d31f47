/*
 * Puts PromptBox on a running scene through its show call and checks its size, its lifetime and
 * that touches pass through it. Time moves only by counted frames of 0.02 s, so the removal is
 * checked on an exact frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/misc/PromptBox.h"
#include "tests/game/support/ScreenTest.h"

namespace {

class PromptBoxTest : public ScreenTest {};

TEST_F(PromptBoxTest, BackgroundFitsTheMessageBytes) {
    // Width is 20 plus 10 for each UTF-8 byte, not each character, and textX is half the width: 12
    // bytes give 20 + 120 = 140, and 70.
    struct Case {
        std::string message;
        float width, textX;
    } cases[] = {
        {"", 20, 10},
        {"a", 30, 15},
        {"金币不足", 140, 70},           // 4 characters of 3 bytes
        {"消耗金钱数量500", 230, 115},   // 6 x 3 + 3 bytes
    };
    eng::Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PromptBox* box = PromptBox::show(scene, c.message);
        ASSERT_NE(box, nullptr);
        auto* background = box->findWidget<eng::ui::Button>("Button");
        auto* text = box->findWidget<eng::ui::Text>("Button/text");
        ASSERT_NE(background, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(background->getContentSize(), eng::Size(c.width, 50));
        EXPECT_FLOAT_EQ(text->getPositionX(), c.textX);
        EXPECT_EQ(text->getString(), c.message);
        EXPECT_EQ(box->getLocalZOrder(), 2000);
        EXPECT_EQ(box->getTag(), 2000);
    }
}

TEST_F(PromptBoxTest, RemovesItselfAfterItsModesTime) {
    struct Case {
        int mode;
        int lastFrameShown;           // removed on the frame after
    } cases[] = {{0, 54}, {1, 99}};   // 1.1 s = 55 frames, 2.0 s = 100 frames
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        eng::Scene* scene = runScene();
        PromptBox* box = PromptBox::show(scene, "提示", c.mode);
        // The box leaves the scene on its own, and the scene's reference may be the last one, so
        // the test holds its own to call getParent afterwards.
        box->retain();
        frames(c.lastFrameShown);
        EXPECT_EQ(box->getParent(), scene);
        frames(1);
        EXPECT_EQ(box->getParent(), nullptr);
        box->release();
    }
}

TEST_F(PromptBoxTest, OtherModesStayUntilTheScreenGoes) {
    eng::Scene* scene = runScene();
    PromptBox* box = PromptBox::show(scene, "提示", 2);
    // 300 frames are 6 s, three times the 100 frames of the longer timed mode.
    frames(300);
    EXPECT_EQ(box->getParent(), scene);
}

TEST_F(PromptBoxTest, TwoPromptsKeepTheirOwnSchedules) {
    eng::Scene* scene = runScene();
    PromptBox* first = PromptBox::show(scene, "一", 0);
    frames(10);
    PromptBox* second = PromptBox::show(scene, "二", 0);
    first->retain();
    second->retain();
    // The second box is only 45 frames old here; the 10 frames further down bring it to its own
    // 55.
    frames(45);   // 55 frames after the first
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);
    frames(10);
    EXPECT_EQ(second->getParent(), nullptr);
    first->release();
    second->release();
    // One trace entry for each show, in call order.
    EXPECT_EQ(traced("prompt"), (std::vector<std::string>{"一", "二"}));
}

TEST_F(PromptBoxTest, TouchesGoToTheScreenBeneath) {
    eng::Scene* scene = runScene();
    auto* button = eng::ui::Button::create("UI/other/touMing.png");
    ASSERT_NE(button, nullptr);
    button->ignoreContentAdaptWithSize(false);
    // The target spans 960 x 540 so that the tap on the prompt's centre also falls on it.
    button->setContentSize(eng::Size(960, 540));
    button->setAnchorPoint(eng::Vec2(0, 0));
    button->setTouchEnabled(true);
    int ended = 0;
    button->setTouchHandler([&](eng::Ref*, eng::ui::WidgetTouch t) {
        if (t == eng::ui::WidgetTouch::ENDED) ++ended;
    });
    scene->addChild(button);
    PromptBox* box = PromptBox::show(scene, "金币不足");
    frames(1);
    tap(centreOf(box->findWidget("Button")));
    EXPECT_EQ(ended, 1);
}

}   // namespace
