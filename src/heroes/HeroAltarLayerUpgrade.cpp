// The upgrade pop-up over the altar: hero mode spends experience on a hero
// level, skill mode on a level of the hero's skill; a max-level card, when the
// player holds one, is offered first. The experience bar falls to the share of
// the new price that the remaining experience covers.
#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "heroes/AltarShared.h"
#include "heroes/HeroAltarLayer.h"
#include "heroes/HeroUpgradeRules.h"
#include "misc/PromptBox.h"
#include "widgets/CHeroIcon.h"
#include "widgets/CSkillIcon.h"

using namespace altar;
using eng::ui::Widget;
using Outcome = HeroUpgradeRules::Outcome;

namespace {

constexpr int kUpgradeSoundA = 14, kUpgradeSoundB = 16, kCloseSound = 12;
constexpr int kPopupZOrder = 100, kUpgradeButtonZOrder = 1000, kCardZOrder = 200, kCardButtonZOrder = 2000;
constexpr float kPopupCloseDelay = 0.6f, kCardCloseDelay = 0.1f;
constexpr float kLeftX = 291, kRightX = 670, kNameY = 382, kPortraitY = 312, kSkillIconY = 301;

// The in-use hero and its skill.
int inUse() { return player().getUseHeroId(); }
int skillOf(int hero) {
    const _HeroInfo* info = heroes().getHeroInfoById(hero);
    return info ? info->skillId : 0;
}

void addIcon(Widget* parent, Widget* icon, float x, float y, int tag) {
    if (!parent || !icon) return;
    icon->setPosition(eng::Vec2(x, y));
    parent->addChild(icon, 0, tag);
}

void hide(Widget* w) {
    if (w) w->setVisible(false);
}

void formatExp(char (&out)[32], int exp, double price) {
    std::snprintf(out, sizeof out, "%d<%d", exp, static_cast<int>(price));
}

}  // namespace

