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

#include "src/hub/LoginReward.h"
#include "src/hub/StaminaClock.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class ColorLayer;
class AnimatedSkeleton;
class TrackAnimation;
}   // namespace eng
namespace eng::ui {
class Button;
class ImageView;
class LoadingBar;
class ScrollView;
class Text;
class DigitAtlasText;
}   // namespace eng::ui

struct HubScreen;

class CMainScene : public CScreen<CMainScene> {
public:
    static constexpr const char* SCENE_NAME = "CMainScene";
    static constexpr int BUILDINGS = 7;
    // Tags of the hub's own decorations.
    static constexpr int CHEST_TAG = 150, HERO_ICON_TAG = 150, STORY_TAG = 600;

    // Hands out the starter kit on the very first hub and counts the unlocked
    // heroes into the hero-collecting achievements.
    CMainScene();
    bool init() override;
    // Leaving the running scene is the hub's teardown: the refill stamp is saved.
    void onExit() override;
    void update(float dt) override;

    // Handlers.
    void onMapButtonClickCallBack(eng::Ref* sender, WidgetTouch type);
    void onMenuButtonClickCallBack(eng::Ref* sender, WidgetTouch type);
    void onUpDateButtonClickCallBack(eng::Ref* sender, WidgetTouch type);
    void buttonCallback(eng::Ref* sender, WidgetTouch type);

    // Timers.
    void updateTiLiTime(float dt);
    void winMapUpadte(float dt);
    void _AnimationUpdate(float dt);
    void baoxiangUpdate(float dt);
    void _RemoveFromParent(float dt) override;   // ends the login claim's show
    void playAnimation(float dt);

    // What tests and the host look at.
    eng::ui::ScrollView* getMap() const { return map_; }
    eng::ui::Widget* getLoginPanel() const { return login_; }
    eng::ui::Widget* getTooltip() const { return tooltip_; }
    const StaminaClock& getStaminaClock() const { return clock_; }
    bool isTooltipActive() const { return tooltipActive_; }
    bool isClaimPressed() const { return claimPressed_; }
    eng::Node* getBuilding(int index) const { return buildings_[index]; }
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
    static const Building BUILDING_TABLE[BUILDINGS];

    void bindHeader();
    void bindMap();
    void createBuilding(int index, eng::ui::Widget* button);
    void offerLoginReward();
    bool reopensStageMap() const;
    void showGuidePointer(int step);
    bool stageMapOpen() const;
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
    void playAction_StateEvent(eng::TrackAnimation* entry);

    LoginRecord loadDateLog() const;
    void saveDateLog(const LoginRecord& record) const;
    RefillStamp loadDateTili() const;
    void saveDateTili() const;
    void refill(int stamina) const;   // the new stamina with the refill stamp of now
    RefillStamp stampOf(const std::tm& time) const;

    eng::ui::ScrollView* map_ = nullptr;
    std::array<eng::ui::Widget*, 4> mapLayers_{};
    std::array<eng::Node*, BUILDINGS> buildings_{};

    eng::ui::DigitAtlasText* tiliNum_ = nullptr;
    eng::ui::LoadingBar* tiliBar_ = nullptr;
    eng::ui::Text* coins_ = nullptr;
    eng::ui::Text* diamonds_ = nullptr;
    eng::ui::ImageView* headFrame_ = nullptr;
    eng::ui::LoadingBar* hpBar_ = nullptr;

    eng::ui::Widget* tooltip_ = nullptr;
    eng::ui::Text* currentTime_ = nullptr;
    eng::ui::Text* recoveryTime_ = nullptr;
    bool tooltipActive_ = false;
    int tooltipFrames_ = 0;

    StaminaClock clock_;

    eng::ui::Widget* login_ = nullptr;
    std::array<eng::ui::Widget*, LoginReward::DAYS> claimedMarks_{};
    std::array<eng::ui::Widget*, LoginReward::DAYS> masks_{};
    LoginReward loginReward_{{}, 0, 0};
    bool claimPressed_ = false;

    eng::ColorLayer* storyCover_ = nullptr;
    eng::ui::Button* storyCatcher_ = nullptr;
    eng::AnimatedSkeleton* story_ = nullptr;
    int storyFinished_ = 0;   // the last story animation that ended, 1-3
    bool storyEnded_ = false;
    bool screenWasOpen_ = false;   // a screen over the hub last frame: one closing is seen by the change

    std::tm now_{};
};
