// The run's costs, headless: one frame of the busiest run the rules allow —
// every pooled monster, obstacle, coin and pickup on the field, the fever's
// sprint with its fast map steps, the magnet drawing coins in, every skeleton
// animating — and of a boss fight with the hero's skill cast again and again, in
// microseconds and heap allocations per frame (which must be 0).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameBattleLayer.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/ObstacleSkeleton.h"
#include "src/battle/RunView.h"
#include "src/battle/StageItemSkeleton.h"
#include "src/data/CGameData.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/StageItemInfo.h"
#include "src/progress/CPlayerInfo.h"

namespace {

constexpr int STAGE = 3;          // a stage past the slow first three
constexpr int BOSS_STAGE = 2;     // boss 2 at 360 metres
constexpr int CAST_EVERY = 400;   // frames between two casts of the hero's skill
constexpr int MAGNET_ITEM = 15;

void loadGame() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    auto& files = eng::FileUtils::getInstance();
    files.setSearchPaths({BL_ASSET_DIR "/"});
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_run_data";
    std::filesystem::create_directories(data);
    files.setWritablePath(data.string() + "/");
    eng::SettingsStore::resetForTesting();
    CGameData& game = *CSingleton<CGameData>::getInstance();
    game.loadItemInfo();
    game.loadSkillInfo();
    game.loadHeroInfo();
    game.loadStageInfo();
    game.loadMonsterInfo();
    game.loadHeroSkeleton();
    game.loadTexture();
    game.loadMusicInfo();
    // Sounds go to the platform's mixer in the game; the test backend would record each one.
    CSingleton<CMusicInfo>::getInstance()->setMusicOpen(false);
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(100);
}

// Puts every idle pooled actor back on the field, spread over the screen.
void fillField(GameBattleLayer* run, unsigned& seed) {
    auto place = [&](const eng::Node* actor) {
        if (!actor || actor->isVisible()) return;
        seed = seed * 1103515245u + 12345u;
        run->arrangeForTest(actor, {.lane = int(seed >> 16) % 3, .x = float(400 + (seed >> 8) % 880), .shown = true});
    };
    for (auto* m : RunView(*run).foesState().monsters) place(m);
    for (auto* o : RunView(*run).foesState().hazards) place(o);
    for (auto* o : RunView(*run).foesState().blockers) place(o);
    for (auto* c : RunView(*run).pickupsState().coins) place(c);
    // The roar's pulse and the storm's bolts are one-off events with actions of their
    // own; they come once, in the warm-up, the other pickups all the time.
    for (auto* p : {RunView(*run).pickupsState().healPickup.get(), RunView(*run).pickupsState().emptyPickup.get()})
        place(p);
    for (auto* p : RunView(*run).pickupsState().magnetPickups) place(p);
}

}   // namespace

