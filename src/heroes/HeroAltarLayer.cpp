/*
 * Runs the hero altar: a roster with one cell per hero to summon or deploy, a panel with the
 * numbers, skill and gems of the hero in use, and that hero's animated figure. init finds and
 * builds the widgets, then updateScrollView fills them from the hero, skill and item stores. A
 * roster tap changes those stores and calls updateScrollView again, so the widgets hold no state
 * of their own. The figures are borrowed from a shared cache: buildShowcase attaches them,
 * HeroParent picks the visible one, and detachShowcase must hand them back before the layer is
 * destroyed.
 */
#include "src/heroes/HeroAltarLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/FixedIds.h"
#include "src/data/HeroSkeleton.h"
#include "src/heroes/AltarShared.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/widgets/CHeroIcon.h"
#include "src/widgets/CItemIcon.h"
#include "src/widgets/CSkillIcon.h"

using namespace altar;
using eng::ui::Widget;

namespace {

constexpr int DEPLOY_SOUND = 4;
// The first two order children of root_, so the hints lie over the figure; the portrait order
// applies inside a roster cell.
constexpr int SHOWCASE_ZORDER = 3, HINT_ZORDER = 10, PORTRAIT_ZORDER = 100;
constexpr float SHOWCASE_X = 733, SHOWCASE_Y = 270, SHOWCASE_SCALE = 0.7f;
constexpr float HERO_HINT_X = 760, HERO_HINT_Y = 240, SKILL_HINT_X = 645, SKILL_HINT_Y = 76;
constexpr float SKILL_ICON_X = 610, SKILL_ICON_Y = 120, SKILL_ICON_SCALE = 0.7f;
constexpr float DESCRIPTION_WIDTH = 198, DESCRIPTION_HEIGHT = 58;
constexpr float CLOSE_DELAY = 0.5f;

// Tutorial steps of the altar.
constexpr int STEP_OPEN = 1, STEP_SUMMON = 2, STEP_DEPLOY = 3, STEP_CLOSE = 4;

// Replaces the parent's tag-150 icon with a new one at the given place.
template <class Icon>
void replaceIcon(eng::Node* parent, Icon* icon, const eng::Vec2& at) {
    // The old icon goes before the new one is checked, so passing a null icon clears the place.
    // That is how a hero without skill data loses the previous hero's skill icon.
    if (!parent) return;
    parent->removeChildByTag(HeroAltarLayer::ICON_TAG, true);
    if (!icon) return;
    icon->setPosition(at);
    parent->addChild(icon, 0, HeroAltarLayer::ICON_TAG);
}

// Gives the place of a layout widget that icons are put over, moved right by dx: a widget at x 30
// with dx 40 gives 70. A missing widget gives the origin.
eng::Vec2 positionOf(const eng::Node* n, float dx = 0) {
    return n ? eng::Vec2(n->getPositionX() + dx, n->getPositionY()) : eng::Vec2(0, 0);
}

}   // namespace

// buildRoster and bindPanel have to come before updateScrollView, which works on the cells and
// panel widgets they find. A missing roster or panel does not fail init; only the base and the
// layout do.
bool HeroAltarLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_jitan.json")) return false;
    root_->setTouchEnabled(false);
    upOpen_ = barAnimating_ = gemPressed_ = false;

    bindTouchEnded(findWidget("close"), CLOSE_TAG, &HeroAltarLayer::clickButtonBack);
    buildShowcase();
    buildHints();
    updateUPLayer();
    playScreenAnimation("Animation0");
    buildRoster();
    bindPanel();
    bindSockets();
    const int step = guideStep();
    // The fourth step, STEP_CLOSE, is left out because it is shown on the parent when the altar
    // goes away.
    if (step == STEP_OPEN || step == STEP_SUMMON || step == STEP_DEPLOY) showGuideStep(step);
    updateScrollView();
    scheduleUpdate();
    return true;
}

// ---- building ----

void HeroAltarLayer::buildShowcase() {
    // All figures are stacked on the same spot, hidden, under one shared tag. HeroParent later
    // reveals one, and detachShowcase finds them all by that tag.
    for (eng::AnimatedSkeleton* skeleton : CSingleton<HeroSkeleton>::getInstance()->getHeroSkeleton()) {
        if (!skeleton) continue;
        // A cached figure may still hang on another node, and a node can have only one parent.
        // Passing false leaves its actions and schedules in place.
        skeleton->removeFromParentAndCleanup(false);   // the cache keeps it alive
        skeleton->setVisible(false);
        skeleton->startAnimation(0, "Wait", true);
        skeleton->setPosition(SHOWCASE_X, SHOWCASE_Y);
        skeleton->setScale(SHOWCASE_SCALE);
        root_->addChild(skeleton, SHOWCASE_ZORDER, SHOWCASE_TAG);
    }
}