void HeroAltarLayer::showUpLayer(bool heroMode) {
    m_upLayer = eng::ui::LayoutReader::createWidget("UI/ui_shengji.json");
    if (!m_upLayer) {
        eng::log("altar: no upgrade pop-up layout");
        return;
    }
    m_root->addChild(m_upLayer, kPopupZOrder);
    bindTouchEnded(findWidget("bg/close", m_upLayer), kPopupCloseTag, &HeroAltarLayer::itemUpButtonBack);
    if (Widget* button = findWidget("bg/Button", m_upLayer)) {
        bindTouchEnded(button, kPopupUpgradeTag, &HeroAltarLayer::itemUpButtonBack);
        button->setLocalZOrder(kUpgradeButtonZOrder);
    }
    m_expBar = findWidget<eng::ui::LoadingBar>("bg/Image_26/ProgressBar", m_upLayer);
    m_expText = findWidget<eng::ui::TextAtlas>("bg/Image_26/AtlasLabel", m_upLayer);
    Widget* heroPart = findWidget("bg/shengji_LV", m_upLayer);
    Widget* skillPart = findWidget("bg/shengji_skill", m_upLayer);
    if (heroPart) heroPart->setVisible(heroMode);
    if (skillPart) skillPart->setVisible(!heroMode);
    m_heroMode = heroMode;

    const int hero = inUse();
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    const int exp = heroes().getExp(hero);
    const int level = heroMode ? heroes().getLevel(hero) : skills().getSkillLevel(skillOf(hero));
    const double price = HeroUpgradeRules::price(level);
    if (m_expBar) m_expBar->setPercent(static_cast<float>(exp / price * 100));
    m_barNow = HeroUpgradeRules::coveredPercent(exp, level);
    // Until an upgrade sets it, the bar's target is where it stands: a refused
    // press then leaves the bar where it is.
    m_barTarget = m_barNow;
    char text[32];
    formatExp(text, exp, price);
    if (m_expText) m_expText->setString(text);

    m_popupLabels.fill(nullptr);
    if (heroMode) {
        if (info) {
            addIcon(m_upLayer, CHeroIcon::createWithHeroInfo(info, 0), kLeftX, kPortraitY, kIconTag);
            addIcon(m_upLayer, CHeroIcon::createWithHeroInfo(info, 0), kRightX, kPortraitY, kIconTag);
            addIcon(m_upLayer, CHeroIcon::createWithHeroInfo(info, 1), kLeftX, kNameY, kIconTag);
            addIcon(m_upLayer, CHeroIcon::createWithHeroInfo(info, 1), kRightX, kNameY, kIconTag);
        }
        hide(findWidget("left/heroName/words", heroPart));
        hide(findWidget("right/heroName/words", heroPart));
        m_popupLabels[kLeftLevel] = findWidget<eng::ui::TextAtlas>("left/HPNum", heroPart);
        m_popupLabels[kRightLevel] = findWidget<eng::ui::TextAtlas>("right/HPNum", heroPart);
        m_popupLabels[kLeftHp] = findWidget<eng::ui::TextAtlas>("left/LVNum", heroPart);
        m_popupLabels[kRightHp] = findWidget<eng::ui::TextAtlas>("right/LVNum", heroPart);
        m_popupLabels[kLeftAttack] = findWidget<eng::ui::TextAtlas>("left/attackNum", heroPart);
        m_popupLabels[kRightAttack] = findWidget<eng::ui::TextAtlas>("right/attackNum", heroPart);
        fillHeroModeLabels(hero);
    } else {
        placeSkillIcons(skills().getSkillInfoById(skillOf(hero)));
        if (info) {
            addIcon(m_upLayer, CHeroIcon::createWithHeroInfo(info, 2), kLeftX, kNameY, kIconTag);
            addIcon(m_upLayer, CHeroIcon::createWithHeroInfo(info, 2), kRightX, kNameY, kIconTag);
        }
        hide(findWidget("left/skillName/words", skillPart));
        hide(findWidget("right/heroName/words", skillPart));
        m_popupLabels[kLeftDamage] = findWidget<eng::ui::TextAtlas>("left/damageNum", skillPart);
        m_popupLabels[kRightDamage] = findWidget<eng::ui::TextAtlas>("right/damageNum", skillPart);
        fillSkillModeLabels(skillOf(hero));
    }
    eng::ui::playLayoutAnimation(m_upLayer, "Animation0");
}

void HeroAltarLayer::placeSkillIcons(_SkillInfo* skill) {
    if (!m_upLayer) return;
    while (m_upLayer->getChildByTag(kPopupSkillIconTag)) m_upLayer->removeChildByTag(kPopupSkillIconTag, true);
    if (!skill) return;
    addIcon(m_upLayer, CSkillIcon::createWithHeroInfo(skill, 0), kLeftX, kSkillIconY, kPopupSkillIconTag);
    addIcon(m_upLayer, CSkillIcon::createWithHeroInfo(skill, 1), kRightX, kSkillIconY, kPopupSkillIconTag);
}

void HeroAltarLayer::fillHeroModeLabels(int hero) {
    auto set = [this](PopupLabel which, int value) {
        if (eng::ui::TextAtlas* label = m_popupLabels[which]) label->setString(number(value));
    };
    const int level = heroes().getLevel(hero);
    // The socketed gems count as on the altar's panel: HP with an HP gem,
    // attack with an attack gem.
    const int hp = heroes().getHP(hero) * 1000 + heroes().getGemBonus(hero, kHpGem);
    const int attack = heroes().getAtk(hero) * 1000 + heroes().getGemBonus(hero, kAttackGem);
    set(kLeftLevel, level);
    set(kRightLevel, level + 1);
    set(kLeftHp, hp);
    set(kRightHp, hp + 1000);
    set(kLeftAttack, attack);
    set(kRightAttack, attack + 1000);
}

