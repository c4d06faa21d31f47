/*
 * Opens CSetupLayer in its menu and run modes, taps its buttons by widget path and checks what
 * changes: the sound flag and its stored value, the scene tree, the Director's pause and the next
 * scene. The music state and the pop-up flag live in singletons shared with the layer, so the
 * fixture sets both to known values first. The restart tests drop the settings store and read it
 * again, so only what reached the disk counts.
 */
#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "src/app/CSingleton.h"
#include "src/data/CMusicInfo.h"
#include "src/misc/AboutLayer.h"
#include "src/misc/CSetupLayer.h"
#include "tests/game/support/ScreenTest.h"

namespace {

class SetupLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        music()->setMusicOpen(true);
        scene_ = runScene();
    }
    static CMusicInfo* music() { return CSingleton<CMusicInfo>::getInstance(); }

    // Opened the way the menus open it: pop-up flag checked and set.
    CSetupLayer* open(int mode) {
        CSetupLayer* setup = CSetupLayer::create();
        setup->showLayer(mode);
        scene_->addChild(setup, 20);
        // Raising the flag is the opener's part and clearing it is the layer's, so a test that
        // later finds it false has seen the layer clear it.
        CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(true);
        frames(1);
        return setup;
    }
    void tapButton(CSetupLayer* setup, const std::string& face, const std::string& button) {
        eng::ui::Widget* w = setup->findWidget("Image_0/" + face + "/" + button);
        // A fatal assertion leaves only this helper, which has to return void for it; the calling
        // test runs on after a missing button.
        ASSERT_NE(w, nullptr) << button;
        tap(centreOf(w));
    }
    // Both marks are looked at, so a face showing both or neither fails this check and
    // marksShowOff alike.
    static bool marksShowOn(CSetupLayer* setup) {
        return setup->getOnMark()->isVisible() && !setup->getOffMark()->isVisible();
    }
    static bool marksShowOff(CSetupLayer* setup) {
        return !setup->getOnMark()->isVisible() && setup->getOffMark()->isVisible();
    }

    eng::Scene* scene_ = nullptr;
};

TEST_F(SetupLayerTest, EachModeShowsItsFace) {
    CSetupLayer* menu = open(CSetupLayer::MENU_MODE);
    EXPECT_TRUE(menu->findWidget("Image_0/Panel_3")->isVisible());
    EXPECT_FALSE(menu->findWidget("Image_0/Panel")->isVisible());
    // The menu layer is still on the scene; each lookup starts from its own layer, so the two do
    // not mix.
    CSetupLayer* run = open(CSetupLayer::RUN_MODE);
    EXPECT_TRUE(run->findWidget("Image_0/Panel")->isVisible());
    EXPECT_FALSE(run->findWidget("Image_0/Panel_3")->isVisible());
    EXPECT_EQ(run->findWidget("Image_0/Panel/Button_5")->getTag(), 5);
}

TEST_F(SetupLayerTest, TheSoundSwitchSurvivesARestart) {
    // Set before opening, because an open layer does not follow changes made from outside.
    music()->setMusicOpen(false);
    CSetupLayer* setup = open(CSetupLayer::MENU_MODE);
    ASSERT_NE(setup->getOnMark(), nullptr);
    EXPECT_TRUE(marksShowOff(setup));

    tapButton(setup, "Panel_3", "Button_0");
    EXPECT_TRUE(marksShowOn(setup));
    EXPECT_TRUE(CMusicInfo::getIsSoundOn());
    EXPECT_EQ(setup->getParent(), scene_);   // the pop-up stays open

    eng::SettingsStore::resetForTesting();   // a new launch reads the store from disk
    // The fallback is the opposite of the expected value, so a key that was never stored fails
    // here instead of passing by default.
    EXPECT_TRUE(eng::SettingsStore::getInstance()->getBool("sonudOn", false));
}

TEST_F(SetupLayerTest, ARestartReadsWhatTheSwitchStored) {
    CSetupLayer* setup = open(CSetupLayer::MENU_MODE);
    tapButton(setup, "Panel_3", "Button_0");   // on -> off
    EXPECT_TRUE(marksShowOff(setup));
    eng::SettingsStore::resetForTesting();
    EXPECT_FALSE(eng::SettingsStore::getInstance()->getBool("sonudOn", true));
}

TEST_F(SetupLayerTest, AHostChangeLeavesTheOpenMarksAlone) {
    CSetupLayer* setup = open(CSetupLayer::MENU_MODE);
    EXPECT_TRUE(marksShowOn(setup));
    music()->setMusicOpen(false);   // what the host's callback does on the main thread
    // The marks move with the layer's own button, so for now the face shows on while the flag says
    // off.
    EXPECT_TRUE(marksShowOn(setup));
    EXPECT_FALSE(CMusicInfo::getIsSoundOn());
}

TEST_F(SetupLayerTest, CloseRemovesItAfterATenthAndClearsTheFlag) {
    CSetupLayer* setup = open(CSetupLayer::MENU_MODE);
    setup->retain();
    tapButton(setup, "Panel_3", "Button_3");
    // A tenth of a second is 5 frames: still attached after the 4th, gone after the 5th.
    frames(4);
    EXPECT_EQ(setup->getParent(), scene_);
    frames(1);
    EXPECT_EQ(setup->getParent(), nullptr);
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    setup->release();
}

TEST_F(SetupLayerTest, HelpAndAboutTakeItsPlace) {
    struct Case {
        const char* button;
        bool about;
    } cases[] = {{"Button_1", false}, {"Button_2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CSetupLayer* setup = open(CSetupLayer::MENU_MODE);
        setup->retain();
        tapButton(setup, "Panel_3", c.button);
        AboutLayer* page = nullptr;
        // Help and about are both AboutLayer, so the page is found by type; the page label,
        // present for help and null for about, tells which one opened.
        for (eng::Node* child : scene_->getChildren())
            if (auto* p = dynamic_cast<AboutLayer*>(child)) page = p;
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getLocalZOrder(), 100);
        EXPECT_EQ(page->getPageLabel() != nullptr, !c.about);
        frames(5);
        EXPECT_EQ(setup->getParent(), nullptr);
        setup->release();
        // Taken off by hand, or the next case's search could find this page as well as its own.
        page->removeFromParent();
    }
}

TEST_F(SetupLayerTest, ReturnToTheHubResumesAPausedRun) {
    CSetupLayer* setup = open(CSetupLayer::RUN_MODE);
    // The test pauses the Director itself, so finding it running afterwards is the button's doing.
    eng::Director::getInstance()->pause();
    tapButton(setup, "Panel", "Button_5");
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    // A scene change asked for in one frame takes effect in the next.
    frames(1);
    EXPECT_EQ(runningSceneName(), "CMainScene");
}

TEST_F(SetupLayerTest, ContinueResumesAPausedRun) {
    CSetupLayer* setup = open(CSetupLayer::RUN_MODE);
    eng::Director::getInstance()->pause();
    // Button_3 exists on both faces: under Panel_3 it closes the menu's pop-up, here it continues
    // the run.
    tapButton(setup, "Panel", "Button_3");
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

}   // namespace
