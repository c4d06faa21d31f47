#include "platform/autoplay/ScreenPilot.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "platform/host/HostSession.h"
#include "src/app/CSingleton.h"
#include "src/battle/GameOverLayer.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/economy/ShopLayer.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/heroes/HeroUpgradeRules.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CMainScene.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/hub/CStageIcon.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/startup/GameMenu.h"

namespace {

constexpr int SCREEN_SETTLE = 25;   // frames for a screen to open or close after a touch
constexpr int HUB_SETTLE = 40;      // frames the hub is left alone after it opens
constexpr int ALTAR_BUILDING = 0, STAGE_MAP_BUILDING = 1, ENDLESS_BUILDING = 3;
constexpr int TUTORIAL_DONE = 101;
constexpr int MAX_STAGES_ON_PAGE = 64;
constexpr float MAP_DRAG = 100;

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

bool visibleUpTheTree(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A control a player can touch: shown, and on the screen (a panel that slid away is not).
bool touchable(const eng::Node* node) {
    if (!node || !visibleUpTheTree(node)) return false;
    const eng::Vec2 at = centreOf(node);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return at.x >= 0 && at.y >= 0 && at.x <= win.width && at.y <= win.height;
}

Autoplay::Gesture tapNode(const eng::Node* node) {
    if (!touchable(node)) return {};
    return Autoplay::tapAt(centreOf(node), SCREEN_SETTLE);
}

int frontier() {
    return CSingleton<CStageInfo>::getInstance()->getCurrnetStage();
}

bool canDepart() {
    return CSingleton<CPlayerInfo>::getInstance()->getTili() >= BattleReadyLayer::STAMINA_COST;
}

// Until the tutorial is over its overlays say what to do; the pilot's own plans wait.
bool tutorialDone() {
    return CSingleton<CPlayerGuideInfo>::getInstance()->peekGuideNum() >= TUTORIAL_DONE;
}

// The hero in use has the experience for its next level.
bool upgradeAffordable() {
    const int hero = CSingleton<CPlayerInfo>::getInstance()->getUseHeroId();
    const CHeroInfo& heroes = *CSingleton<CHeroInfo>::getInstance();
    const int level = heroes.getLevel(hero);
    return level < HeroUpgradeRules::MAX_LEVEL && HeroUpgradeRules::heroHint(level, heroes.getExp(hero));
}

}   // namespace

template <class Screen>
Screen* ScreenPilot::find() const {
    Screen* found = nullptr;
    scene_.enumerateChildren([&](eng::Node* n) {
        if (auto* s = dynamic_cast<Screen*>(n); s && s->isRunning()) found = s;
        return found != nullptr;
    });
    return found;
}

Autoplay::Gesture ScreenPilot::decide() const {
    if (find<PromptBox>()) return {};   // it goes by itself
    if (find<GameMenu>()) return tapNode(HostSession::findVisibleNode("start"));
    if (const auto* result = find<GameOverLayer>()) {
        // A lost run goes back to the city rather than paying for a revive.
        if (auto* back = result->findWidget("no"); back && visibleUpTheTree(back)) return tapNode(back);
        return tapNode(result->findWidget("Info/Button"));
    }
    // Nothing to buy on the way: the exchange shop is closed again.
    if (const auto* shop = find<ShopLayer>()) return tapNode(shop->findWidget("bg/close"));
    if (const auto* altar = find<HeroAltarLayer>()) {
        // Opened during the tutorial with no step of its own to show (an achievement's
        // "go"): nothing to do there yet.
        return tutorialDone() ? upgrade(*altar) : tapNode(altar->findWidget("close"));
    }
    if (const auto* ready = find<BattleReadyLayer>()) {
        if (!canDepart()) return tapNode(ready->findWidget("close"));
        // An item skill the player owns goes with the run.
        if (tutorialDone() && !ready->isBlessingUsed()) {
            for (int row = 1; row < BattleReadyLayer::ROWS; ++row)
                if (ready->getRowState(row) == BattleReadyLayer::OWNED) return tapNode(ready->getRowButton(row));
        }
        return tapNode(ready->getDepartureButton());
    }
    if (const auto* map = find<CSelectStageLayer>()) {
        // With every stage won only the endless run is left, and it starts in the city
        // (the frontier stays on the last stage; the levels won count past it).
        const CStageInfo& stages = *CSingleton<CStageInfo>::getInstance();
        const bool lastWon = !stages.getStageInfoById(map->getFrontier() + 1) &&
                             CSingleton<CPlayerInfo>::getInstance()->getWinGameLevelID() > map->getFrontier();
        const bool stageLeft = stages.getStageInfoById(map->getFrontier()) != nullptr && !lastWon;
        if (!canDepart() || !stageLeft) return tapNode(map->findWidget("close"));
        for (int n = 0; n < MAX_STAGES_ON_PAGE; ++n) {
            const CStageIcon* icon = map->getStageIcon(map->getCurrentPage(), n);
            if (icon && icon->getInfo() && icon->getInfo()->id == map->getFrontier()) return tapNode(icon);
        }
        return {};
    }
    if (const auto* hub = find<CMainScene>()) {
        if (eng::ui::Widget* login = hub->getLoginPanel()) {
            const eng::Node* claim = hub->findWidget("bg/button", login);
            if (touchable(claim)) return tapNode(claim);
        }
        // Back from a won stage the hub opens the stage map by itself, a moment after it opens.
        if (sceneAge_ < HUB_SETTLE || !tutorialDone()) return {};
        if (upgradeAffordable()) return openBuilding(*hub, ALTAR_BUILDING);
        if (!canDepart()) return {};   // a player waits for the stamina to come back
        const bool endless = frontier() >= ENDLESS_AFTER_FRONTIER && hub->getHerosLevel();
        return openBuilding(*hub, endless ? ENDLESS_BUILDING : STAGE_MAP_BUILDING);
    }
    return {};
}

Autoplay::Gesture ScreenPilot::upgrade(const HeroAltarLayer& altar) const {
    // The upgrade pop-up pressed while the experience lasts, then closed, then the altar.
    if (eng::ui::Widget* popup = altar.getUpgradePopup(); popup && touchable(popup)) {
        return tapNode(altar.findWidget(upgradeAffordable() ? "bg/Button" : "bg/close", popup));
    }
    if (upgradeAffordable()) return tapNode(altar.findWidget("Button_0", altar.getPanel()));
    return tapNode(altar.findWidget("close"));
}

Autoplay::Gesture ScreenPilot::openBuilding(const CMainScene& hub, int building) const {
    const eng::Node* node = hub.getBuilding(building);
    if (!node || !visibleUpTheTree(node)) return {};
    const eng::Vec2 at = node->convertToWorldSpace(eng::Vec2(0, 0));
    const float width = eng::Director::getInstance()->getWinSize().width;
    if (at.x > 60 && at.x < width - 60) return Autoplay::tapAt(at, SCREEN_SETTLE);
    const eng::Vec2 from(width / 2, 300);
    return Autoplay::dragBy(from, at.x < width / 2 ? MAP_DRAG : -MAP_DRAG, SCREEN_SETTLE);
}
