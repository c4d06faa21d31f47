#include "heroes/HeroAltarLayer.h"

#include <cstdio>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "data/CAchievementInfo.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CSkillInfo.h"
#include "data/HeroSpine.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "heroes/AltarShared.h"
#include "misc/PromptBox.h"
#include "progress/CPlayerInfo.h"
#include "widgets/CHeroIcon.h"
#include "widgets/CItemIcon.h"
#include "widgets/CSkillIcon.h"

using namespace altar;
using eng::ui::Widget;

namespace {

constexpr int kDeploySound = 4, kCloseSound = 12;
constexpr int kShowcaseZOrder = 3, kHintZOrder = 10, kOverlayZOrder = 100, kPortraitZOrder = 100;
constexpr float kShowcaseX = 733, kShowcaseY = 270, kShowcaseScale = 0.7f;
constexpr float kHeroHintX = 760, kHeroHintY = 240, kSkillHintX = 645, kSkillHintY = 76;
constexpr float kSkillIconX = 610, kSkillIconY = 120, kSkillIconScale = 0.7f;
constexpr float kDescriptionWidth = 198, kDescriptionHeight = 58;
constexpr float kCloseDelay = 0.5f;
constexpr int kHeroCountAchievement = 6;   // achievement type that counts the owned heroes

// Tutorial steps of the altar.
constexpr int kStepOpen = 1, kStepSummon = 2, kStepDeploy = 3, kStepClose = 4;



// Replaces the parent's tag-150 icon with a new one at the given place.
template <class Icon>
void replaceIcon(eng::Node* parent, Icon* icon, const eng::Vec2& at) {
    if (!parent) return;
    parent->removeChildByTag(HeroAltarLayer::kIconTag, true);
    if (!icon) return;
    icon->setPosition(at);
    parent->addChild(icon, 0, HeroAltarLayer::kIconTag);
}

eng::Vec2 positionOf(const eng::Node* n, float dx = 0) {
    return n ? eng::Vec2(n->getPositionX() + dx, n->getPositionY()) : eng::Vec2(0, 0);
}

}  // namespace

bool HeroAltarLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_jitan.json")) return false;
    m_root->setTouchEnabled(false);
    m_upOpen = m_barAnimating = m_gemPressed = false;

    bindTouchEnded(findWidget("close"), kCloseTag, &HeroAltarLayer::clickButtonBack);
    buildShowcase();
    buildHints();
    updateUPLayer();
    playAnimation("Animation0");
    buildRoster();
    bindPanel();
    bindSockets();
    if (guideStep() == kStepOpen) showGuideStep(kStepOpen);
    updateScrollView();
    scheduleUpdate();
    return true;
}

// ---- building ----

void HeroAltarLayer::buildShowcase() {
    for (eng::SkeletonAnimation* spine : CSingleton<HeroSpine>::getInstance()->getHeroSpine()) {
        if (!spine) continue;
        spine->removeFromParentAndCleanup(false);   // the cache keeps it alive
        spine->setVisible(false);
        spine->setAnimation(0, "Wait", true);
        spine->setPosition(kShowcaseX, kShowcaseY);
        spine->setScale(kShowcaseScale);
        m_root->addChild(spine, kShowcaseZOrder, kShowcaseTag);
    }
}

void HeroAltarLayer::buildHints() {
    m_heroHint = eng::Sprite::create("Image/th.png");
    m_skillHint = eng::Sprite::create("Image/th.png");
    if (m_heroHint) {
        m_heroHint->setPosition(kHeroHintX, kHeroHintY);
        m_heroHint->setVisible(false);
        m_root->addChild(m_heroHint, kHintZOrder);
    }
    if (m_skillHint) {
        m_skillHint->setPosition(kSkillHintX, kSkillHintY);
        m_skillHint->setVisible(false);
        m_root->addChild(m_skillHint, kHintZOrder);
    }
    schedule(&HeroAltarLayer::ActionUpdate, 0.8f);
}

void HeroAltarLayer::ActionUpdate(float) {
    for (eng::Sprite* hint : {m_heroHint, m_skillHint}) {
        if (hint)
            hint->runAction(eng::Sequence::create(eng::ScaleTo::create(0.4f, 1.2f), eng::ScaleTo::create(0.4f, 1.0f)));
    }
}