void HeroAltarLayer::fillSkillModeLabels(int skill) {
    const int damage = skills().getSkillAtk(skill) * 1000 + heroes().getGemBonus(inUse(), kSkillGem);
    if (eng::ui::TextAtlas* label = m_popupLabels[kLeftDamage]) label->setString(number(damage));
    if (eng::ui::TextAtlas* label = m_popupLabels[kRightDamage]) label->setString(number(damage + 1000));
}

void HeroAltarLayer::itemUpButtonBack(eng::Ref* sender, TouchEventType) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kPopupCloseTag:
            music().playEngine(kCloseSound);
            updateUPLayer();
            if (m_upLayer) eng::ui::playLayoutAnimation(m_upLayer, "Animation1");
            scheduleOnce(&HeroAltarLayer::_RemoveUpParent, kPopupCloseDelay);
            return;
        case kPopupUpgradeTag:
            upgradeByExperience(true);
            return;
        default:
            music().playEngine(kButtonSound);
            return;
    }
}

void HeroAltarLayer::upgradeByExperience(bool offerCard) {
    const int hero = inUse();
    const int skill = skillOf(hero);
    const int exp = heroes().getExp(hero);
    const int heroLevel = heroes().getLevel(hero);
    const int skillLevel = skills().getSkillLevel(skill);
    const int level = m_heroMode ? heroLevel : skillLevel;
    const int cards = items().getItemCount(kMaxLevelCard);

    m_barAnimating = true;
    m_barNow = std::min(100, HeroUpgradeRules::coveredPercent(exp, level));
    const Outcome outcome = m_heroMode ? HeroUpgradeRules::heroPress(heroLevel, exp, cards, offerCard)
                                       : HeroUpgradeRules::skillPress(skillLevel, heroLevel, exp, cards, offerCard);
    switch (outcome) {
        case Outcome::AskCard:
            showManJiLayer();
            return;
        case Outcome::AtMaxLevel:
            music().playEngine(kButtonSound);
            PromptBox::show(this, "已升级到最高级", 0);
            break;
        case Outcome::SkillAtHero:
            music().playEngine(kButtonSound);
            PromptBox::show(this, "请先提升英雄等级", 0);
            break;
        case Outcome::NotEnoughExp:
            music().playEngine(kButtonSound);
            eng::log("altar: experience %d below the price %.0f", exp, HeroUpgradeRules::price(level));
            PromptBox::show(this, "经验值不足", 0);
            break;
        case Outcome::Upgraded: {
            music().playEngine(kUpgradeSoundA);
            music().playEngine(kUpgradeSoundB);
            heroes().addExp(hero, -static_cast<int>(HeroUpgradeRules::price(level)));
            if (m_heroMode) {
                heroes().addLevel(hero, 1);
                heroes().addHP(hero, 1);
                heroes().addAtk(hero, 1);
            } else {
                skills().addSkillLevel(skill, 1);
                skills().addSkillAtk(skill, 1);
            }
            const int left = heroes().getExp(hero);
            m_barTarget = HeroUpgradeRules::coveredPercent(left, level + 1);
            char text[32];
            formatExp(text, left, HeroUpgradeRules::price(level + 1));
            if (m_expText) m_expText->setString(text);
            if (m_heroMode) {
                fillHeroModeLabels(hero);
            } else {
                fillSkillModeLabels(skill);
                placeSkillIcons(skills().getSkillInfoById(skill));
            }
            break;
        }
    }
    updateScrollView();
    updateUPLayer();
}

// ---- the max-level card question ----

void HeroAltarLayer::showManJiLayer() {
    if (!m_upLayer) return;
    m_cardLayer = eng::ui::LayoutReader::createWidget("UI/ui_tishi2.json");
    if (!m_cardLayer) {
        eng::log("altar: no card question layout");
        return;
    }
    m_upLayer->addChild(m_cardLayer, kCardZOrder);
    for (int tag : {kCardYesTag, kCardNoTag}) {
        Widget* button = findWidget(tag == kCardYesTag ? "yes" : "no", m_cardLayer);
        bindTouchEnded(button, tag, &HeroAltarLayer::itemManJiButtonBack);
        if (button) button->setLocalZOrder(kCardButtonZOrder);
    }
}