static void BM_FrameOfBusiestRun(benchmark::State& state) {
    loadGame();
    eng::Director* director = eng::Director::getInstance();
    director->resetForTesting();
    srand48(1);
    CSingleton<CStageInfo>::getInstance()->setClickStage(STAGE);
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    eng::Scene* scene = GameBattleLayer::createScene();
    GameBattleLayer* run = scene ? dynamic_cast<GameBattleLayer*>(scene->getChildByTag(0)) : nullptr;
    if (!run) {
        state.SkipWithError("the run does not start");
        return;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 60; ++i) director->mainLoop();

    // The fever and the magnet, kept on for as long as the benchmark runs.
    run->setUpForTest({.coinMeter = 200});
    for (int i = 0; i < 60; ++i) director->mainLoop();
    run->stageItemLogic(StageItemInfo::getInstance()->getStageItemInfoById(MAGNET_ITEM));
    unsigned seed = 1;
    run->setStageItem(6, 0);
    run->setStageItem(10, 2);
    // Warm up: every actor has played each of its animations once, every pool is in
    // use, and the score has its fifth digit (a label that gains a digit grows its
    // vertex buffers once; the sixth is hundreds of thousands of frames away).
    for (int i = 0; i < 10000; ++i) {
        run->setUpForTest({.feverSteps = 0, .magnetTimer = 0});
        fillField(run, seed);
        director->mainLoop();
    }

    long frames = 0;
    const long before = benchsupport::allocationCount();
    for (auto _ : state) {
        run->setUpForTest({.feverSteps = 0, .magnetTimer = 0});
        fillField(run, seed);
        director->mainLoop();
        ++frames;
    }
    const long allocations = benchsupport::allocationCount() - before;
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    int shown = 0;
    for (auto* m : RunView(*run).foesState().monsters) shown += m->isVisible();
    for (auto* o : RunView(*run).foesState().hazards) shown += o->isVisible();
    for (auto* o : RunView(*run).foesState().blockers) shown += o->isVisible();
    for (auto* c : RunView(*run).pickupsState().coins) shown += c->isVisible();
    state.counters["actors shown"] = shown;   // of 8 + 10 + 24 after the last frame's catches
    state.counters["fever"] = RunView(*run).pickupsState().feverOn ? 1 : 0;
    state.counters["magnet"] = RunView(*run).pickupsState().magnetOn ? 1 : 0;
    director->resetForTesting();
}
BENCHMARK(BM_FrameOfBusiestRun)->Unit(benchmark::kMicrosecond);

// The boss walks in, stands and strikes every 7 s behind its blinking warnings;
// the hero, out of the boss's lane so that the fight goes on, casts its skill
// every 8 s.
static void BM_FrameOfBossFightWithSkill(benchmark::State& state) {
    loadGame();
    eng::Director* director = eng::Director::getInstance();
    director->resetForTesting();
    srand48(1);
    CSingleton<CStageInfo>::getInstance()->setClickStage(BOSS_STAGE);
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    eng::Scene* scene = GameBattleLayer::createScene();
    GameBattleLayer* run = scene ? dynamic_cast<GameBattleLayer*>(scene->getChildByTag(0)) : nullptr;
    if (!run || !RunView(*run).bossState().boss) {
        state.SkipWithError("the boss stage does not start");
        return;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 60; ++i) director->mainLoop();
    run->setUpForTest({.heroHp = 1e9f});
    run->setOnTouchMoved(60);   // up into the top lane
    run->mapElementOver();
    run->setUpForTest({.distance = RunView(*run).coreState().stageInfo->distance - 1});
    long frame = 0;
    auto step = [&] {
        if (++frame % CAST_EVERY == 0) {
            run->setUpForTest({.skillEnergy = 100});
            run->onSkillClickCallBack(nullptr, eng::ui::WidgetTouch::ENDED);
        }
        director->mainLoop();
    };
    for (int i = 0; i < 60; ++i) step();   // the boss comes
    // The HUD's numbers get their fifth digit now (see above).
    run->setUpForTest({.distance = 10000, .score = 10000});
    // Warm up: several strikes and casts, so every pool and buffer has its size.
    for (int i = 0; i < 6000; ++i) step();

    long frames = 0, strikes = 0;
    bool wasLive = RunView(*run).bossState().bossStrikeOn;
    const long before = benchsupport::allocationCount();
    for (auto _ : state) {
        step();
        ++frames;
        strikes += RunView(*run).bossState().bossStrikeOn && !wasLive;
        wasLive = RunView(*run).bossState().bossStrikeOn;
    }
    const long allocations = benchsupport::allocationCount() - before;
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    // In the label: the CSV report wants the same counters from every benchmark.
    const bool fighting = RunView(*run).bossState().bossActive && RunView(*run).bossState().boss->isVisible();
    state.SetLabel(std::string(fighting ? "boss fighting, " : "no boss, ") + std::to_string(strikes) + " strikes, " +
                   std::to_string(frames / CAST_EVERY) + " casts");
    director->resetForTesting();
}
BENCHMARK(BM_FrameOfBossFightWithSkill)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
