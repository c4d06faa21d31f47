#pragma once
// The hero altar: the roster of every hero, where heroes are summoned with
// their hero card (item hero id + 10) and deployed; the panel of the hero in
// use (level, HP, attack, skill) with its animation in the middle; its six gem
// sockets; and the upgrade pop-up that spends the hero's experience (or a
// max-level card) on a hero level or a skill level. Everything it shows and
// changes concerns the hero in use: choosing another hero means deploying it.
#include <array>
#include <vector>

#include "src/data/TableRecords.h"
#include "src/screen/CScreenLayer.h"

namespace eng {
class Sprite;
}
namespace eng::ui {
class Button;
class ImageView;
class LoadingBar;
class ScrollView;
class Text;
class DigitAtlasText;
}   // namespace eng::ui

class HeroAltarLayer : public CScreen<HeroAltarLayer> {
public:
    // Tags of what the altar adds itself.
    static constexpr int ICON_TAG = 150, POPUP_SKILL_ICON_TAG = 160, SHOWCASE_TAG = 100;
    // Button tags of the altar and of its pop-ups.
    static constexpr int CLOSE_TAG = 0, HERO_UPGRADE_TAG = 1, SKILL_UPGRADE_TAG = 2;
    static constexpr int POPUP_CLOSE_TAG = 0, POPUP_UPGRADE_TAG = 1;
    static constexpr int CARD_YES_TAG = 0, CARD_NO_TAG = 1;
    static constexpr int UNLOAD_DATA = 0, CANCEL_DATA = 1;
    static constexpr int SOCKETS = GEM_SLOTS;
    // Item ids with a fixed meaning here.
    static constexpr int HERO_CARD_OFFSET = 10, MAX_LEVEL_CARD = 81;
    // Where the gem tooltip and the unload prompt wait while not needed.
    static constexpr float PARK_X = 652, PARK_Y = 632;
    // A socket touch released within this many frames is a tap; one held longer
    // than TOOLTIP_FRAMES shows the gem's description.
    static constexpr int TAP_FRAMES = 9, TOOLTIP_FRAMES = 20;

    bool init() override;
    void update(float dt) override;   // the experience bar, then the socket hold
    void _RemoveFromParent(float dt) override;

    // ---- roster, panel and closing (HeroAltarLayer.cpp) ----
    void clickButtonBack(eng::Ref* sender, WidgetTouch type);
    void itemClickButtonBack(eng::Ref* sender, WidgetTouch type);
    void updateScrollView();
    void ActionUpdate(float dt);   // the hint arrows' pulse
    void HeroParent(float dt);     // only the hero in use is on show

    // ---- upgrade pop-up and card question (HeroAltarLayerUpgrade.cpp) ----
    void showUpLayer(bool heroMode);
    void showManJiLayer();
    void itemUpButtonBack(eng::Ref* sender, WidgetTouch type);
    void itemManJiButtonBack(eng::Ref* sender, WidgetTouch type);
    void updateUPLayer();
    void _RemoveUpParent(float dt);
    void _RemoveManJiParent(float dt);

    // ---- gem sockets (HeroAltarLayerGems.cpp) ----
    void itemGemButtonBack(eng::Ref* sender, WidgetTouch type);
    void tishiButtonBack(eng::Ref* sender, WidgetTouch type);
    void _RemoveGotoBankLyaer(float dt);

    void _LoadData() {}
    void _Reset() {}

    // What tests and screenshots look at.
    eng::ui::Widget* getCell(int hero) const;
    eng::ui::Widget* getPanel() const { return panel_; }
    eng::ui::Button* getGemButton(int socket) const { return gemButtons_[static_cast<size_t>(socket)]; }
    eng::ui::Widget* getGemFrame(int socket) const { return gemFrames_[static_cast<size_t>(socket)]; }
    eng::ui::Widget* getGemTooltip() const { return tooltip_; }
    eng::ui::Widget* getUnloadPrompt() const { return unloadPrompt_; }
    eng::ui::Widget* getUpgradePopup() const { return upLayer_; }
    eng::ui::Widget* getCardQuestion() const { return cardLayer_; }
    eng::ui::LoadingBar* getExpBar() const { return expBar_; }
    eng::Sprite* getHeroHint() const { return heroHint_; }
    eng::Sprite* getSkillHint() const { return skillHint_; }
    int getBarTarget() const { return barTarget_; }
    bool isBarAnimating() const { return barAnimating_; }
    int getOwnedCount() const { return ownedCount_; }

private:
    // HeroAltarLayer.cpp
    void buildShowcase();
    void buildHints();
    void buildRoster();
    void bindPanel();
    void bindSockets();
    void refreshCell(int index);
    void refreshPanel(int hero);
    void detachShowcase();
    // HeroAltarLayerUpgrade.cpp
    void upgradeByExperience(bool offerCard);
    void fillHeroModeLabels(int hero);
    void fillSkillModeLabels(int skill);
    void placeSkillIcons(_SkillInfo* skill);
    void useMaxLevelCard();
    // HeroAltarLayerGems.cpp
    void showGemTooltip();
    // Hands the player over to the bank; false when the bank cannot be made.
    bool openBank();

