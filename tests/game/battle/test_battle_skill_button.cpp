// The skill button draws the hero's skill and its charge: the radial timer
// while charging, the turning glow when full.
#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "src/app/CSingleton.h"
#include "src/battle/BattleSkillButton.h"
#include "src/data/CHeroInfo.h"
#include "tests/game/support/ScreenTest.h"

namespace {

using BattleSkillButtonTest = ScreenTest;

TEST_F(BattleSkillButtonTest, ChargingShowsTheTimerAndFullShowsTheTurningGlow) {
    _HeroInfo* hero = CSingleton<CHeroInfo>::getInstance()->getHeroInfoById(2);
    ASSERT_NE(hero, nullptr);
    BattleSkillButton* button = BattleSkillButton::createSkillButton(hero);
    ASSERT_NE(button, nullptr);
    runScene(button);
    EXPECT_EQ(button->getHeroInfo(), hero);
    ASSERT_NE(button->getSkillInfo(), nullptr);
    EXPECT_EQ(button->getSkillInfo()->id, hero->skillId);
    // Drawn bottom to top: icon, ring, timer, glow, cover.
    ASSERT_EQ(button->getChildren().size(), 5u);
    EXPECT_EQ(button->getChildren()[2], button->getProgress());
    EXPECT_EQ(button->getChildren()[3], button->getReadyGlow());
    EXPECT_FLOAT_EQ(button->getProgress()->getRotation(), 70);

    // Built ready.
    EXPECT_TRUE(button->getReadyGlow()->isVisible());
    EXPECT_FALSE(button->getProgress()->isVisible());
    frames(24);   // with the first frame: 0.5 s, half a turn
    EXPECT_NEAR(button->getReadyGlow()->getRotation(), 180, 0.01);

    button->showEnergy(34);
    EXPECT_FALSE(button->getReadyGlow()->isVisible());
    EXPECT_TRUE(button->getProgress()->isVisible());
    EXPECT_FLOAT_EQ(button->getProgress()->getPercentage(), 34);
    button->showEnergy(99);
    EXPECT_TRUE(button->getProgress()->isVisible());
    button->showEnergy(100);
    EXPECT_TRUE(button->getReadyGlow()->isVisible());
    EXPECT_FALSE(button->getProgress()->isVisible());
}

TEST_F(BattleSkillButtonTest, AMissingHeroGivesAnEmptyButtonNotACrash) {
    BattleSkillButton* button = BattleSkillButton::createSkillButton(nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getSkillInfo(), nullptr);
    button->showEnergy(50);
    EXPECT_TRUE(button->getProgress()->isVisible());
}

}   // namespace
