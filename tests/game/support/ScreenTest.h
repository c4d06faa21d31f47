#pragma once
// A fixture for screen tests: a fresh Director and settings store in an empty
// data directory, the built asset tree, trace lines captured, no pop-up open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CSingleton.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/UserDefault.h"
#include "progress/CPlayerInfo.h"
#include "support/TempDir.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->resetForTesting();
        eng::UserDefault::resetForTesting();
        dataTmp_.clear();   // set up again inside one test: an empty store again
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
        files.setWritablePath(dataDir_.string() + "/");
        eng::UserDefault::resetForTesting();
        CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(false);
        trace_.clear();
        eng::trace::setSink([this](const std::string& line) { trace_.push_back(line); });
        eng::trace::setEnabled(true);
    }

    void TearDown() override {
        eng::trace::setEnabled(false);
        eng::trace::setSink({});
        eng::Director::getInstance()->resetForTesting();
        eng::UserDefault::resetForTesting();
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

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }
    static void tap(const eng::Vec2& p) {
        input()->touchBegan(0, p);
        input()->touchEnded(0, p);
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

    testsupport::TempDir dataTmp_{"screen_test"};
    const std::filesystem::path dataDir_ = dataTmp_.path();
    std::vector<std::string> trace_;
};