void HeroAltarLayer::itemManJiButtonBack(eng::Ref* sender, TouchEventType) {
    if (static_cast<eng::Node*>(sender)->getTag() == kCardNoTag) {
        scheduleOnce(&HeroAltarLayer::_RemoveManJiParent, kCardCloseDelay);
        upgradeByExperience(false);
        return;
    }
    if (items().getItemCount(kMaxLevelCard) < 1) {
        music().playEngine(kButtonSound);
        PromptBox::show(this, "升级卡不足", 0);
        return;
    }
    useMaxLevelCard();
    updateScrollView();
    updateUPLayer();
}

void HeroAltarLayer::useMaxLevelCard() {
    const int hero = inUse();
    scheduleOnce(&HeroAltarLayer::_RemoveUpParent, kCardCloseDelay);
    if (m_heroMode) {
        items().addItemCount(kMaxLevelCard, -1);
        heroes().setLevel(hero, HeroUpgradeRules::kMaxLevel);
        heroes().setHP(hero, HeroUpgradeRules::kMaxLevel);
        heroes().setAtk(hero, HeroUpgradeRules::kMaxLevel);
        music().playEngine(kButtonSound);
        PromptBox::show(this, "已升至满级", 0);
        return;
    }
    // The skill card needs a hero at the top level; below it the card is kept.
    if (heroes().getLevel(hero) != HeroUpgradeRules::kMaxLevel) {
        PromptBox::show(this, "请先将英雄升至满级", 0);
        return;
    }
    items().addItemCount(kMaxLevelCard, -1);
    music().playEngine(kUpgradeSoundA);
    const int skill = skillOf(hero);
    skills().setSkillLevel(skill, HeroUpgradeRules::kMaxLevel);
    skills().setSkillAtk(skill, HeroUpgradeRules::kMaxLevel);
    PromptBox::show(this, "英雄技能已升至满级", 0);
}

// ---- hints, bar and closing ----

void HeroAltarLayer::updateUPLayer() {
    const int hero = inUse();
    const int exp = heroes().getExp(hero);
    const int level = heroes().getLevel(hero);
    if (m_heroHint) m_heroHint->setVisible(HeroUpgradeRules::heroHint(level, exp));
    if (m_skillHint)
        m_skillHint->setVisible(HeroUpgradeRules::skillHint(skills().getSkillLevel(skillOf(hero)), level, exp));
}

void HeroAltarLayer::update(float) {
    if (m_barAnimating && m_barTarget <= 100) {
        if (m_barTarget < m_barNow) {
            m_barNow = std::max(m_barNow - 1, m_barTarget);
            eng::log("经验条动画----------->%d", m_barNow);
        }
        if (m_expBar) m_expBar->setPercent(static_cast<float>(m_barNow));
        if (m_barNow == m_barTarget) m_barAnimating = false;
    }
    if (m_gemPressed) {
        ++m_pressFrames;
        if (m_pressFrames > kTooltipFrames) showGemTooltip();
    }
}

void HeroAltarLayer::_RemoveUpParent(float) {
    m_barAnimating = false;
    m_upOpen = false;
    if (m_upLayer) m_upLayer->removeFromParentAndCleanup(true);
    m_upLayer = nullptr;
    m_cardLayer = nullptr;
    m_expBar = nullptr;
    m_expText = nullptr;
    m_popupLabels.fill(nullptr);
}

void HeroAltarLayer::_RemoveManJiParent(float) {
    if (m_cardLayer) m_cardLayer->removeFromParentAndCleanup(true);
    m_cardLayer = nullptr;
}