// Both hints start hidden, and either may be null if its picture cannot be loaded, so users have
// to test them.
void HeroAltarLayer::buildHints() {
    heroHint_ = eng::Sprite::create("Image/th.png");
    skillHint_ = eng::Sprite::create("Image/th.png");
    if (heroHint_) {
        heroHint_->setPosition(HERO_HINT_X, HERO_HINT_Y);
        heroHint_->setVisible(false);
        root_->addChild(heroHint_, HINT_ZORDER);
    }
    if (skillHint_) {
        skillHint_->setPosition(SKILL_HINT_X, SKILL_HINT_Y);
        skillHint_->setVisible(false);
        root_->addChild(skillHint_, HINT_ZORDER);
    }
    // The interval equals one pulse, 0.4 s up plus 0.4 s down, so each pulse ends as the next
    // begins. A shorter interval would let scale actions overlap on one sprite.
    schedule(&HeroAltarLayer::ActionUpdate, 0.8f);
}

void HeroAltarLayer::ActionUpdate(float) {
    for (eng::Sprite* hint : {heroHint_, skillHint_}) {
        if (hint)
            hint->runAction(eng::Sequence::create(eng::ScaleTo::create(0.4f, 1.2f), eng::ScaleTo::create(0.4f, 1.0f)));
    }
}

void HeroAltarLayer::buildRoster() {
    heroCount_ = static_cast<int>(heroes().getHeroInfo().size());
    // Fetched by id, so the index in heroes_ and cells_ is the hero id. An entry may be null,
    // which refreshCell checks.
    for (int i = 0; i < heroCount_; ++i) heroes_.push_back(heroes().getHeroInfoById(i));
    list_ = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    cellTemplate_ = findWidget("hero_1");
    if (!list_ || !cellTemplate_) {
        eng::log("HeroAltarLayer", "UI/ui_jitan.json: no \"Info/ScrollView\" or \"hero_1\"; the roster stays empty");
        return;
    }
    const eng::Size cell = cellTemplate_->getContentSize();
    list_->setBounceEnabled(true);
    // Exactly as tall as all cells together: 5 heroes with cells 120 high need 600.
    list_->setInnerContainerSize(eng::Size(cell.width, heroCount_ * cell.height));
    for (int i = 0; i < heroCount_; ++i) {
        Cell c;
        c.root = cellTemplate_->clone();
        c.portrait = findWidget<eng::ui::ImageView>("propIcon", c.root);
        c.name = findWidget<eng::ui::ImageView>("name", c.root);
        c.nameWords = findWidget<eng::ui::ImageView>("name/words", c.root);
        c.level = findWidget<eng::ui::DigitAtlasText>("LVNum", c.root);
        c.hp = findWidget<eng::ui::DigitAtlasText>("HPNum", c.root);
        c.skillName = findWidget<eng::ui::ImageView>("skillName", c.root);
        c.skillWords = findWidget<eng::ui::ImageView>("skillName/words", c.root);
        c.button = findWidget<eng::ui::Button>("Button", c.root);
        c.deployWords = findWidget("Button/words_cz", c.root);
        c.summonWords = findWidget("Button/words_zh", c.root);
        c.deployedMark = findWidget("yichuzhan", c.root);
        if (c.button) {
            // Lets one handler serve every cell; refreshCell writes the number again from the
            // hero's own id.
            setUserNumber(c.button, i);
            c.button->setTouchEnabled(true);
            c.button->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { itemClickButtonBack(s, t); });
        }
        // The words pictures are hidden but not removed, because refreshCell reads their positions
        // to place the hero's own name and skill pictures.
        if (c.nameWords) c.nameWords->setVisible(false);
        if (c.skillWords) c.skillWords->setVisible(false);
        if (c.portrait) c.portrait->setLocalZOrder(PORTRAIT_ZORDER);
        placeListRow(list_, c.root, i, cell.height);
        list_->addChild(c.root);
        cells_.push_back(c);
    }
}

