#pragma once
// A fixture for the hero altar on the real tables and layouts: progress seeded
// into the store and read back as a fresh process would, the altar opened over
// a stand-in hub layer, and the store read back afterwards.
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "src/app/CSingleton.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/progress/CPlayerInfo.h"
#include "tests/game/support/ScreenTest.h"

// One stored value of a case's starting progress.
struct Seed {
    std::string key;
    int value;
    bool isBool = false;
};

class AltarTest : public ScreenTest {
protected:
    static constexpr int HERO = 0;     // the hero in use in most cases
    static constexpr int SKILL = 26;   // its skill (HeroInfo column 8)

    // The hero in use owned and deployed, then the case's own values.
    static std::vector<Seed> deployed(int hero, std::vector<Seed> more = {}) {
        std::vector<Seed> seeds{{"useHeroId", hero},
                                {"heroActive" + std::to_string(hero), 1, true},
                                {"heroBattle" + std::to_string(hero), 1, true}};
        seeds.insert(seeds.end(), more.begin(), more.end());
        return seeds;
    }

    HeroAltarLayer* open(const std::vector<Seed>& seeds) {
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        for (const Seed& s : seeds) {
            if (s.isBool) {
                store->setBool(s.key.c_str(), s.value != 0);
            } else {
                store->setInt(s.key.c_str(), s.value);
            }
        }
        store->commit();
        loadProgress();
        hub_ = eng::Layer::create();
        runScene(hub_);
        altar_ = HeroAltarLayer::create();
        hub_->addChild(altar_, 0, 0);
        CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(true);
        frames(1);
        return altar_;
    }

    // Down, then the finger stays for `held` frames in all before it is lifted.
    static void pressFor(const eng::Node* n, int held) {
        ASSERT_GE(held, 1);
        touchDown(n);
        frames(held - 1);
        touchUp(n);
    }

    // A stored value as the game reads it: an absent key gives its default.
    static int storedInt(const std::string& key) {
        const bool one = key.rfind("heroLevel", 0) == 0 || key.rfind("skillLevel", 0) == 0;
        const int absent = key.rfind("heroGem", 0) == 0 ? -1 : one ? 1 : 0;
        return eng::SettingsStore::getInstance()->getInt(key.c_str(), absent);
    }
    static bool storedBool(const std::string& key) {
        return eng::SettingsStore::getInstance()->getBool(key.c_str(), false);
    }

    eng::ui::Widget* widget(const std::string& path, eng::ui::Widget* from = nullptr) const {
        eng::ui::Widget* w = altar_->findWidget(path, from);
        EXPECT_NE(w, nullptr) << path;
        return w;
    }
    eng::ui::Widget* cellButton(int hero) const { return widget("Button", altar_->getCell(hero)); }

    eng::Layer* hub_ = nullptr;
    HeroAltarLayer* altar_ = nullptr;
};
