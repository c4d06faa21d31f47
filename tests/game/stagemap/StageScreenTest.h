#pragma once
// Screens of the stage entry on the real tables, layouts and art: the tables
// are read once, every test starts from an empty store (coins 0, stamina 100,
// no items, tutorial finished) with the stage map's hub scene running.
#include <string>

#include "app/CGameData.h"
#include "app/CSingleton.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CPlayerGuideInfo.h"
#include "data/CSkillInfo.h"
#include "data/CStageInfo.h"
#include "game/support/ScreenTest.h"
#include "progress/CPlayerInfo.h"

class StageScreenTest : public ScreenTest {
protected:
    static constexpr int TUTORIAL_DONE = 101;

    static void SetUpTestSuite() {
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        eng::FileUtils::getInstance().setSearchPaths({std::string(BL_ASSET_DIR) + "/"});
        CGameData& data = *CSingleton<CGameData>::getInstance();
        data.loadItemInfo();
        data.loadSkillInfo();
        data.loadHeroInfo();
        data.loadStageInfo();
        data.loadMonsterInfo();
        data.loadAchievementInfo();
        data.loadHeroSpine();
        data.loadTexture();
        data.loadMusicInfo();
    }

    void SetUp() override {
        ScreenTest::SetUp();
        player().load();
        items().load();
        heroes().load();
        skills().load();
        stages().load();
        guide().load();
        guide().setGuideNum(TUTORIAL_DONE);
        player().setWuJinStageOn(false);
        scene_ = runScene();
    }

public:
    static CPlayerInfo& player() { return *CSingleton<CPlayerInfo>::getInstance(); }
    static CItemInfo& items() { return *CSingleton<CItemInfo>::getInstance(); }
    static CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
    static CSkillInfo& skills() { return *CSingleton<CSkillInfo>::getInstance(); }
    static CStageInfo& stages() { return *CSingleton<CStageInfo>::getInstance(); }
    static CPlayerGuideInfo& guide() { return *CSingleton<CPlayerGuideInfo>::getInstance(); }

    // A touch at the centre of a node, through the dispatcher as the host sends
    // it, then a frame (touch order follows what the last frame drew).
    static void tapNode(const eng::Node* node) {
        tap(centreOf(node));
        frames(1);
    }
    static bool prompted(const std::vector<std::string>& prompts, const std::string& text) {
        for (const std::string& p : prompts) {
            if (p == text) return true;
        }
        return false;
    }

    eng::Scene* scene_ = nullptr;
};
