#pragma once
// A fixture for screen tests: the shipped tables loaded once, a fresh Director
// and settings store in an empty data directory, the built asset tree, trace
// lines captured, no pop-up open; touches at widget centres and frames stepped
// through the Director.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CStageInfo.h"
#include "src/progress/CPlayerInfo.h"
#include "tests/game/support/GameTables.h"
#include "tests/support/TempDir.h"

class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadGameTables(); }

    void SetUp() override {
        eng::Director::getInstance()->resetForTesting();
        eng::SettingsStore::resetForTesting();
        dataTmp_.clear();   // set up again inside one test: an empty store again
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
        files.setWritablePath(dataDir_.string() + "/");
        eng::SettingsStore::resetForTesting();
        CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(false);
        trace_.clear();
        eng::trace::setSink([this](const std::string& line) { trace_.push_back(line); });
        eng::trace::setEnabled(true);
    }

    void TearDown() override {
        eng::trace::setEnabled(false);
        eng::trace::setSink({});
        eng::Director::getInstance()->resetForTesting();
        eng::SettingsStore::resetForTesting();
    }

    // A running scene holding `screen` (null: an empty one); returns the scene.
    eng::Scene* runScene(eng::Node* screen = nullptr) {
        eng::Scene* scene = eng::Scene::create();
        if (screen) scene->addChild(screen);
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        return scene;
    }
    void runSceneObject(eng::Scene* scene) {
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
    }

    // Progress as a fresh process reads it from the store.
    static void loadProgress() {
        player().load();
        items().load();
        skills().load();
        heroes().load();
        stages().load();
        achievements().load();
        guide().load();
    }
    static CPlayerInfo& player() { return *CSingleton<CPlayerInfo>::getInstance(); }
    static CItemInfo& items() { return *CSingleton<CItemInfo>::getInstance(); }
    static CSkillInfo& skills() { return *CSingleton<CSkillInfo>::getInstance(); }
    static CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
    static CStageInfo& stages() { return *CSingleton<CStageInfo>::getInstance(); }
    static CAchievementInfo& achievements() { return *CSingleton<CAchievementInfo>::getInstance(); }
    static CPlayerGuideInfo& guide() { return *CSingleton<CPlayerGuideInfo>::getInstance(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }
    static void tap(const eng::Vec2& p) {
        input()->touchBegan(0, p);
        input()->touchEnded(0, p);
    }
    // Touches at a node's centre, one event per frame as the host queues them.
    static void touchDown(const eng::Node* node) { queueTouch(node, true); }
    static void touchUp(const eng::Node* node) { queueTouch(node, false); }
    static void tapOn(const eng::Node* node) {
        touchDown(node);
        touchUp(node);
    }
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    static std::string runningSceneName() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : "";
    }
    // Trace lines of one kind, without the frame number.
    std::vector<std::string> traced(const std::string& kind) const {
        std::vector<std::string> result;
        for (const std::string& line : trace_) {
            auto space = line.find(' ');
            if (space == std::string::npos) continue;
            std::string rest = line.substr(space + 1);
            if (rest.rfind(kind + " ", 0) == 0) result.push_back(rest.substr(kind.size() + 1));
        }
        return result;
    }

    static void queueTouch(const eng::Node* node, bool down) {
        ASSERT_NE(node, nullptr);
        const eng::Vec2 p = centreOf(node);
        eng::Director::getInstance()->queueInput([p, down] {
            if (down) {
                input()->touchBegan(0, p);
            } else {
                input()->touchEnded(0, p);
            }
        });
        frames(1);
    }

    testsupport::TempDir dataTmp_{"screen_test"};
    const std::filesystem::path dataDir_ = dataTmp_.path();
    std::vector<std::string> trace_;
};
