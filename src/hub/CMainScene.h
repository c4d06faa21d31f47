#pragma once
// The city hub: a scrolling map of seven buildings that open the game's
// screens, a header with the player's head, coins, diamonds and stamina, the
// stamina refill clock (live while the hub is shown, and credited for the time
// away from the stamp saved when the last hub closed), the seven-day login
// reward, the first-launch starter kit and the one-time story animation that
// leads to the stage map.
#include <array>
#include <ctime>
#include <string>

#include "app/CScreenLayer.h"
#include "hub/LoginReward.h"
#include "hub/StaminaClock.h"

namespace eng {
class LayerColor;
class SkeletonAnimation;
class TrackEntry;
}  // namespace eng
namespace eng::ui {
class Button;
class ImageView;
class LoadingBar;
class ScrollView;
class Text;
class TextAtlas;
}  // namespace eng::ui

struct HubScreen;

class CMainScene : public CScreen<CMainScene> {
public:
    static constexpr const char* kSceneName = "CMainScene";
    static constexpr int kBuildings = 7;
    // Tags of the hub's own decorations.
    static constexpr int kChestTag = 150, kHeroIconTag = 150, kStoryTag = 600;

    // Hands out the starter kit on the very first hub and counts the unlocked
    // heroes into the hero-collecting achievements.
    CMainScene();
    bool init() override;
    // Leaving the running scene is the hub's teardown: the refill stamp is saved.
    void onExit() override;
    void update(float dt) override;

    // Handlers.
    void onMapButtonClickCallBack(eng::Ref* sender, TouchEventType type);
    void onMenuButtonClickCallBack(eng::Ref* sender, TouchEventType type);
    void onUpDateButtonClickCallBack(eng::Ref* sender, TouchEventType type);
    void buttonCallback(eng::Ref* sender, TouchEventType type);

    // Timers.
    void updateTiLiTime(float dt);
    void winMapUpadte(float dt);
    void _AnimationUpdate(float dt);
    void baoxiangUpdate(float dt);
    void _RemoveFromParent(float dt) override;   // ends the login claim's show
    void playAnimation(float dt);

    // What tests and the host look at.
    eng::ui::ScrollView* getMap() const { return m_map; }
    eng::ui::Widget* getLoginPanel() const { return m_login; }
    eng::ui::Widget* getTooltip() const { return m_tooltip; }
    const StaminaClock& getStaminaClock() const { return m_clock; }
    bool isTooltipActive() const { return m_tooltipActive; }
    bool isClaimPressed() const { return m_claimPressed; }
    eng::Node* getBuilding(int index) const { return m_buildings[index]; }
    // Some unlocked hero is above level 2: the endless building opens.
    bool getHerosLevel() const;
    // The map's horizontal scroll position the tutorial step asks for.
    static float mapPercentForStep(int step);

private:
    struct Building {
        const char* skeleton;   // null: a picture instead
        const char* atlas;
        float idleScale, pressedScale;
    };
    static const Building kBuildingTable[kBuildings];

    void bindHeader();
    void bindMap();
    void createBuilding(int index, eng::ui::Widget* button);
    void offerLoginReward();
    void showStamina();
    void _refreshMainScenen();
    void mapMoveCallBack();
    void _zoomMapBuilding(int index, bool pressed);
    void openBuilding(int index);
    bool canOpen(const HubScreen& screen) const;
    void open(const HubScreen& screen);
    void scrollMapTo(float percent);
    void playStoryStep();
    void endStory();
    void playAction_StateEvent(eng::TrackEntry* entry);

    LoginRecord loadDateLog() const;
    void saveDateLog(const LoginRecord& record) const;
    RefillStamp loadDateTili() const;
    void saveDateTili() const;
    RefillStamp stampOf(const std::tm& time) const;

    eng::ui::ScrollView* m_map = nullptr;
    std::array<eng::ui::Widget*, 4> m_mapLayers{};
    std::array<eng::Node*, kBuildings> m_buildings{};

    eng::ui::TextAtlas* m_tiliNum = nullptr;
    eng::ui::LoadingBar* m_tiliBar = nullptr;
    eng::ui::Text* m_coins = nullptr;
    eng::ui::Text* m_diamonds = nullptr;
    eng::ui::ImageView* m_headFrame = nullptr;
    eng::ui::LoadingBar* m_hpBar = nullptr;

    eng::ui::Widget* m_tooltip = nullptr;
    eng::ui::Text* m_currentTime = nullptr;
    eng::ui::Text* m_recoveryTime = nullptr;
    bool m_tooltipActive = false;
    int m_tooltipFrames = 0;

    StaminaClock m_clock;

    eng::ui::Widget* m_login = nullptr;
    std::array<eng::ui::Widget*, LoginReward::DAYS> m_claimedMarks{};
    std::array<eng::ui::Widget*, LoginReward::DAYS> m_masks{};
    LoginReward m_loginReward{{}, 0, 0};
    bool m_claimPressed = false;

    eng::LayerColor* m_storyCover = nullptr;
    eng::ui::Button* m_storyCatcher = nullptr;
    eng::SkeletonAnimation* m_story = nullptr;
    int m_storyFinished = 0;   // the last story animation that ended, 1-3
    bool m_storyEnded = false;

    std::tm m_now{};
};