void HeroAltarLayer::buildRoster() {
    m_heroCount = static_cast<int>(heroes().getHeroInfo().size());
    for (int i = 0; i < m_heroCount; ++i) m_heroes.push_back(heroes().getHeroInfoById(i));
    m_list = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    m_cellTemplate = findWidget("hero_1");
    if (!m_list || !m_cellTemplate) {
        eng::log("altar: layout has no roster list or cell template");
        return;
    }
    const eng::Size cell = m_cellTemplate->getContentSize();
    m_list->setBounceEnabled(true);
    m_list->setInnerContainerSize(eng::Size(cell.width, m_heroCount * cell.height));
    const eng::Size inner = m_list->getInnerContainerSize();
    for (int i = 0; i < m_heroCount; ++i) {
        Cell c;
        c.root = m_cellTemplate->clone();
        c.portrait = findWidget<eng::ui::ImageView>("propIcon", c.root);
        c.name = findWidget<eng::ui::ImageView>("name", c.root);
        c.nameWords = findWidget<eng::ui::ImageView>("name/words", c.root);
        c.level = findWidget<eng::ui::TextAtlas>("LVNum", c.root);
        c.hp = findWidget<eng::ui::TextAtlas>("HPNum", c.root);
        c.skillName = findWidget<eng::ui::ImageView>("skillName", c.root);
        c.skillWords = findWidget<eng::ui::ImageView>("skillName/words", c.root);
        c.button = findWidget<eng::ui::Button>("Button", c.root);
        c.deployWords = findWidget("Button/words_cz", c.root);
        c.summonWords = findWidget("Button/words_zh", c.root);
        c.deployedMark = findWidget("yichuzhan", c.root);
        if (c.button) {
            setUserNumber(c.button, i);
            c.button->setTouchEnabled(true);
            c.button->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { itemClickButtonBack(s, t); });
        }
        if (c.nameWords) c.nameWords->setVisible(false);
        if (c.skillWords) c.skillWords->setVisible(false);
        if (c.portrait) c.portrait->setLocalZOrder(kPortraitZOrder);
        // The template's anchor is its lower-left corner, as every widget made for a list.
        c.root->setAnchorPoint(eng::Vec2(0, 0));
        c.root->setPosition(inner.width * 0.5f - cell.width * 0.5f, inner.height - (i + 1) * cell.height);
        m_list->addChild(c.root);
        m_cells.push_back(c);
    }
}

void HeroAltarLayer::bindPanel() {
    m_panel = findWidget("Info/stage_hero_Info");
    if (!m_panel) {
        eng::log("altar: layout has no hero panel");
        return;
    }
    m_panelName = findWidget<eng::ui::ImageView>("heroName", m_panel);
    m_panelLevel = findWidget<eng::ui::TextAtlas>("LVNum", m_panel);
    m_panelHp = findWidget<eng::ui::TextAtlas>("HPNum", m_panel);
    m_panelAttack = findWidget<eng::ui::TextAtlas>("attackNum", m_panel);
    m_panelSkillName = findWidget<eng::ui::ImageView>("skillName", m_panel);
    m_panelSkillWords = findWidget<eng::ui::ImageView>("skillName/words", m_panel);
    m_panelSkillLevel = findWidget<eng::ui::TextAtlas>("skillLVNum", m_panel);
    m_panelDamage = findWidget<eng::ui::TextAtlas>("damageNum", m_panel);
    m_panelDescription = findWidget<eng::ui::Text>("skillsDescribe", m_panel);
    for (eng::ui::TextAtlas* label : {m_panelHp, m_panelAttack, m_panelSkillLevel, m_panelDamage})
        if (label) label->setString("");
    if (m_panelDescription) {
        m_panelDescription->setString("");
        m_panelDescription->ignoreContentAdaptWithSize(false);
        m_panelDescription->setTextAreaSize(eng::Size(kDescriptionWidth, kDescriptionHeight));
    }
    if (Widget* words = findWidget("heroName/words", m_panel)) words->setVisible(false);
    if (m_panelSkillWords) m_panelSkillWords->setVisible(false);
    bindTouchEnded(findWidget("Button_0", m_panel), kHeroUpgradeTag, &HeroAltarLayer::clickButtonBack);
    bindTouchEnded(findWidget("Button_1", m_panel), kSkillUpgradeTag, &HeroAltarLayer::clickButtonBack);
}