// Without the panel the member widgets are not looked up, so refreshPanel tests each one before
// using it. The labels are emptied here because refreshPanel does not run until some hero is
// deployed.
void HeroAltarLayer::bindPanel() {
    panel_ = findWidget("Info/stage_hero_Info");
    if (!panel_) {
        eng::log("HeroAltarLayer", "UI/ui_jitan.json: no \"Info/stage_hero_Info\"; the panel stays empty");
        return;
    }
    panelName_ = findWidget<eng::ui::ImageView>("heroName", panel_);
    panelLevel_ = findWidget<eng::ui::DigitAtlasText>("LVNum", panel_);
    panelHp_ = findWidget<eng::ui::DigitAtlasText>("HPNum", panel_);
    panelAttack_ = findWidget<eng::ui::DigitAtlasText>("attackNum", panel_);
    panelSkillName_ = findWidget<eng::ui::ImageView>("skillName", panel_);
    panelSkillWords_ = findWidget<eng::ui::ImageView>("skillName/words", panel_);
    panelSkillLevel_ = findWidget<eng::ui::DigitAtlasText>("skillLVNum", panel_);
    panelDamage_ = findWidget<eng::ui::DigitAtlasText>("damageNum", panel_);
    panelDescription_ = findWidget<eng::ui::Text>("skillsDescribe", panel_);
    for (eng::ui::DigitAtlasText* label : {panelHp_, panelAttack_, panelSkillLevel_, panelDamage_})
        if (label) label->setString("");
    if (panelDescription_) {
        panelDescription_->setString("");
        // With content adaptation off, the label keeps the fixed area set on the next line instead
        // of growing with its text.
        panelDescription_->ignoreContentAdaptWithSize(false);
        panelDescription_->setTextAreaSize(eng::Size(DESCRIPTION_WIDTH, DESCRIPTION_HEIGHT));
    }
    if (Widget* words = findWidget("heroName/words", panel_)) words->setVisible(false);
    if (panelSkillWords_) panelSkillWords_->setVisible(false);
    // Both upgrade buttons share the close button's handler, which tells them apart by tag.
    bindTouchEnded(findWidget("Button_0", panel_), HERO_UPGRADE_TAG, &HeroAltarLayer::clickButtonBack);
    bindTouchEnded(findWidget("Button_1", panel_), SKILL_UPGRADE_TAG, &HeroAltarLayer::clickButtonBack);
}

Widget* HeroAltarLayer::getCell(int hero) const {
    return hero >= 0 && hero < static_cast<int>(cells_.size()) ? cells_[static_cast<size_t>(hero)].root : nullptr;
}

// ---- refreshing ----

void HeroAltarLayer::updateScrollView() {
    // refreshCell adds one for each owned hero, so without this reset every refresh would count
    // them again.
    ownedCount_ = 0;
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) refreshCell(i);

    bool anyDeployed = false;
    for (int h = 0; h < heroCount_; ++h) anyDeployed = anyDeployed || heroes().getBattle(h);
    // With nobody deployed there is no hero to describe, so the panel, the figure and the
    // owned-heroes count are left as they are.
    if (!anyDeployed) return;

    const int hero = player().getUseHeroId();
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (panel_ && panelName_)
        replaceIcon(panel_, info ? CHeroIcon::createWithHeroInfo(info, 1) : nullptr, panelName_->getPosition());
    if (ownedCount_ > 0) CSingleton<CAchievementInfo>::getInstance()->setOwnedHeroes(ownedCount_);
    // Interval 0 asks for a call on every frame, so the visible figure follows the hero in use
    // without further calls.
    schedule(&HeroAltarLayer::HeroParent, 0);
    refreshPanel(hero);
}

// Clears the icons of the last refresh first, then draws the cell in one of three states: not
// owned (grey portrait, summon words, no HP or skill name), owned (deploy words) or deployed (the
// mark in place of the button).
void HeroAltarLayer::refreshCell(int i) {
    Cell& c = cells_[static_cast<size_t>(i)];
    c.root->removeChildByTag(ICON_TAG, true);
    if (c.name) c.name->removeChildByTag(ICON_TAG, true);
    if (c.skillName) c.skillName->removeChildByTag(ICON_TAG, true);
    _HeroInfo* info = heroes_[static_cast<size_t>(i)];
    if (!info) return;
    const int h = info->id;
    const bool owned = heroes().getActive(h);

    if (CHeroIcon* portrait = CHeroIcon::createWithHeroInfo(info, 0)) {
        portrait->setPosition(positionOf(c.portrait));
        portrait->setGrey(!owned);
        c.root->addChild(portrait, PORTRAIT_ZORDER, ICON_TAG);
    }
    if (c.name) replaceIcon(c.name, CHeroIcon::createWithHeroInfo(info, 1), positionOf(c.nameWords));
    if (c.level) c.level->setString(number(heroes().getLevel(h)));
    // Includes the HP gem bonus, as the panel's final HP number does, so cell and panel agree for
    // the hero in use.
    if (c.hp) c.hp->setString(number(CHeroInfo::shownStat(heroes().getHP(h), heroes().getGemBonus(h, HP_GEM))));
    setUserNumber(c.button, h);

    if (owned) ++ownedCount_;
    if (c.deployWords) c.deployWords->setVisible(owned);
    if (c.summonWords) c.summonWords->setVisible(!owned);
    if (c.hp) c.hp->setVisible(owned);
    // Drawn for owned heroes only; the removal above already took away any earlier one. The
    // picture sits 40 to the right of the hidden words.
    if (owned && c.skillName)
        replaceIcon(c.skillName, CHeroIcon::createWithHeroInfo(info, 2), positionOf(c.skillWords, 40));

    const bool deployed = heroes().getBattle(h);
    // Hiding and disabling go together, so the hero already deployed cannot be chosen again.
    if (c.button) {
        c.button->setVisible(!deployed);
        c.button->setTouchEnabled(!deployed);
    }
    if (c.deployedMark) c.deployedMark->setVisible(deployed);
}

