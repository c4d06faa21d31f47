// The upgrade pop-up through real touches, in hero and skill mode: prices,
// the level-10 cap, the skill-below-hero rule, the max-level card question
// with both answers, the prompts, the stored values and the experience bar.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/LoadingBar.h"
#include "tests/game/heroes/AltarTest.h"

namespace {

using eng::ui::Widget;

// The steps a case is built from. UPGRADE needs the pop-up open, and YES and NO need the card
// question on screen.
enum class Touch { OPEN_HERO, OPEN_SKILL, UPGRADE, YES, NO };

// Local to this file through the unnamed namespace, so it does not clash with the roster tests'
// function of the same name. A null or foreign widget gives the marker text.
std::string textOf(Widget* label) {
    auto* atlas = dynamic_cast<eng::ui::DigitAtlasText*>(label);
    return atlas ? atlas->getString() : "<no label>";
}

class HeroAltarUpgrade : public AltarTest {
protected:
    // Turns a step into a real tap. Opening also waits out the animation, so that the next tap
    // meets a pop-up that has settled; the other steps return right after their tap.
    void perform(Touch t) {
        switch (t) {
            case Touch::OPEN_HERO:
                tapOn(widget("Info/stage_hero_Info/Button_0"));
                frames(15);   // the opening animation
                return;
            case Touch::OPEN_SKILL:
                tapOn(widget("Info/stage_hero_Info/Button_1"));
                frames(15);
                return;
            case Touch::UPGRADE:
                tapOn(widget("bg/Button", altar_->getUpgradePopup()));
                return;
            case Touch::YES:
            case Touch::NO:
                // A failed assertion leaves only this function, not the test that called it, so
                // the later steps of the case still run.
                ASSERT_NE(altar_->getCardQuestion(), nullptr);
                tapOn(widget(t == Touch::YES ? "yes" : "no", altar_->getCardQuestion()));
                return;
        }
    }
    // Paths are searched from the open pop-up, not from the altar's root, so the pop-up must exist
    // when this is called.
    std::string popupText(const std::string& path) const { return textOf(widget(path, altar_->getUpgradePopup())); }
};

// Works like a table row of the roster tests, but the touches are named steps and the seeds are
// added to a hero that is already deployed. A null check means there is nothing more to look at.
struct UpgradeCase {
    const char* what;
    std::vector<Seed> seeds;   // on top of hero 0 owned and deployed
    std::vector<Touch> touches;
    std::vector<std::pair<std::string, int>> ints;   // stored afterwards
    std::vector<std::string> prompts;
    std::function<void()> check;
};

TEST_F(HeroAltarUpgrade, PricesCapsCardsAndPrompts) {
    const UpgradeCase cases[] = {
        {"level 1 with 500: level 2, nothing left, the next price 1000, the bar heading for 0",
         {{"heroExp0", 500}},
         {Touch::OPEN_HERO, Touch::UPGRADE},
         {{"heroLevel0", 2}, {"heroExp0", 0}, {"heroHP0", 1}, {"heroAtk0", 1}},
         {},
         [this] {
             // Opening the pop-up leaves sounds in the trace as well, so only the last two are
             // compared, in order.
             const std::vector<std::string> sounds = traced("sound");
             EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
                       (std::vector<std::string>{"14", "16"}));
             // After paying 500 of 500 nothing is left, so the bar heads for 0 percent of the new
             // price.
             EXPECT_EQ(altar_->getBarTarget(), 0);
             // The label joins the experience held and the next price with a "<" between them.
             EXPECT_EQ(popupText("bg/Image_26/AtlasLabel"), "0<1000");
             // The left side shows the present state, the right side what the next level would
             // bring.
             EXPECT_EQ(popupText("bg/shengji_LV/left/HPNum"), "2");
             EXPECT_EQ(popupText("bg/shengji_LV/right/HPNum"), "3");
             // In this pop-up LVNum holds the HP and HPNum the level, the reverse of the panel's
             // names. HP is 4000 plus 1000 for the level just bought.
             EXPECT_EQ(popupText("bg/shengji_LV/left/LVNum"), "5000");
             // Attack 2000, plus 1000 for the level bought and 1000 for the one on offer.
             EXPECT_EQ(popupText("bg/shengji_LV/right/attackNum"), "4000");
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/LVNum")), "2");   // the altar follows at once
         }},
        {"level 3 with 1999 of 2000: not enough experience, nothing changes",
         {{"heroLevel0", 3}, {"heroExp0", 1999}},
         {Touch::OPEN_HERO, Touch::UPGRADE},
         {{"heroLevel0", 3}, {"heroExp0", 1999}, {"heroHP0", 0}, {"heroAtk0", 0}},
         {"经验值不足"},
         nullptr},
        {"level 9 to 10 costs 128000",
         {{"heroLevel0", 9}, {"heroExp0", 128000}},
         {Touch::OPEN_HERO, Touch::UPGRADE},
         {{"heroLevel0", 10}, {"heroExp0", 0}},
         {},
         nullptr},
        {"level 10 refuses with enough experience, while the hero hint still shows",
         {{"heroLevel0", 10}, {"heroExp0", 300000}},
         {Touch::OPEN_HERO, Touch::UPGRADE},
         {{"heroLevel0", 10}, {"heroExp0", 300000}},
         {"已升级到最高级"},
         [this] { EXPECT_TRUE(altar_->getHeroHint()->isVisible()); }},
        {"skill level 3 under hero level 3: the hero first",
         {{"heroLevel0", 3}, {"skillLevel26", 3}, {"heroExp0", 100000}},
         {Touch::OPEN_SKILL, Touch::UPGRADE},
         {{"skillLevel26", 3}, {"skillAtk26", 0}, {"heroExp0", 100000}},
         {"请先提升英雄等级"},
         [this] { EXPECT_FALSE(altar_->getSkillHint()->isVisible()); }},
        {"a skill level is paid from the hero's experience",
         {{"heroLevel0", 2}, {"heroExp0", 600}},
         {Touch::OPEN_SKILL, Touch::UPGRADE},
         {{"skillLevel26", 2}, {"skillAtk26", 1}, {"heroExp0", 100}, {"heroLevel0", 2}},
         {},
         [this] {
             // Skill 26 starts at 3000; the level bought makes 4000 and the next would make 5000.
             EXPECT_EQ(popupText("bg/shengji_skill/left/damageNum"), "4000");
             EXPECT_EQ(popupText("bg/shengji_skill/right/damageNum"), "5000");
             // 600 minus the price of 500 leaves 100, and skill level 2 then costs 1000, the same
             // as a hero level.
             EXPECT_EQ(popupText("bg/Image_26/AtlasLabel"), "100<1000");
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/skillLVNum")), "2");
         }},
        {"card, hero mode, yes: level, HP and attack 10, one card used, no experience spent",
         {{"heroLevel0", 4}, {"heroHP0", 3}, {"heroAtk0", 1}, {"heroExp0", 5000}, {"iCount81", 1}},
         {Touch::OPEN_HERO, Touch::UPGRADE, Touch::YES},
         {{"heroLevel0", 10}, {"heroHP0", 10}, {"heroAtk0", 10}, {"iCount81", 0}, {"heroExp0", 5000}},
         {"已升至满级"},
         [this] {
             frames(6);   // the pop-up closes 0.1 s later
             EXPECT_EQ(altar_->getUpgradePopup(), nullptr);
             // The card sets the stored HP bonus to 10 and does not add to the earlier 3: 4000 +
             // 10000 = 14000.
             EXPECT_EQ(textOf(widget("Info/stage_hero_Info/HPNum")), "14000");
         }},
        {"card, skill mode, hero below 10, yes: refused and the card kept",
         {{"heroLevel0", 5}, {"skillLevel26", 2}, {"iCount81", 1}},
         {Touch::OPEN_SKILL, Touch::UPGRADE, Touch::YES},
         {{"skillLevel26", 2}, {"skillAtk26", 0}, {"iCount81", 1}},
         {"请先将英雄升至满级"},
         nullptr},
        {"card, skill mode, hero at 10, yes: skill level and attack 10",
         {{"heroLevel0", 10}, {"skillLevel26", 4}, {"iCount81", 2}},
         {Touch::OPEN_SKILL, Touch::UPGRADE, Touch::YES},
         {{"skillLevel26", 10}, {"skillAtk26", 10}, {"iCount81", 1}},
         {"英雄技能已升至满级"},
         [this] { EXPECT_EQ(traced("sound").back(), "14"); }},
        {"card, no: experience is spent instead and the card kept",
         {{"heroExp0", 500}, {"iCount81", 1}},
         {Touch::OPEN_HERO, Touch::UPGRADE, Touch::NO},
         {{"heroLevel0", 2}, {"heroExp0", 0}, {"iCount81", 1}},
         {},
         [this] {
             // Gives the question time to close; the pop-up under it must outlive it.
             frames(6);
             EXPECT_EQ(altar_->getCardQuestion(), nullptr);
             EXPECT_NE(altar_->getUpgradePopup(), nullptr);   // only the question closed
         }},
        {"hero mode counts the HP gem into HP and the attack gem into attack",
         {{"heroGem00", 39}, {"heroGem01", 42}},   // attack +2000, HP +2000
         {Touch::OPEN_HERO},
         {},
         {},
         [this] {
             // 4000 plus the gem's 2000. The right side adds the 1000 of the next level, so the
             // gem counts on both sides.
             EXPECT_EQ(popupText("bg/shengji_LV/left/LVNum"), "6000");
             EXPECT_EQ(popupText("bg/shengji_LV/right/LVNum"), "7000");
             EXPECT_EQ(popupText("bg/shengji_LV/left/attackNum"), "4000");
             EXPECT_EQ(popupText("bg/shengji_LV/right/attackNum"), "5000");
             EXPECT_EQ(popupText("bg/Image_26/AtlasLabel"), "0<500");
         }},
        {"skill mode counts the skill gem into the damage",
         {{"heroGem03", 47}},   // skill damage +3000
         {Touch::OPEN_SKILL},
         {},
         {},
         [this] {
             // 3000 plus the gem's 3000. The gem sits at index 3 here and at index 5 in the roster
             // tests: its effect comes from the gem, not from the socket.
             EXPECT_EQ(popupText("bg/shengji_skill/left/damageNum"), "6000");
             EXPECT_EQ(popupText("bg/shengji_skill/right/damageNum"), "7000");
         }},
        {"card, no, without the experience: the experience path's refusal",
         {{"heroLevel0", 2}, {"heroExp0", 10}, {"iCount81", 1}},
         {Touch::OPEN_HERO, Touch::UPGRADE, Touch::NO},
         {{"heroLevel0", 2}, {"heroExp0", 10}, {"iCount81", 1}},
         {"经验值不足"},
         nullptr},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh fixture, because levels, experience and traces of the row before
        // would otherwise carry over.
        TearDown();
        SetUp();
        open(deployed(HERO, c.seeds));
        for (Touch t : c.touches) perform(t);
        // An absent level reads as 1 and an absent experience, bonus or count as 0, so rows can
        // expect values that nobody stored.
        for (const auto& [key, value] : c.ints) EXPECT_EQ(storedInt(key), value) << key;
        EXPECT_EQ(traced("prompt"), c.prompts);
        // Runs after the stored values and prompts have been compared, since some checks let the
        // pop-up close first.
        if (c.check) c.check();
    }
}