    struct Cell {
        eng::ui::Widget* root = nullptr;
        eng::ui::ImageView* portrait = nullptr;     // "propIcon"
        eng::ui::ImageView* name = nullptr;         // "name"
        eng::ui::ImageView* nameWords = nullptr;    // "name/words"
        eng::ui::DigitAtlasText* level = nullptr;   // "LVNum"
        eng::ui::DigitAtlasText* hp = nullptr;      // "HPNum"
        eng::ui::ImageView* skillName = nullptr;    // "skillName"
        eng::ui::ImageView* skillWords = nullptr;   // "skillName/words"
        eng::ui::Button* button = nullptr;          // "Button"
        eng::ui::Widget* deployWords = nullptr;     // "Button/words_cz"
        eng::ui::Widget* summonWords = nullptr;     // "Button/words_zh"
        eng::ui::Widget* deployedMark = nullptr;    // "yichuzhan"
    };

    std::vector<_HeroInfo*> heroes_;         // index = hero id
    eng::ui::Widget* upLayer_ = nullptr;     // "UI/ui_shengji.json" while open
    eng::ui::Widget* cardLayer_ = nullptr;   // "UI/ui_tishi2.json" while open
    eng::ui::ScrollView* list_ = nullptr;
    eng::ui::Widget* cellTemplate_ = nullptr;
    std::vector<Cell> cells_;
    std::array<eng::ui::Widget*, SOCKETS> gemFrames_{};
    std::array<eng::ui::Button*, SOCKETS> gemButtons_{};
    int heroCount_ = 0;

    // The upgrade pop-up's bar and labels.
    eng::ui::LoadingBar* expBar_ = nullptr;
    eng::ui::DigitAtlasText* expText_ = nullptr;
    // Hero mode: level, HP, attack now and after; skill mode: skill damage now and after.
    enum class PopupLabel {
        LEFT_LEVEL,
        RIGHT_LEVEL,
        LEFT_HP,
        RIGHT_HP,
        LEFT_ATTACK,
        RIGHT_ATTACK,
        LEFT_DAMAGE,
        RIGHT_DAMAGE
    };
    std::array<eng::ui::DigitAtlasText*, 8> popupLabels_{};
    eng::ui::DigitAtlasText*& popupLabel(PopupLabel which) { return popupLabels_[static_cast<size_t>(which)]; }
    bool heroMode_ = true;
    bool upOpen_ = false;
    int barNow_ = 0, barTarget_ = 0;
    bool barAnimating_ = false;

    // The in-use hero's panel "Info/stage_hero_Info".
    eng::ui::Widget* panel_ = nullptr;
    eng::ui::ImageView* panelName_ = nullptr;
    eng::ui::DigitAtlasText* panelLevel_ = nullptr;
    eng::ui::DigitAtlasText* panelHp_ = nullptr;
    eng::ui::DigitAtlasText* panelAttack_ = nullptr;
    eng::ui::ImageView* panelSkillName_ = nullptr;
    eng::ui::ImageView* panelSkillWords_ = nullptr;
    eng::ui::DigitAtlasText* panelSkillLevel_ = nullptr;
    eng::ui::DigitAtlasText* panelDamage_ = nullptr;
    eng::ui::Text* panelDescription_ = nullptr;
    eng::Sprite* heroHint_ = nullptr;
    eng::Sprite* skillHint_ = nullptr;

    // Gem sockets.
    eng::ui::Widget* tooltip_ = nullptr;        // "Info/Image_74"
    eng::ui::Text* tooltipText_ = nullptr;      // its "Label"
    eng::ui::Widget* unloadPrompt_ = nullptr;   // "Info/Image_75"
    bool gemPressed_ = false;
    int pressFrames_ = 0;
    int selectedSocket_ = 0;
    bool leavingForBank_ = false;

    int ownedCount_ = 0;
};