// Fills the panel for one hero. HP, attack and damage are written twice, first plain and at the
// end with the gem bonus, and the later value is the one that stays. An unknown hero leaves the
// panel unchanged.
void HeroAltarLayer::refreshPanel(int hero) {
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (!info) return;
    if (panelLevel_) panelLevel_->setString(number(heroes().getLevel(hero)));
    if (panelHp_) panelHp_->setString(number(CHeroInfo::shownStat(heroes().getHP(hero))));
    if (panelAttack_) panelAttack_->setString(number(CHeroInfo::shownStat(heroes().getAtk(hero))));

    if (panelSkillName_)
        replaceIcon(panelSkillName_, CHeroIcon::createWithHeroInfo(info, 2), positionOf(panelSkillWords_, 40));
    const int skill = info->skillId;
    _SkillInfo* skillInfo = skills().getSkillInfoById(skill);
    // Without skill data the icon stays null, replaceIcon then only removes the old one, and the
    // description becomes empty.
    CSkillIcon* skillIcon = skillInfo ? CSkillIcon::createWithHeroInfo(skillInfo, 0) : nullptr;
    if (skillIcon) skillIcon->setScale(SKILL_ICON_SCALE);
    // This icon is a direct child of root_ under ICON_TAG. Another child of root_ given that tag
    // could be removed in its place.
    replaceIcon(root_, skillIcon, eng::Vec2(SKILL_ICON_X, SKILL_ICON_Y));
    if (panelSkillLevel_) panelSkillLevel_->setString(number(skills().getSkillLevel(skill)));
    if (panelDamage_) panelDamage_->setString(number(CHeroInfo::shownStat(skills().getSkillAtk(skill))));
    if (panelDescription_) panelDescription_->setString(skillInfo ? skillInfo->description : "");

    for (int s = 0; s < SOCKETS; ++s) {
        eng::ui::Button* button = gemButtons_[static_cast<size_t>(s)];
        Widget* frame = gemFrames_[static_cast<size_t>(s)];
        // Each socket is first returned to its empty look, icon gone and frame shown, and only a
        // gem id above 0 changes that. Otherwise the previous hero's gems would remain visible.
        if (button) button->removeChildByTag(ICON_TAG, true);
        if (frame) frame->setVisible(true);
        const int gem = heroes().getGemId(hero, s);
        if (gem <= 0) continue;
        if (frame) frame->setVisible(false);
        _ItemInfo* item = items().getInfoById(gem);
        CItemIcon* icon = item ? CItemIcon::createWithItemInfo(item, 2) : nullptr;
        if (icon && button) {
            icon->setScale(0.9f);
            // Touch is off so that a tap on the gem reaches the socket button beneath it.
            icon->setTouchEnabled(false);
            icon->setAnchorPoint(eng::Vec2(0, 0));
            // Order -1 puts the gem under the button's children of order 0 and above.
            button->addChild(icon, -1, ICON_TAG);
        }
    }
    // A socketed gem adds its bonus to the number its type raises.
    if (panelHp_)
        panelHp_->setString(number(CHeroInfo::shownStat(heroes().getHP(hero), heroes().getGemBonus(hero, HP_GEM))));
    // Each number takes the bonus of one gem type: HP type 4, attack type 1, skill damage type 2.
    if (panelAttack_)
        panelAttack_->setString(
            number(CHeroInfo::shownStat(heroes().getAtk(hero), heroes().getGemBonus(hero, ATTACK_GEM))));
    if (panelDamage_)
        panelDamage_->setString(
            number(CHeroInfo::shownStat(skills().getSkillAtk(skill), heroes().getGemBonus(hero, SKILL_GEM))));
}

