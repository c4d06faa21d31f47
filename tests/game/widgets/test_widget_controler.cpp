/*
 * Checks that pressing a widget shrinks it about its centre although it is anchored at a corner,
 * and that release undoes both scale and shift.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "src/widgets/CWidgetControler.h"

namespace {

eng::Node* widgetAt(float x, float y, float w, float h) {
    eng::Node* node = eng::Node::create();
    node->setAnchorPoint(eng::Vec2(0, 0));
    node->setContentSize(eng::Size(w, h));
    node->setPosition(x, y);
    return node;
}

TEST(CWidgetControler, PressShrinksAboutTheCentreAndReleaseRestores) {
    CWidgetControler controler;
    eng::Node* w = widgetAt(10, 10, 100, 50);
    controler.setScaleWithZeroAnchorPoint(w, 0.97f);
    EXPECT_FLOAT_EQ(w->getScale(), 0.97f);
    // Half the lost size is added to the position: 100 * 0.03 / 2 = 1.5 across and 50 * 0.03 / 2 =
    // 0.75 up.
    EXPECT_NEAR(w->getPositionX(), 11.5f, 1e-4);
    EXPECT_NEAR(w->getPositionY(), 10.75f, 1e-4);

    controler.recoverScaleWithZeroAnchorPoint(w);
    EXPECT_FLOAT_EQ(w->getScale(), 1.0f);
    EXPECT_NEAR(w->getPositionX(), 10.0f, 1e-4);
    EXPECT_NEAR(w->getPositionY(), 10.0f, 1e-4);
}

TEST(CWidgetControler, PressingAgainWithTheSameScaleChangesNothing) {
    CWidgetControler controler;
    eng::Node* w = widgetAt(10, 10, 100, 50);
    controler.setScaleWithZeroAnchorPoint(w, 0.97f);
    eng::Vec2 pressed = w->getPosition();
    // Shifting a second time would move x on from 11.5 to 13.
    controler.setScaleWithZeroAnchorPoint(w, 0.97f);
    EXPECT_EQ(w->getPosition(), pressed);
    EXPECT_FLOAT_EQ(w->getScale(), 0.97f);
}

}   // namespace
