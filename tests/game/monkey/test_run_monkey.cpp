// Random play against the run's rules: many seeds, stages, heroes, items and
// assist heroes, each run fed a random stream of taps anywhere, swipes, HUD
// buttons and every key (also several in one frame, and in every phase, over
// the pause face and the result screen). Each run is then checked from its
// trace (allowed phase changes only, one result per end, no damage after it,
// the run's numbers still under the result, no fault traced) and from its store read
// back (coins credited once, stamina never negative, the frontier raised at
// most once). BL_MONKEY_RUNS sets the number of runs (scripts/monkey); 300 by
// default, 100 under the sanitizers.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "src/battle/RunPhase.h"
#include "src/battle/RunView.h"
#include "src/economy/ShopLayer.h"
#include "src/misc/CSetupLayer.h"
#include "tests/game/battle/RunTaps.h"

// Under the sanitizers a frame costs several times as much: fewer runs there.
#if defined(__SANITIZE_ADDRESS__)
#define BL_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BL_MONKEY_SANITIZED 1
#endif
#endif

namespace {

#ifdef BL_MONKEY_SANITIZED
constexpr int DEFAULT_RUNS = 100;
#else
constexpr int DEFAULT_RUNS = 300;
#endif
constexpr int MAX_FRAMES = 1500;    // a run is cut off after this many frames
constexpr int RESULT_GRACE = 600;   // frames an end may take before its result must show
constexpr int MONEY = 1000, STAMINA = 50;
constexpr int ASSIST_CARD = 31;
constexpr int ITEM_SKILLS[] = {0, 3, 4, 8, 12};   // sprints, shield, last stand, rebirth
constexpr eng::KeyCode KEYS[] = {eng::KeyCode::UP,    eng::KeyCode::DOWN, eng::KeyCode::LEFT, eng::KeyCode::RIGHT,
                                 eng::KeyCode::SPACE, eng::KeyCode::S,    eng::KeyCode::E,    eng::KeyCode::ESCAPE,
                                 eng::KeyCode::BACK,  eng::KeyCode::ENTER};
constexpr const char* HUD_BUTTONS[] = {"pause", "attackLocation", "skillLocation", "callLocation"};
constexpr const char* RESULT_BUTTONS[] = {"Info/Button", "no", "yes"};
// The tutorial's runs: the stage, the step it begins at, and the item skill it brings.
struct GuidedRun {
    int stage, step, item;
};
constexpr GuidedRun GUIDED_RUNS[] = {{0, 8, 0}, {1, 23, -1}, {2, 29, -1}};

// BL_MONKEY_SEED plays one seed only and prints its trace (to look into a finding).
int onlySeed() {
    const char* text = std::getenv("BL_MONKEY_SEED");
    return text ? std::atoi(text) : -1;
}

int runsWanted() {
    const char* text = std::getenv("BL_MONKEY_RUNS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : DEFAULT_RUNS;
}

struct Tally {
    int runs = 0, won = 0, lost = 0, endlessEnds = 0, revives = 0, pauses = 0, toHub = 0, inShop = 0, cutOff = 0;
    std::vector<std::string> findings;
};

class RunMonkey : public RunTaps {
protected:
    void SetUp() override {
        RunTaps::SetUp();
        heroes().load();
        items().load();
        skills().load();
    }

    void play(unsigned seed, Tally& tally);

private:
    struct Dice {
        std::mt19937 rng;
        bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
        int pick(int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; }
        float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    };
    static void randomInput(GameBattleLayer* run, Dice& dice);
    static void nearTheEnd(GameBattleLayer* run, bool endless, Dice& dice);
    int staminaAtResult_ = STAMINA;   // what the player had when the latest result screen opened
    void check(unsigned seed, const std::string& stageName, Tally& tally, int stage, long lastFrame, bool toHub,
               bool inShop);
};

void RunMonkey::randomInput(GameBattleLayer* run, Dice& dice) {
    const eng::Vec2 at(dice.between(0, 960), dice.between(0, 540));
    switch (dice.pick(4)) {
        case 0:
            input()->touchBegan(0, at);
            input()->touchEnded(0, at);
            break;
        case 1: {
            const float dy = dice.between(-140, 140);
            input()->touchBegan(0, at);
            input()->touchMoved(0, eng::Vec2(at.x, at.y + dy * 0.5f));
            input()->touchMoved(0, eng::Vec2(at.x, at.y + dy));
            input()->touchEnded(0, eng::Vec2(at.x, at.y + dy));
            break;
        }
        case 2: {
            eng::KeyCode key = KEYS[dice.pick(int(std::size(KEYS)))];
            // The pause keys less often, or the run would spend its frames paused.
            if ((key == eng::KeyCode::ESCAPE || key == eng::KeyCode::BACK) && dice.chance(0.7))
                key = eng::KeyCode::SPACE;
            input()->keyPressed(key);
            input()->keyReleased(key);
            break;
        }
        default: {
            const char* name = HUD_BUTTONS[dice.pick(4)];
            if (name == HUD_BUTTONS[0] && dice.chance(0.7)) name = HUD_BUTTONS[1];
            const eng::ui::Widget* hud = RunView(*run).hud();
            const eng::ui::Widget* button = hud ? hud->getChildByName(name) : nullptr;
            if (button) tapAt(button);
            break;
        }
    }
}

void RunMonkey::nearTheEnd(GameBattleLayer* run, bool endless, Dice& dice) {
    RunSetup setup;
    const _StageInfo& stage = *RunView(*run).coreState().stageInfo;
    if (endless) {
        if (dice.chance(0.5)) setup.distance = 480 + dice.pick(40);   // the first boss
    } else if (dice.chance(0.7)) {
        switch (stage.goalType) {
            case 2:
                setup.killCount = std::max(0, stage.kills - 1 - dice.pick(2));
                break;
            case 3:
                setup.runSeconds = std::max(0, stage.time - 1 - dice.pick(4));
                break;
            case 4:
                setup.coinCount = std::max(0, stage.coins - 1 - dice.pick(6));
                break;
            default:
                setup.distance = std::max(0, stage.distance - 1 - dice.pick(40));
                break;
        }
    }
    if (dice.chance(0.3)) setup.coinMeter = 190 + dice.pick(11);
    if (dice.chance(0.3)) setup.heroHp = float(1 + dice.pick(2));
    if (dice.chance(0.3)) setup.skillEnergy = 100;
    run->setUpForTest(setup);
}

void RunMonkey::play(unsigned seed, Tally& tally) {
    Dice dice{std::mt19937(seed)};
    srand48(long(seed));
    const int stageCount = int(stages().getStageInfo().size());
    const bool endless = dice.chance(0.1);
    const GuidedRun* guided = !endless && dice.chance(0.1) ? &GUIDED_RUNS[dice.pick(3)] : nullptr;
    const int stage = endless ? 0 : guided ? guided->stage : dice.pick(stageCount);
    const int hero = dice.pick(5);
    player().setUseHeroId(hero);
    player().setMoney(MONEY);
    player().setGold(dice.chance(0.5) ? 5 : 0);
    player().setTili(STAMINA);   // (a later launch may refill it by the clock)
    player().setIncreaseMoney(0);
    stages().setCurrnetStage(stage);
    player().setWinGameLevelID(stage);
    player().setTouchGameLevelID(stage);
    for (int skill : ITEM_SKILLS) {
        if (!guided && dice.chance(0.15)) skills().setUseSkill(skill, true);
    }
    if (guided) {
        guide().setGuideNum(guided->step);
        if (guided->item >= 0) skills().setUseSkill(guided->item, true);
    }
    if (dice.chance(0.5)) {
        heroes().setHelpHeroId(hero, (hero + 1 + dice.pick(4)) % 5);
        items().setItemCount(ASSIST_CARD, dice.pick(3));
    }

    staminaAtResult_ = STAMINA;
    GameBattleLayer* run = startRun(stage, endless);
    if (!run) {
        tally.findings.push_back("seed " + std::to_string(seed) + ": no run");
        return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    scene->retain();   // looked at only while it runs, but never freed under the loop
    const int shortcutAt = 1 + dice.pick(80);
    const double busy = dice.between(0.05f, 0.4f);
    bool toHub = false, inShop = false;
    int resultAge = 0;
    for (int f = 0; f < MAX_FRAMES; ++f) {
        if (eng::Director::getInstance()->getRunningScene() != scene) {
            toHub = runningSceneName() == "CMainScene";
            break;
        }
        if (f == shortcutAt && !guided) nearTheEnd(run, endless, dice);
        bool shop = false;
        for (eng::Node* child : run->getChildren()) shop = shop || dynamic_cast<ShopLayer*>(child);
        if (shop) {
            inShop = true;   // buying diamonds is the shop's own business
            break;
        }
        GameOverLayer* result = resultScreen(run);
        resultAge = result ? resultAge + 1 : 0;
        if (resultAge == 1) staminaAtResult_ = player().getTili();
        if (eng::Director::getInstance()->isPaused()) {
            if (dice.chance(0.1)) {
                input()->keyPressed(eng::KeyCode::ESCAPE);
            } else if (dice.chance(0.003)) {
                tap(eng::Vec2(dice.between(0, 960), dice.between(0, 540)));
            }
        } else if (result && resultAge > 20 && dice.chance(0.08)) {
            if (eng::ui::Widget* button = result->findWidget(RESULT_BUTTONS[dice.pick(3)])) {
                tapAt(button);
                if (dice.chance(0.3)) tapAt(button);   // a second press at once
            }
        }
        // Random input in every phase, the result screen's and the pause face's too.
        if (dice.chance(busy)) {
            const int n = 1 + dice.pick(3);
            for (int i = 0; i < n; ++i) randomInput(run, dice);
        }
        frames(1);
    }
    // The last frame may have left already; a result screen still closing is let
    // finish, so that its credit and its way to the city go together.
    if (eng::Director::getInstance()->getRunningScene() != scene) toHub = runningSceneName() == "CMainScene";
    // (A scene change asked for in one frame takes effect in the next.)
    int grace = 2;
    for (int f = 0; !inShop && f < 60 && eng::Director::getInstance()->getRunningScene() == scene &&
                    (resultScreen(run) || grace-- > 0);
         ++f) {
        if (resultScreen(run) && ++resultAge == 1) staminaAtResult_ = player().getTili();
        frames(1);
        toHub = eng::Director::getInstance()->getRunningScene() != scene && runningSceneName() == "CMainScene";
    }
    const long lastFrame = frameNow();
    const bool cut = !toHub && !inShop && eng::Director::getInstance()->getRunningScene() == scene;
    scene->release();
    if (eng::Director::getInstance()->isPaused()) eng::Director::getInstance()->resume();
    tally.cutOff += cut;
    const std::string name = endless ? "endless" : (guided ? "guided stage " : "stage ") + std::to_string(stage);
    check(seed, name, tally, stage, lastFrame, toHub, inShop);
}

void RunMonkey::check(unsigned seed, const std::string& stageName, Tally& tally, int stage, long lastFrame, bool toHub,
                      bool inShop) {
    std::vector<std::string> found;
    bool ended = false, sawPhase = false;
    RunPhase phase = RunPhase::ENTERING;
    int resultsForEnd = 0, lossResults = 0, wins = 0, moneyLines = 0, results = 0;
    int money = MONEY;   // as last stored before the city took over
    long endedAt = -1;
    std::string numbersAtResult;   // distance, score, coins, kills, obstacles under the result
    bool inCity = false;
    for (const std::string& line : trace_) {
        std::istringstream in(line);
        long frame = 0;
        std::string kind, name;
        in >> frame >> kind;
        // The city's own stamina refill and login rewards are not the run's: they
        // come after the city has changed the music (the run starts its own at frame 0).
        inCity = inCity || (kind == "music" && frame > 0 && line.find(" music stop") != std::string::npos);
        if (kind == "popup" && line.find("CSetupLayer open") != std::string::npos) ++tally.pauses;
        if (kind == "store" && !inCity) {
            std::string value;
            in >> value;
            if (value.rfind("money=", 0) == 0) {
                money = std::stoi(value.substr(6));
                moneyLines += results > 0;
            }
        }
        if (kind == "store" && line.find(" store tili=-") != std::string::npos)
            found.push_back("negative stamina: " + line);
        // Under the result the run's numbers stand still (the world may still slow to its stop).
        if (kind == "run" && ended && resultsForEnd > 0) {
            const std::string numbers =
                line.substr(line.find(" distance="), line.find(" hp=") - line.find(" distance="));
            if (!numbersAtResult.empty() && numbers != numbersAtResult) {
                found.push_back("the run's numbers move under the result: " + line);
            }
            numbersAtResult = numbers;
        }
        if (kind != "event") continue;
        in >> name;
        std::string detail;
        std::getline(in, detail);
        if (!detail.empty() && detail[0] == ' ') detail.erase(0, 1);
        if (name == "fault") found.push_back("fault traced: " + line);
        if (name == "phase") {
            RunPhase next = RunPhase::ENTERING;
            bool known = false;
            for (int p = 0; p <= int(RunPhase::REVIVING); ++p) {
                if (detail == runPhaseName(RunPhase(p))) {
                    next = RunPhase(p);
                    known = true;
                }
            }
            if (!known) found.push_back("unknown phase: " + line);
            if (!sawPhase && next != RunPhase::ENTERING) found.push_back("the run began in " + detail);
            if (sawPhase && !runPhaseAllows(phase, next)) found.push_back("phase change not allowed: " + line);
            sawPhase = true;
            phase = next;
        } else if (name == "end") {
            if (ended) found.push_back("a second end without a revive: " + line);
            ended = true;
            endedAt = frame;
            resultsForEnd = 0;
        } else if (name == "result") {
            ++results;
            if (!ended) found.push_back("a result before the end: " + line);
            if (++resultsForEnd > 1) found.push_back("a second result for one end: " + line);
            lossResults += detail == "1";
            wins += detail == "0";
            tally.won += detail == "0";
            tally.lost += detail == "1";
            tally.endlessEnds += detail == "2";
        } else if (name == "revive") {
            ended = false;
            numbersAtResult.clear();
            ++tally.revives;
        } else if (name == "hurt" && ended && frame != endedAt) {   // (the fall's own blow is traced after it)
            found.push_back("damage after the end: " + line);
        }
    }
    if (!sawPhase) found.push_back("no phase traced");
    if (ended && resultsForEnd == 0 && !inShop && !toHub && lastFrame - endedAt > RESULT_GRACE) {
        found.push_back("an end without a result");
    }
    if (moneyLines > 1) found.push_back("money credited " + std::to_string(moneyLines) + " times");

    if (staminaAtResult_ != STAMINA + 5 * lossResults) {
        found.push_back("stamina " + std::to_string(staminaAtResult_) + " at the last result, after " +
                        std::to_string(lossResults) + " lost results");
    }
    const int expectedMoney = MONEY + (toHub && results > 0 ? player().getIncreaseMoney() : 0);
    if (money != expectedMoney) {
        found.push_back("money " + std::to_string(money) + ", expected " + std::to_string(expectedMoney));
    }
    // The store as the next launch reads it.
    const int moneyNow = player().getMoney(), staminaNow = player().getTili();
    eng::SettingsStore::getInstance()->commit();
    eng::SettingsStore::resetForTesting();
    player().load();
    stages().load();
    if (player().getMoney() != moneyNow || player().getTili() != staminaNow) found.push_back("the store lost a value");
    if (player().getTili() < 0) found.push_back("negative stamina in the store");
    const int frontier = stages().getCurrnetStage();
    const int stageCount = int(stages().getStageInfo().size());
    if (frontier < stage || frontier > stage + 1 || frontier >= stageCount || (frontier > stage && wins == 0)) {
        found.push_back("frontier " + std::to_string(frontier) + " after a run of stage " + std::to_string(stage));
    }

    ++tally.runs;
    tally.toHub += toHub;
    tally.inShop += inShop;
    for (const std::string& f : found) {
        tally.findings.push_back("seed " + std::to_string(seed) + " (" + stageName + "): " + f);
    }
}

TEST_F(RunMonkey, RandomPlayKeepsEveryRulesOfTheRun) {
    const int runs = runsWanted();
    Tally tally;
    const int only = onlySeed();
    for (int k = only >= 0 ? only : 0; k < (only >= 0 ? only + 1 : runs); ++k) {
        if (k > 0) {
            TearDown();
            SetUp();
        }
        play(unsigned(k), tally);
        if (only >= 0) {
            for (const std::string& line : trace_) std::printf("%s\n", line.c_str());
        }
    }
    std::printf(
        "monkey: %d runs: %d won, %d lost, %d endless ends, %d revives, %d pause faces, %d back in the city, "
        "%d in the revive shop, %d cut off; %zu findings\n",
        tally.runs, tally.won, tally.lost, tally.endlessEnds, tally.revives, tally.pauses, tally.toHub, tally.inShop,
        tally.cutOff, tally.findings.size());
    std::string shown;
    for (std::size_t i = 0; i < tally.findings.size() && i < 30; ++i) shown += tally.findings[i] + "\n";
    EXPECT_TRUE(tally.findings.empty()) << shown;
}

}   // namespace
