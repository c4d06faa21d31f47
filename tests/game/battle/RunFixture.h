#pragma once
// A run on the real tables, skeletons and layouts: ScreenTest's fresh store
// and trace, a chosen stage and hero, the scene made through createScene().
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/RunView.h"
#include "src/battle/StageItemSkeleton.h"
#include "tests/game/support/ScreenTest.h"

class RunFixture : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player().setWuJinStageOn(false);
        player().setFuHuoOn(false);
        player().setUseHeroId(0);
        // Past the tutorial, so no guided run and no stops.
        guide().setGuideNum(100);
        srand48(1);
    }

    // Starts a run of the stage index (as the stage map would choose it) and
    // steps into its first frame.
    GameBattleLayer* startRun(int stage, bool endless = false) {
        stages().setClickStage(stage);
        player().setWuJinStageOn(endless);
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
        for (const eng::Node* m : RunView(*run).foesState().monsters) run->arrangeForTest(m, {.shown = false});
        for (const eng::Node* o : RunView(*run).foesState().hazards) run->arrangeForTest(o, {.shown = false});
        for (const eng::Node* o : RunView(*run).foesState().blockers) run->arrangeForTest(o, {.shown = false});
        for (const eng::Node* c : RunView(*run).pickupsState().coins) run->arrangeForTest(c, {.shown = false});
    }
    // Where the hero is dx points ahead of once the next frame has moved the field.
    static float aheadOfHero(GameBattleLayer* run, float dx) {
        return RunView(*run).heroState().hero->getPositionX() + dx + float(RunView(*run).coreState().runSpeed);
    }
    // An actor in a lane at dx points ahead of the hero once the next frame has moved it.
    static void placeAhead(GameBattleLayer* run, const eng::Node* actor, int lane, float dx) {
        run->arrangeForTest(actor, {.lane = lane, .x = aheadOfHero(run, dx), .shown = true});
    }
};