Widget* HeroAltarLayer::getCell(int hero) const {
    return hero >= 0 && hero < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(hero)].root : nullptr;
}

// ---- refreshing ----

void HeroAltarLayer::updateScrollView() {
    m_ownedCount = 0;
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) refreshCell(i);

    bool anyDeployed = false;
    for (int h = 0; h < m_heroCount; ++h) anyDeployed = anyDeployed || heroes().getBattle(h);
    if (!anyDeployed) return;

    const int hero = player().getUseHeroId();
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (m_panel && m_panelName)
        replaceIcon(m_panel, info ? CHeroIcon::createWithHeroInfo(info, 1) : nullptr, m_panelName->getPosition());
    if (m_ownedCount > 0) {
        CAchievementInfo& achievements = *CSingleton<CAchievementInfo>::getInstance();
        const int count = static_cast<int>(achievements.getAchievementInfo().size());
        for (int a = 0; a < count; ++a)
            if (achievements.getType(a) == kHeroCountAchievement) achievements.setAchievementPR(a, m_ownedCount);
    }
    schedule(&HeroAltarLayer::HeroParent, 0);
    refreshPanel(hero);
}

void HeroAltarLayer::refreshCell(int i) {
    Cell& c = m_cells[static_cast<size_t>(i)];
    c.root->removeChildByTag(kIconTag, true);
    if (c.name) c.name->removeChildByTag(kIconTag, true);
    if (c.skillName) c.skillName->removeChildByTag(kIconTag, true);
    _HeroInfo* info = m_heroes[static_cast<size_t>(i)];
    if (!info) return;
    const int h = info->id;
    const bool owned = heroes().getActive(h);

    if (CHeroIcon* portrait = CHeroIcon::createWithHeroInfo(info, 0)) {
        portrait->setPosition(positionOf(c.portrait));
        portrait->setGrey(!owned);
        c.root->addChild(portrait, kPortraitZOrder, kIconTag);
    }
    if (c.name) replaceIcon(c.name, CHeroIcon::createWithHeroInfo(info, 1), positionOf(c.nameWords));
    if (c.level) c.level->setString(number(heroes().getLevel(h)));
    if (c.hp) c.hp->setString(number(heroes().getHP(h) * 1000 + heroes().getGemBonus(h, kHpGem)));
    setUserNumber(c.button, h);

    if (owned) ++m_ownedCount;
    if (c.deployWords) c.deployWords->setVisible(owned);
    if (c.summonWords) c.summonWords->setVisible(!owned);
    if (c.hp) c.hp->setVisible(owned);
    if (owned && c.skillName) replaceIcon(c.skillName, CHeroIcon::createWithHeroInfo(info, 2), positionOf(c.skillWords, 40));

    const bool deployed = heroes().getBattle(h);
    if (c.button) {
        c.button->setVisible(!deployed);
        c.button->setTouchEnabled(!deployed);
    }
    if (c.deployedMark) c.deployedMark->setVisible(deployed);
}

