/*
 * Runs the start-up screens from the logo through the menu and loading to the hub, and checks what
 * each leaves behind. Screens are stepped frame by frame at 50 frames a second, and a change of
 * scene shows one frame after it is asked for, so many checks come in pairs around that frame.
 * Calls to the platform go to a recording host that writes them as text into a vector owned by the
 * test. The host is installed globally and taken out again after each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/HostBridge.h"
#include "src/app/CSingleton.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/misc/CSetupLayer.h"
#include "src/startup/CLoadingScene.h"
#include "src/startup/GameLogoLayer.h"
#include "src/startup/GameMenu.h"
#include "tests/game/support/ScreenTest.h"

namespace {

// Records what the game asks of the host.
class RecordingHost : public eng::HostBridge {
public:
    // The record lives in the caller's vector because the host itself is handed over to
    // HostBridge, which leaves the test no pointer to ask. The vector must exist for as long as
    // calls can arrive.
    explicit RecordingHost(std::vector<std::string>& calls, bool hasActivity) : calls_(calls), has_(hasActivity) {}
    Object callStaticObjectMethod(const std::string& cls, const std::string& method, const std::string& sig) override {
        calls_.push_back(cls + "." + method + sig);
        // The host hands itself out as the activity object, so the next call can tell whether it
        // was made on that same object. Null plays a platform without an activity.
        return has_ ? this : nullptr;
    }
    bool callVoidMethodWithInt(Object target, const std::string& method, const std::string& sig, int arg) override {
        // A call on any other object gets a suffix, which makes the comparison with the expected
        // text fail.
        calls_.push_back(method + sig + " " + std::to_string(arg) + (target == this ? "" : " on a stranger"));
        return true;
    }
    void releaseObject(Object) override { calls_.push_back("release"); }

private:
    std::vector<std::string>& calls_;
    bool has_;
};

class StartScreensTest : public ScreenTest {
protected:
    void TearDown() override {
        // The host is global, so it is removed before the base class tears down, and no later test
        // meets it.
        eng::HostBridge::setInstance(nullptr);
        ScreenTest::TearDown();
    }
    GameMenu* runMenu() {
        runSceneObject(GameMenu::createScene());
        // Gives null when the running scene's child with tag 0 is not a GameMenu.
        return dynamic_cast<GameMenu*>(eng::Director::getInstance()->getRunningScene()->getChildByTag(0));
    }
    static CSetupLayer* settingsOf(GameMenu* menu) {
        CSetupLayer* found = nullptr;
        for (eng::Node* child : menu->getChildren())
            if (auto* s = dynamic_cast<CSetupLayer*>(child)) found = s;
        return found;
    }
    static int settingsCount(GameMenu* menu) {
        int n = 0;
        for (eng::Node* child : menu->getChildren()) n += dynamic_cast<CSetupLayer*>(child) != nullptr;
        return n;
    }
};

TEST_F(StartScreensTest, TheLogoMovesOnAtItsThirdTick) {
    runSceneObject(GameLogoLayer::createScene());
    auto* logo = dynamic_cast<GameLogoLayer*>(eng::Director::getInstance()->getRunningScene()->getChildByTag(0));
    ASSERT_NE(logo, nullptr);
    // Keeps the logo alive across the change of scene; the release at the end balances it.
    logo->retain();
    EXPECT_EQ(runningSceneName(), "GameLogoLayer");
    frames(49);   // 50 frames = 1 s
    EXPECT_EQ(logo->getTickCount(), 1);
    frames(50);
    EXPECT_EQ(logo->getTickCount(), 2);
    frames(50);
    EXPECT_EQ(logo->getTickCount(), 0);   // reset as it asks for the menu
    EXPECT_EQ(runningSceneName(), "GameLogoLayer");
    // The third tick only asked for the menu; the running scene changes on the next frame.
    frames(1);
    EXPECT_EQ(runningSceneName(), "GameMenu");
    logo->release();
}

TEST_F(StartScreensTest, TheMenuStartsItsMusicAndItsFourWalkers) {
    // The null engine plays nothing but remembers what was requested, which is what the checks
    // read.
    auto* audio = dynamic_cast<eng::NullAudio*>(&eng::AudioEngine::getInstance());
    ASSERT_NE(audio, nullptr);
    CSingleton<CMusicInfo>::getInstance()->setMusicOpen(true);
    GameMenu* menu = runMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(audio->currentMusic, "Music/battle_bgm_arena.mp3");
    EXPECT_TRUE(audio->musicPlaying);
    int walkers = 0;
    for (eng::Node* child : menu->getChildren()) walkers += child->getTag() == GameMenu::DECORATION_TAG;
    EXPECT_EQ(walkers, 4);
    // Despite its name this takes away the walkers and leaves the menu in its scene, as the last
    // check confirms.
    menu->_RemoveFromParent(0);
    for (eng::Node* child : menu->getChildren()) EXPECT_NE(child->getTag(), GameMenu::DECORATION_TAG);
    EXPECT_EQ(menu->getParent(), eng::Director::getInstance()->getRunningScene());
}

TEST_F(StartScreensTest, SetOpensTheSettingsOnce) {
    GameMenu* menu = runMenu();
    // The point is worked out once and tapped again later, when the pop-up lies over the button.
    eng::Vec2 set = centreOf(menu->findWidget("set"));
    tap(set);
    CSetupLayer* settings = settingsOf(menu);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 20);
    EXPECT_TRUE(settings->findWidget("Image_0/Panel_3")->isVisible());
    EXPECT_TRUE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());

    // The open pop-up covers the menu; even a direct second release opens nothing.
    tap(set);
    // A direct call goes past the touch routing, so here the menu itself has to refuse a second
    // pop-up.
    menu->menuCallback(menu->findWidget("set"), eng::ui::WidgetTouch::ENDED);
    EXPECT_EQ(settingsCount(menu), 1);

    tap(centreOf(settings->findWidget("Image_0/Panel_3/Button_3")));   // close
    frames(5);
    EXPECT_EQ(settingsCount(menu), 0);
    EXPECT_FALSE(CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType());
    // The limit is one pop-up at a time: once closed, it can be opened again.
    tap(set);
    EXPECT_EQ(settingsCount(menu), 1);
}

TEST_F(StartScreensTest, DraggingOffAButtonTriggersNothing) {
    GameMenu* menu = runMenu();
    for (const char* name : {"start", "set", "wire"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> calls;
        // The host has an activity, so a wire button that fired by mistake would leave calls in
        // the record.
        eng::HostBridge::setInstance(std::make_unique<RecordingHost>(calls, true));
        eng::Vec2 on = centreOf(menu->findWidget(name));
        eng::Vec2 off(480, 520);
        input()->touchBegan(0, on);
        input()->touchMoved(0, off);
        input()->touchEnded(0, off);
        frames(2);
        EXPECT_EQ(runningSceneName(), "GameMenu");
        EXPECT_EQ(settingsCount(menu), 0);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(StartScreensTest, WireAsksTheHostActivityToOpenPageOne) {
    GameMenu* menu = runMenu();
    // With an activity the page is opened on it and the object is then released. Without one the
    // lookup is the only call: nothing is opened and nothing released.
    struct Case {
        bool hasActivity;
        std::vector<std::string> calls;
    } cases[] = {
        {true, {"com/qv/brisklander/AppActivity.getActivity()Ljava/lang/Object;", "openUrl(I)V 1", "release"}},
        {false, {"com/qv/brisklander/AppActivity.getActivity()Ljava/lang/Object;"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        eng::HostBridge::setInstance(std::make_unique<RecordingHost>(calls, c.hasActivity));
        tap(centreOf(menu->findWidget("wire")));
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(StartScreensTest, StartGoesThroughLoadingToTheHub) {
    GameMenu* menu = runMenu();
    tap(centreOf(menu->findWidget("start")));
    frames(1);
    EXPECT_EQ(runningSceneName(), "CLoadingScene");
    auto* loading = dynamic_cast<CLoadingScene*>(eng::Director::getInstance()->getRunningScene()->getChildByTag(0));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isFirstPhasePending());
    auto* items = CSingleton<CItemInfo>::getInstance();
    // Other tests may have filled the shared item table already, so the load is judged against
    // this count rather than zero.
    int before = items->getItemInfo().size();

    // With the frame stepped above these make five, or 0.1 s.
    frames(4);   // the first 0.1 s tick loads
    EXPECT_FALSE(loading->isFirstPhasePending());
    int loaded = int(items->getItemInfo().size());
    EXPECT_GT(loaded, before);
    EXPECT_EQ(runningSceneName(), "CLoadingScene");

    frames(5);   // the second asks for the hub, which comes a frame later
    EXPECT_EQ(runningSceneName(), "CLoadingScene");
    frames(1);
    EXPECT_EQ(runningSceneName(), "CMainScene");
    EXPECT_EQ(int(items->getItemInfo().size()), loaded);   // loaded once
}

}   // namespace
