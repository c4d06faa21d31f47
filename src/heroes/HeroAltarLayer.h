#pragma once
// The hero altar: the roster of every hero, where heroes are summoned with
// their hero card (item hero id + 10) and deployed; the panel of the hero in
// use (level, HP, attack, skill) with its animation in the middle; its six gem
// sockets; and the upgrade pop-up that spends the hero's experience (or a
// max-level card) on a hero level or a skill level. Everything it shows and
// changes concerns the hero in use: choosing another hero means deploying it.
#include <array>
#include <vector>

#include "app/CScreenLayer.h"
#include "data/TableRecords.h"

namespace eng {
class Sprite;
}
namespace eng::ui {
class Button;
class ImageView;
class LoadingBar;
class ScrollView;
class Text;
class TextAtlas;
}  // namespace eng::ui

class HeroAltarLayer : public CScreen<HeroAltarLayer> {
public:
    // Tags of what the altar adds itself.
    static constexpr int kIconTag = 150, kPopupSkillIconTag = 160, kShowcaseTag = 100;
    // Button tags of the altar and of its pop-ups.
    static constexpr int kCloseTag = 0, kHeroUpgradeTag = 1, kSkillUpgradeTag = 2;
    static constexpr int kPopupCloseTag = 0, kPopupUpgradeTag = 1;
    static constexpr int kCardYesTag = 0, kCardNoTag = 1;
    static constexpr int kUnloadData = 0, kCancelData = 1;
    static constexpr int kSockets = kGemSlots;
    // Item ids with a fixed meaning here.
    static constexpr int kHeroCardOffset = 10, kMaxLevelCard = 81;
    // Where the gem tooltip and the unload prompt wait while not needed.
    static constexpr float kParkX = 652, kParkY = 632;
    // A socket touch released within this many frames is a tap; one held longer
    // than kTooltipFrames shows the gem's description.
    static constexpr int kTapFrames = 9, kTooltipFrames = 20;

    bool init() override;
    void update(float dt) override;   // the experience bar, then the socket hold
    void _RemoveFromParent(float dt) override;

    // ---- roster, panel and closing (HeroAltarLayer.cpp) ----
    void clickButtonBack(eng::Ref* sender, TouchEventType type);
    void itemClickButtonBack(eng::Ref* sender, TouchEventType type);
    void updateScrollView();
    void ActionUpdate(float dt);   // the hint arrows' pulse
    void HeroParent(float dt);     // only the hero in use is on show

    // ---- upgrade pop-up and card question (HeroAltarLayerUpgrade.cpp) ----
    void showUpLayer(bool heroMode);
    void showManJiLayer();
    void itemUpButtonBack(eng::Ref* sender, TouchEventType type);
    void itemManJiButtonBack(eng::Ref* sender, TouchEventType type);
    void updateUPLayer();
    void _RemoveUpParent(float dt);
    void _RemoveManJiParent(float dt);

    // ---- gem sockets (HeroAltarLayerGems.cpp) ----
    void itemGemButtonBack(eng::Ref* sender, TouchEventType type);
    void tishiButtonBack(eng::Ref* sender, TouchEventType type);
    void _RemoveGotoBankLyaer(float dt);

    void _LoadData() {}
    void _Reset() {}

