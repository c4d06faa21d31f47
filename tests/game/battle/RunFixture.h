#pragma once
// A run on the real tables, skeletons and layouts: a fresh store, a chosen
// stage and hero, the scene made through createScene() and stepped frame by
// frame through the Director, trace lines captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CSingleton.h"
#include "battle/GameBattleLayer.h"
#include "battle/MonsterSpine.h"
#include "battle/ObstacleSpine.h"
#include "battle/StageItemSpine.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "data/CPlayerGuideInfo.h"
#include "data/CStageInfo.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/TestSupport.h"
#include "progress/CPlayerInfo.h"
#include "game/support/RunTables.h"

class RunFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::useAssets(BL_ASSET_DIR);
        loadRunTables();
    }

    void SetUp() override {
        eng::UserDefault::resetForTesting();
        dir = std::make_unique<testsupport::TempDir>();
        testsupport::freshStore(dir->path());
        eng::Director::getInstance()->resetForTesting();
        CPlayerInfo& p = *CSingleton<CPlayerInfo>::getInstance();
        p.setLayerOpenType(false);
        p.setWuJinStageOn(false);
        p.setFuHuoOn(false);
        p.setUseHeroId(0);
        // Past the tutorial, so no guided run and no stops.
        CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(100);
        srand48(1);
        trace.clear();
        eng::trace::setSink([this](const std::string& line) { trace.push_back(line); });
        eng::trace::setEnabled(true);
    }

    void TearDown() override {
        eng::trace::setEnabled(false);
        eng::trace::setSink({});
        eng::Director::getInstance()->resetForTesting();
    }

    // Starts a run of the stage index (as the stage map would choose it) and
    // steps into its first frame.
    GameBattleLayer* startRun(int stage, bool endless = false) {
        CSingleton<CStageInfo>::getInstance()->setClickStage(stage);
        CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(endless);
        eng::Scene* scene = GameBattleLayer::createScene();
        if (!scene) return nullptr;
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        return dynamic_cast<GameBattleLayer*>(scene->getChildByTag(0));
    }

    // Past the entry: the hero stands at x 300 and the world runs at the stage's speed;
    // then everything that came in so far is taken off the field.
    GameBattleLayer* settledRun(int stage) {
        GameBattleLayer* run = startRun(stage);
        if (!run) return nullptr;
        frames(50);
        clearField(run);
        return run;
    }
    static void clearField(GameBattleLayer* run) {
        for (auto* m : run->monsters) m->setVisible(false);
        for (auto* o : run->hazards) o->setVisible(false);
        for (auto* o : run->blockers) o->setVisible(false);
        for (auto* c : run->coins) c->setVisible(false);
    }
    // An actor in a lane at dx points ahead of the hero once the next frame has moved it.
    template <class Actor>
    static void placeAhead(GameBattleLayer* run, Actor* actor, int lane, float dx) {
        actor->setVisible(true);
        actor->setLocationState(lane);
        actor->setPosition(eng::Vec2(run->hero->getPositionX() + dx + float(run->runSpeed), float(run->getElementY(lane))));
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    static std::string runningSceneName() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : "";
    }
    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }

    // Trace lines of one kind, without the frame number.
    std::vector<std::string> traced(const std::string& kind) const {
        std::vector<std::string> result;
        for (const std::string& line : trace) {
            auto space = line.find(' ');
            if (space == std::string::npos) continue;
            std::string rest = line.substr(space + 1);
            if (rest.rfind(kind + " ", 0) == 0) result.push_back(rest.substr(kind.size() + 1));
        }
        return result;
    }

    std::unique_ptr<testsupport::TempDir> dir;
    std::vector<std::string> trace;
};