TEST_F(HeroAltarUpgrade, TheBarFallsOnePercentAFrameToTheShareOfTheNewPrice) {
    open(deployed(HERO, {{"heroExp0", 750}}));   // 150 % of 500: the bar starts full
    perform(Touch::OPEN_HERO);
    perform(Touch::UPGRADE);   // 250 left of 1000: 25 %
    EXPECT_EQ(altar_->getBarTarget(), 25);
    EXPECT_TRUE(altar_->isBarAnimating());
    frames(10);
    // From 100 to 89 is eleven steps: one during the tap and ten here.
    EXPECT_EQ(altar_->getExpBar()->getPercent(), 89.0f);
    // The remaining 64 steps take the bar from 89 to exactly 25, where the animation must stop by
    // itself.
    frames(64);
    EXPECT_EQ(altar_->getExpBar()->getPercent(), 25.0f);
    EXPECT_FALSE(altar_->isBarAnimating());
    frames(5);
    // Extra frames prove that the bar rests on its target and does not fall past it.
    EXPECT_EQ(altar_->getExpBar()->getPercent(), 25.0f);
}

TEST_F(HeroAltarUpgrade, ATargetAboveAHundredLeavesTheBarWhereItStarted) {
    open(deployed(HERO, {{"heroExp0", 5000}}));
    perform(Touch::OPEN_HERO);
    perform(Touch::UPGRADE);   // 4500 left of 1000
    // 4500 of 1000 is 450 percent; the target is kept uncapped.
    EXPECT_EQ(altar_->getBarTarget(), 450);
    // Long enough for a falling bar to have lost about 30 percent, so 100 means that it never
    // moved.
    frames(30);
    EXPECT_EQ(altar_->getExpBar()->getPercent(), 100.0f);
    // The bar standing still does not mean a refused upgrade: the level was bought.
    EXPECT_EQ(storedInt("heroLevel0"), 2);
}