    // What tests and screenshots look at.
    eng::ui::ScrollView* getRosterList() const { return m_list; }
    eng::ui::Widget* getCell(int hero) const;
    eng::ui::Widget* getPanel() const { return m_panel; }
    eng::ui::Button* getGemButton(int socket) const { return m_gemButtons[static_cast<size_t>(socket)]; }
    eng::ui::Widget* getGemFrame(int socket) const { return m_gemFrames[static_cast<size_t>(socket)]; }
    eng::ui::Widget* getGemTooltip() const { return m_tooltip; }
    eng::ui::Widget* getUnloadPrompt() const { return m_unloadPrompt; }
    eng::ui::Widget* getUpgradePopup() const { return m_upLayer; }
    eng::ui::Widget* getCardQuestion() const { return m_cardLayer; }
    eng::ui::LoadingBar* getExpBar() const { return m_expBar; }
    eng::Sprite* getHeroHint() const { return m_heroHint; }
    eng::Sprite* getSkillHint() const { return m_skillHint; }
    int getBarNow() const { return m_barNow; }
    int getBarTarget() const { return m_barTarget; }
    bool isBarAnimating() const { return m_barAnimating; }
    int getOwnedCount() const { return m_ownedCount; }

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
        eng::ui::ImageView* portrait = nullptr;       // "propIcon"
        eng::ui::ImageView* name = nullptr;           // "name"
        eng::ui::ImageView* nameWords = nullptr;      // "name/words"
        eng::ui::TextAtlas* level = nullptr;          // "LVNum"
        eng::ui::TextAtlas* hp = nullptr;             // "HPNum"
        eng::ui::ImageView* skillName = nullptr;      // "skillName"
        eng::ui::ImageView* skillWords = nullptr;     // "skillName/words"
        eng::ui::Button* button = nullptr;            // "Button"
        eng::ui::Widget* deployWords = nullptr;       // "Button/words_cz"
        eng::ui::Widget* summonWords = nullptr;       // "Button/words_zh"
        eng::ui::Widget* deployedMark = nullptr;      // "yichuzhan"
    };

    std::vector<_HeroInfo*> m_heroes;   // index = hero id
    eng::ui::Widget* m_upLayer = nullptr;     // "UI/ui_shengji.json" while open
    eng::ui::Widget* m_cardLayer = nullptr;   // "UI/ui_tishi2.json" while open
    eng::ui::ScrollView* m_list = nullptr;
    eng::ui::Widget* m_cellTemplate = nullptr;
    std::vector<Cell> m_cells;
    std::array<eng::ui::Widget*, kSockets> m_gemFrames{};
    std::array<eng::ui::Button*, kSockets> m_gemButtons{};
    int m_heroCount = 0;

    // The upgrade pop-up's bar and labels.
    eng::ui::LoadingBar* m_expBar = nullptr;
    eng::ui::TextAtlas* m_expText = nullptr;
    // Hero mode: level, HP, attack now and after; skill mode: skill damage now and after.
    enum PopupLabel { kLeftLevel, kRightLevel, kLeftHp, kRightHp, kLeftAttack, kRightAttack, kLeftDamage, kRightDamage };
    std::array<eng::ui::TextAtlas*, 8> m_popupLabels{};
    bool m_heroMode = true;
    bool m_upOpen = false;
    int m_barNow = 0, m_barTarget = 0;
    bool m_barAnimating = false;

    // The in-use hero's panel "Info/stage_hero_Info".
    eng::ui::Widget* m_panel = nullptr;
    eng::ui::ImageView* m_panelName = nullptr;
    eng::ui::TextAtlas* m_panelLevel = nullptr;
    eng::ui::TextAtlas* m_panelHp = nullptr;
    eng::ui::TextAtlas* m_panelAttack = nullptr;
    eng::ui::ImageView* m_panelSkillName = nullptr;
    eng::ui::ImageView* m_panelSkillWords = nullptr;
    eng::ui::TextAtlas* m_panelSkillLevel = nullptr;
    eng::ui::TextAtlas* m_panelDamage = nullptr;
    eng::ui::Text* m_panelDescription = nullptr;
    eng::Sprite* m_heroHint = nullptr;
    eng::Sprite* m_skillHint = nullptr;

    // Gem sockets.
    eng::ui::Widget* m_tooltip = nullptr;        // "Info/Image_74"
    eng::ui::Text* m_tooltipText = nullptr;      // its "Label"
    eng::ui::Widget* m_unloadPrompt = nullptr;   // "Info/Image_75"
    bool m_gemPressed = false;
    int m_pressFrames = 0;
    int m_selectedSocket = 0;
    bool m_leavingForBank = false;

    int m_ownedCount = 0;
};
