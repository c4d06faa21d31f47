#pragma once
// ScreenTest with the progress stores read back from the fresh store of each
// test, and helpers to touch widgets and read what was stored.
#include <string>

#include "engine/ui/ScrollView.h"
#include "src/app/CSingleton.h"
#include "src/app/CTools.h"
#include "src/hub/CMainScene.h"
#include "tests/game/TestSupport.h"
#include "tests/game/support/ScreenTest.h"

class TableScreenTest : public ScreenTest {
protected:
    static constexpr int OPENING_FRAMES = 16;   // a screen's "Animation0" has settled

    void SetUp() override {
        ScreenTest::SetUp();
        reloadProgress();
        scene_ = runScene();
    }

    // Progress as a fresh process reads it from the store.
    static void reloadProgress() {
        loadProgress();
        player().setLayerOpenType(false);
        player().setGamingShopType(false);
        player().setFuHuoOn(false);
        player().setWinGameType(false);
        CSingleton<CTools>::getInstance()->setPinfoOn(false);
    }

    // A touch on the widget's centre, as the host delivers it, then one frame.
    // A widget scrolled out of its list view is scrolled in first.
    static void tapWidget(eng::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        for (eng::Node* n = widget->getParent(); n; n = n->getParent()) {
            auto* list = dynamic_cast<eng::ui::ScrollView*>(n);
            if (!list || list->hitTest(centreOf(widget))) continue;
            const eng::Size view = list->getContentSize();
            const eng::Vec2 inList = list->convertToNodeSpace(centreOf(widget));
            const eng::Vec2 inner = list->getInnerContainer()->getPosition();
            list->setInnerContainerPosition(
                eng::Vec2(inner.x + view.width / 2 - inList.x, inner.y + view.height / 2 - inList.y));
        }
        tap(centreOf(widget));
        frames(1);
    }

    // A value as a new launch reads it from disk.
    static int stored(const std::string& key, int otherwise = -1) {
        testsupport::reopenStore();
        return eng::SettingsStore::getInstance()->getInt(key.c_str(), otherwise);
    }
    static std::string itemKey(int item) { return "iCount" + std::to_string(item); }

    // The city hub as the running scene, with the tutorial over and today's
    // login reward already taken, so nothing covers its buildings.
    void openHubAfterTheTutorial() {
        guide().setGuideNum(101);
        eng::SettingsStore::getInstance()->setInt("MRlogNumber", 7);
        eng::SettingsStore::getInstance()->commit();
        runSceneObject(CMainScene::createScene());
        scene_ = eng::Director::getInstance()->getRunningScene();
    }
    CMainScene* hub() const { return dynamic_cast<CMainScene*>(scene_->getChildByTag(0)); }
    eng::ui::Widget* hubWidget(const std::string& path) const { return hub() ? hub()->findWidget(path) : nullptr; }

    eng::Scene* scene_ = nullptr;
};