TEST_F(HeroAltarUpgrade, OnePopupAtATimeAndItsCloseBringsBackTheButtons) {
    open(deployed(HERO, {{"heroExp0", 500}}));
    perform(Touch::OPEN_HERO);
    // Kept so that the later comparison can tell the same pop-up from a new one.
    Widget* popup = altar_->getUpgradePopup();
    ASSERT_NE(popup, nullptr);
    // Both pages live in one layout, and the mode decides which of them is visible.
    EXPECT_TRUE(widget("bg/shengji_LV", popup)->isVisible());
    EXPECT_FALSE(widget("bg/shengji_skill", popup)->isVisible());
    EXPECT_TRUE(altar_->getHeroHint()->isVisible());
    // The upgrade buttons lie under the pop-up's cover; ask again the way a second tap would.
    altar_->clickButtonBack(widget("Info/stage_hero_Info/Button_1"), CScreenLayer::WidgetTouch::ENDED);
    // The second request names the skill button, yet it must neither replace the open pop-up nor
    // add another.
    EXPECT_EQ(altar_->getUpgradePopup(), popup);
    tapOn(widget("bg/close", popup));
    EXPECT_EQ(traced("sound").back(), "12");
    frames(25);
    EXPECT_NE(altar_->getUpgradePopup(), nullptr);   // closing takes 0.6 s
    frames(10);
    EXPECT_EQ(altar_->getUpgradePopup(), nullptr);
    // Opening in the other mode proves that the buttons work again and that the new pop-up shows
    // the skill page.
    perform(Touch::OPEN_SKILL);
    ASSERT_NE(altar_->getUpgradePopup(), nullptr);
    EXPECT_TRUE(widget("bg/shengji_skill", altar_->getUpgradePopup())->isVisible());
}

}   // namespace