// The place in the cached list is the hero id, so the counter also moves past null entries: with
// hero 2 in use, the third entry is shown even if the first is null.
void HeroAltarLayer::HeroParent(float) {
    const int inUse = player().getUseHeroId();
    int hero = 0;
    for (eng::AnimatedSkeleton* skeleton : CSingleton<HeroSkeleton>::getInstance()->getHeroSkeleton()) {
        // The parent check leaves alone a figure that has meanwhile been attached to another node.
        if (skeleton && skeleton->getParent() == root_) skeleton->setVisible(hero == inUse);
        ++hero;
    }
}

// ---- roster touches ----

void HeroAltarLayer::itemClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    // Nothing below runs until pressFeedback returns true, so the stores are untouched by the
    // other touch events.
    if (!pressFeedback(sender, type)) return;
    const int h = userNumberOf(sender);
    eng::SettingsStore::Transaction choice;   // a deployment or a summoning: one commit
    if (heroes().getActive(h)) {
        music().playEngine(DEPLOY_SOUND);
        // Every flag is cleared before the one is set, which leaves exactly one hero deployed. The
        // reverse order would wipe out the new choice.
        for (int i = 0; i < heroCount_; ++i) heroes().setBattle(i, false);
        // The hero in use and the battle flag record the same choice: the panel and figure read
        // the first, the roster cells the second. They have to change together.
        player().setUseHeroId(h);
        heroes().setBattle(h, true);
        finishGuideStep(STEP_SUMMON, STEP_DEPLOY);
        // The step is read again, so the hint appears only if the tutorial really stands at this
        // step.
        if (guideStep() == STEP_DEPLOY) showGuideStep(STEP_DEPLOY);
    } else {
        music().playEngine(BUTTON_SOUND);
        // Card ids follow the hero ids at a fixed distance, so a new hero's card has to keep that
        // distance in the item table.
        const int card = h + HERO_CARD_OFFSET;
        if (items().getItemCount(card) < 1) {
            PromptBox::show(this, "对不起,您没有该英雄卡", 0);
        } else {
            // Summoning uses up one card and does not deploy; the redrawn button then offers
            // deployment, which takes a second tap.
            heroes().setActive(h, true);
            items().addItemCount(card, -1);
            finishGuideStep(STEP_OPEN, STEP_SUMMON);
            if (guideStep() == STEP_SUMMON) showGuideStep(STEP_SUMMON);
        }
    }
    updateScrollView();
    updateUPLayer();
}

// ---- closing ----

void HeroAltarLayer::clickButtonBack(eng::Ref* sender, WidgetTouch) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case HERO_UPGRADE_TAG:
        case SKILL_UPGRADE_TAG:
            music().playEngine(BUTTON_SOUND);
            // The sound still plays, but a second upgrade pop-up is not opened over the first.
            if (upOpen_) return;
            // True asks for the hero upgrade, false for the skill upgrade.
            showUpLayer(static_cast<eng::Node*>(sender)->getTag() == HERO_UPGRADE_TAG);
            upOpen_ = upLayer_ != nullptr;   // a pop-up that could not be built blocks nothing
            return;
        case CLOSE_TAG:
            music().playEngine(CLOSE_SOUND);
            closeWithAnimation(CLOSE_DELAY);
            return;
        default:
            return;
    }
}

// The loop runs until no child has the tag, since each lookup yields one figure. With false the
// figures keep their actions for the next use, and a second call finds nothing and does no harm.
void HeroAltarLayer::detachShowcase() {
    if (!root_) return;
    while (eng::Node* skeleton = root_->getChildByTag(SHOWCASE_TAG)) skeleton->removeFromParentAndCleanup(false);
}

void HeroAltarLayer::_RemoveFromParent(float) {
    if (!getParent()) return;   // already gone (a tap on an empty socket closes it too)
    // Done before the removal because the closing step is shown on the parent, which outlives this
    // layer.
    finishGuideStep(STEP_DEPLOY, STEP_CLOSE);
    if (guideStep() == STEP_CLOSE) showGuideStep(STEP_CLOSE, getParent());
    // Leaving for the bank hands the one open pop-up over to it.
    if (!leavingForBank_) setPopupOpen(false);
    heroes_.clear();
    // Must precede the removal below: its cleanup runs through all children still attached and
    // would stop the cached figures as well.
    detachShowcase();
    // Stays last, since the layer may be destroyed by it and no member may be touched afterwards.
    removeFromParentAndCleanup(true);
}