void HeroAltarLayer::refreshPanel(int hero) {
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (!info) return;
    if (m_panelLevel) m_panelLevel->setString(number(heroes().getLevel(hero)));
    if (m_panelHp) m_panelHp->setString(number(heroes().getHP(hero) * 1000));
    if (m_panelAttack) m_panelAttack->setString(number(heroes().getAtk(hero) * 1000));

    if (m_panelSkillName)
        replaceIcon(m_panelSkillName, CHeroIcon::createWithHeroInfo(info, 2), positionOf(m_panelSkillWords, 40));
    const int skill = info->skillId;
    _SkillInfo* skillInfo = skills().getSkillInfoById(skill);
    CSkillIcon* skillIcon = skillInfo ? CSkillIcon::createWithHeroInfo(skillInfo, 0) : nullptr;
    if (skillIcon) skillIcon->setScale(kSkillIconScale);
    replaceIcon(m_root, skillIcon, eng::Vec2(kSkillIconX, kSkillIconY));
    if (m_panelSkillLevel) m_panelSkillLevel->setString(number(skills().getSkillLevel(skill)));
    if (m_panelDamage) m_panelDamage->setString(number(skills().getSkillAtk(skill) * 1000));
    if (m_panelDescription) m_panelDescription->setString(skillInfo ? skillInfo->description : "");

    for (int s = 0; s < kSockets; ++s) {
        eng::ui::Button* button = m_gemButtons[static_cast<size_t>(s)];
        Widget* frame = m_gemFrames[static_cast<size_t>(s)];
        if (button) button->removeChildByTag(kIconTag, true);
        if (frame) frame->setVisible(true);
        const int gem = heroes().getGemId(hero, s);
        if (gem <= 0) continue;
        if (frame) frame->setVisible(false);
        _ItemInfo* item = items().getInfoById(gem);
        CItemIcon* icon = item ? CItemIcon::createWithItemInfo(item, 2) : nullptr;
        if (icon && button) {
            icon->setScale(0.9f);
            icon->setTouchEnabled(false);
            icon->setAnchorPoint(eng::Vec2(0, 0));
            button->addChild(icon, -1, kIconTag);
        }
    }
    // A socketed gem adds its bonus to the number its type raises.
    if (m_panelHp) m_panelHp->setString(number(heroes().getHP(hero) * 1000 + heroes().getGemBonus(hero, kHpGem)));
    if (m_panelAttack)
        m_panelAttack->setString(number(heroes().getAtk(hero) * 1000 + heroes().getGemBonus(hero, kAttackGem)));
    if (m_panelDamage)
        m_panelDamage->setString(number(skills().getSkillAtk(skill) * 1000 + heroes().getGemBonus(hero, kSkillGem)));
}

void HeroAltarLayer::HeroParent(float) {
    const int inUse = player().getUseHeroId();
    int hero = 0;
    for (eng::SkeletonAnimation* spine : CSingleton<HeroSpine>::getInstance()->getHeroSpine()) {
        if (spine && spine->getParent() == m_root) spine->setVisible(hero == inUse);
        ++hero;
    }
}

// ---- roster touches ----

void HeroAltarLayer::itemClickButtonBack(eng::Ref* sender, TouchEventType type) {
    auto* button = static_cast<Widget*>(sender);
    if (type == TouchEventType::BEGAN) {
        button->setScale(1.05f);
        return;
    }
    button->setScale(1.0f);
    if (type != TouchEventType::ENDED) return;

    const int h = userNumberOf(sender);
    if (heroes().getActive(h)) {
        music().playEngine(kDeploySound);
        for (int i = 0; i < m_heroCount; ++i) heroes().setBattle(i, false);
        player().setUseHeroId(h);
        heroes().setBattle(h, true);
        finishGuideStep(kStepSummon, kStepDeploy);
        if (guideStep() == kStepDeploy) showGuideStep(kStepDeploy);
    } else {
        music().playEngine(kButtonSound);
        const int card = h + kHeroCardOffset;
        if (items().getItemCount(card) < 1) {
            PromptBox::show(this, "对不起,您没有该英雄卡", 0);
        } else {
            heroes().setActive(h, true);
            items().addItemCount(card, -1);
            finishGuideStep(kStepOpen, kStepSummon);
            if (guideStep() == kStepSummon) showGuideStep(kStepSummon);
        }
    }
    updateScrollView();
    updateUPLayer();
}

// ---- closing ----

void HeroAltarLayer::clickButtonBack(eng::Ref* sender, TouchEventType) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kHeroUpgradeTag:
        case kSkillUpgradeTag:
            music().playEngine(kButtonSound);
            if (m_upOpen) return;
            showUpLayer(static_cast<eng::Node*>(sender)->getTag() == kHeroUpgradeTag);
            m_upOpen = true;
            return;
        case kCloseTag:
            music().playEngine(kCloseSound);
            closeWithAnimation(kCloseDelay);
            return;
        default:
            return;
    }
}

void HeroAltarLayer::detachShowcase() {
    if (!m_root) return;
    while (eng::Node* spine = m_root->getChildByTag(kShowcaseTag)) spine->removeFromParentAndCleanup(false);
}

void HeroAltarLayer::_RemoveFromParent(float) {
    if (!getParent()) return;   // already gone (a tap on an empty socket closes it too)
    finishGuideStep(kStepDeploy, kStepClose);
    if (guideStep() == kStepClose) showGuideStep(kStepClose, getParent());
    // Leaving for the bank hands the one open pop-up over to it.
    if (!m_leavingForBank) setPopupOpen(false);
    m_heroes.clear();
    detachShowcase();
    removeFromParentAndCleanup(true);
}
