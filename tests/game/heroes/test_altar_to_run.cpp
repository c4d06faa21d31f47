// What the altar changes is what the next run plays: the deployed hero, and an
// upgraded hero's attack and hit points.
#include <gtest/gtest.h>

#include "src/battle/GameBattleLayer.h"
#include "src/battle/RunView.h"
#include "src/data/CStageInfo.h"
#include "tests/game/heroes/AltarTest.h"

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class HeroAltarToRun : public AltarTest {};

TEST_F(HeroAltarToRun, TheNextRunPlaysTheDeployedAndUpgradedHero) {
    // Hero 0 starts deployed, so the run would show hero 0 if the deploying did not carry over.
    // Hero 2 has 500 experience, exactly the price of its first level.
    open({{"playerGuideNum", 101},
          {"useHeroId", 0},
          {"heroActive0", 1, true},
          {"heroBattle0", 1, true},
          {"heroActive2", 1, true},
          {"heroExp2", 500}});
    // Must come before the upgrade, because the panel's button works on the hero in use.
    tapOn(cellButton(2));   // deploy 圣骑士: base HP 6, attack 2
    tapOn(widget("Info/stage_hero_Info/Button_0"));
    frames(15);
    tapOn(widget("bg/Button", altar_->getUpgradePopup()));
    ASSERT_EQ(storedInt("heroLevel2"), 2);
    tapOn(widget("close"));
    frames(30);

    CSingleton<CStageInfo>::getInstance()->setClickStage(0);
    eng::Scene* scene = GameBattleLayer::createScene();
    ASSERT_NE(scene, nullptr);
    eng::Director::getInstance()->runWithScene(scene);
    frames(60);
    auto* run = dynamic_cast<GameBattleLayer*>(scene->getChildByTag(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(RunView(*run).heroState().heroId, 2);
    EXPECT_EQ(RunView(*run).heroState().heroAtk, 3);
    // One upgrade adds one point to each: attack 2 + 1 = 3, HP 6 + 1 = 7.
    EXPECT_EQ(RunView(*run).heroState().heroMaxHp, 7.0f);
    const std::vector<std::string> seconds = traced("run");
    ASSERT_FALSE(seconds.empty());
    // The spaces around the text keep a value such as hp=70 from matching.
    EXPECT_NE(seconds.front().find(" hp=7 "), std::string::npos) << seconds.front();
}

}   // namespace
