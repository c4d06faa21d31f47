// The upgrade pop-up over the altar: hero mode spends experience on a hero
// level, skill mode on a level of the hero's skill; a max-level card, when the
// player holds one, is offered first. The experience bar falls to the share of
// the new price that the remaining experience covers.
#include <algorithm>
#include <cstdio>

#include "engine/core/ClampedInt.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "src/data/FixedIds.h"
#include "src/heroes/AltarShared.h"
#include "src/heroes/HeroAltarLayer.h"
#include "src/heroes/HeroUpgradeRules.h"
#include "src/misc/PromptBox.h"
#include "src/widgets/CHeroIcon.h"
#include "src/widgets/CSkillIcon.h"

using namespace altar;
using eng::ui::Widget;
using Outcome = HeroUpgradeRules::Outcome;

namespace {

constexpr int UPGRADE_SOUND_A = 14, UPGRADE_SOUND_B = 16;
constexpr int POPUP_ZORDER = 100, UPGRADE_BUTTON_ZORDER = 1000, CARD_ZORDER = 200, CARD_BUTTON_ZORDER = 2000;
// The longer delay gives the closing animation time to play before the layout is removed. The
// short one puts the removal off until after the handler of a button that belongs to the layout
// being removed.
constexpr float POPUP_CLOSE_DELAY = 0.6f, CARD_CLOSE_DELAY = 0.1f;
constexpr float LEFT_X = 291, RIGHT_X = 670, NAME_Y = 382, PORTRAIT_Y = 312, SKILL_ICON_Y = 301;

// The in-use hero and its skill.
int inUse() {
    return player().getUseHeroId();
}
// An unknown hero yields skill 0, so callers pass the result on without a test of their own.
int skillOf(int hero) {
    const _HeroInfo* info = heroes().getHeroInfoById(hero);
    return info ? info->skillId : 0;
}

// Takes a null icon or parent quietly, which lets callers pass the result of a create call
// straight in.
void addIcon(Widget* parent, Widget* icon, float x, float y, int tag) {
    if (!parent || !icon) return;
    icon->setPosition(eng::Vec2(x, y));
    parent->addChild(icon, 0, tag);
}

void hide(Widget* w) {
    if (w) w->setVisible(false);
}

// Experience 350 against a price of 1200 gives "350<1200". The price is a double and is clamped
// before it is printed as an int.
void formatExp(char (&out)[32], int exp, double price) {
    std::snprintf(out, sizeof out, "%d<%d", exp, eng::clampedInt(price));
}

}   // namespace

// Loads the layout, binds its buttons, shows the half that fits the mode and fills it. The mode is
// kept in heroMode_, since later presses and the max-level card read it to know what to raise.
void HeroAltarLayer::showUpLayer(bool heroMode) {
    upLayer_ = eng::ui::LayoutReader::createWidget("UI/ui_shengji.json");
    if (!upLayer_) {
        eng::log("HeroAltarLayer", "UI/ui_shengji.json could not be read; no upgrade pop-up");
        return;
    }
    root_->addChild(upLayer_, POPUP_ZORDER);
    bindTouchEnded(findWidget("bg/close", upLayer_), POPUP_CLOSE_TAG, &HeroAltarLayer::itemUpButtonBack);
    if (Widget* button = findWidget("bg/Button", upLayer_)) {
        bindTouchEnded(button, POPUP_UPGRADE_TAG, &HeroAltarLayer::itemUpButtonBack);
        button->setLocalZOrder(UPGRADE_BUTTON_ZORDER);
    }
    expBar_ = findWidget<eng::ui::LoadingBar>("bg/Image_26/ProgressBar", upLayer_);
    expText_ = findWidget<eng::ui::DigitAtlasText>("bg/Image_26/AtlasLabel", upLayer_);
    Widget* heroPart = findWidget("bg/shengji_LV", upLayer_);
    Widget* skillPart = findWidget("bg/shengji_skill", upLayer_);
    if (heroPart) heroPart->setVisible(heroMode);
    if (skillPart) skillPart->setVisible(!heroMode);
    heroMode_ = heroMode;

    const int hero = inUse();
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    const int exp = heroes().getExp(hero);
    // Only the level differs between the modes: a skill level is priced by the same function and
    // paid from the same hero experience.
    const int level = heroMode ? heroes().getLevel(hero) : skills().getSkillLevel(skillOf(hero));
    const double price = HeroUpgradeRules::price(level);
    // The price is a double, so the division keeps its fraction: 300 of 1200 sets the bar to 25.
    // barNow_ holds the whole-number share from which update() later counts down.
    if (expBar_) expBar_->setPercent(static_cast<float>(exp / price * 100));
    barNow_ = HeroUpgradeRules::coveredPercent(exp, level);
    // Until an upgrade sets it, the bar's target is where it stands: a refused
    // press then leaves the bar where it is.
    barTarget_ = barNow_;
    char text[32];
    formatExp(text, exp, price);
    if (expText_) expText_->setString(text);

    // Only the labels of the current mode are bound below. The others stay null, and the fill
    // methods skip null labels.
    popupLabels_.fill(nullptr);
    if (heroMode) {
        if (info) {
            // The second argument selects the picture: 0 goes to the portrait spot and 1 to the
            // name row, while skill mode puts picture 2 in the name row.
            addIcon(upLayer_, CHeroIcon::createWithHeroInfo(info, 0), LEFT_X, PORTRAIT_Y, ICON_TAG);
            addIcon(upLayer_, CHeroIcon::createWithHeroInfo(info, 0), RIGHT_X, PORTRAIT_Y, ICON_TAG);
            addIcon(upLayer_, CHeroIcon::createWithHeroInfo(info, 1), LEFT_X, NAME_Y, ICON_TAG);
            addIcon(upLayer_, CHeroIcon::createWithHeroInfo(info, 1), RIGHT_X, NAME_Y, ICON_TAG);
        }
        hide(findWidget("left/heroName/words", heroPart));
        hide(findWidget("right/heroName/words", heroPart));
        popupLabel(PopupLabel::LEFT_LEVEL) = findWidget<eng::ui::DigitAtlasText>("left/HPNum", heroPart);
        popupLabel(PopupLabel::RIGHT_LEVEL) = findWidget<eng::ui::DigitAtlasText>("right/HPNum", heroPart);
        popupLabel(PopupLabel::LEFT_HP) = findWidget<eng::ui::DigitAtlasText>("left/LVNum", heroPart);
        popupLabel(PopupLabel::RIGHT_HP) = findWidget<eng::ui::DigitAtlasText>("right/LVNum", heroPart);
        popupLabel(PopupLabel::LEFT_ATTACK) = findWidget<eng::ui::DigitAtlasText>("left/attackNum", heroPart);
        popupLabel(PopupLabel::RIGHT_ATTACK) = findWidget<eng::ui::DigitAtlasText>("right/attackNum", heroPart);
        fillHeroModeLabels(hero);
    } else {
        // The icons go in before the damage labels and do not depend on them; an unknown skill
        // simply leaves both icon places empty.
        placeSkillIcons(skills().getSkillInfoById(skillOf(hero)));
        if (info) {
            addIcon(upLayer_, CHeroIcon::createWithHeroInfo(info, 2), LEFT_X, NAME_Y, ICON_TAG);
            addIcon(upLayer_, CHeroIcon::createWithHeroInfo(info, 2), RIGHT_X, NAME_Y, ICON_TAG);
        }
        hide(findWidget("left/skillName/words", skillPart));
        hide(findWidget("right/heroName/words", skillPart));
        popupLabel(PopupLabel::LEFT_DAMAGE) = findWidget<eng::ui::DigitAtlasText>("left/damageNum", skillPart);
        popupLabel(PopupLabel::RIGHT_DAMAGE) = findWidget<eng::ui::DigitAtlasText>("right/damageNum", skillPart);
        fillSkillModeLabels(skillOf(hero));
    }
    eng::ui::playLayoutAnimation(upLayer_, "Animation0");
}

// Both icons carry the same tag, so the loop removes one at a time until none is left. This method
// runs again after each skill upgrade, and without the clearing the new icons would pile up on the
// old ones.
void HeroAltarLayer::placeSkillIcons(_SkillInfo* skill) {
    if (!upLayer_) return;
    while (upLayer_->getChildByTag(POPUP_SKILL_ICON_TAG)) upLayer_->removeChildByTag(POPUP_SKILL_ICON_TAG, true);
    if (!skill) return;
    addIcon(upLayer_, CSkillIcon::createWithHeroInfo(skill, 0), LEFT_X, SKILL_ICON_Y, POPUP_SKILL_ICON_TAG);
    addIcon(upLayer_, CSkillIcon::createWithHeroInfo(skill, 1), RIGHT_X, SKILL_ICON_Y, POPUP_SKILL_ICON_TAG);
}

// The left column shows the present values and the right one a preview: level plus 1, HP and
// attack plus 1000 each. A shown HP of 5000 therefore previews 6000. The additions are clamped so
// that values near the top of int do not wrap.
void HeroAltarLayer::fillHeroModeLabels(int hero) {
    auto set = [this](PopupLabel which, int value) {
        if (eng::ui::DigitAtlasText* label = popupLabel(which)) label->setString(number(value));
    };
    const int level = heroes().getLevel(hero);
    // The socketed gems count as on the altar's panel: HP with an HP gem,
    // attack with an attack gem.
    const int hp = CHeroInfo::shownStat(heroes().getHP(hero), heroes().getGemBonus(hero, HP_GEM));
    const int attack = CHeroInfo::shownStat(heroes().getAtk(hero), heroes().getGemBonus(hero, ATTACK_GEM));
    set(PopupLabel::LEFT_LEVEL, level);
    set(PopupLabel::RIGHT_LEVEL, eng::clampedAdd(level, 1));
    set(PopupLabel::LEFT_HP, hp);
    set(PopupLabel::RIGHT_HP, eng::clampedAdd(hp, 1000));
    set(PopupLabel::LEFT_ATTACK, attack);
    set(PopupLabel::RIGHT_ATTACK, eng::clampedAdd(attack, 1000));
}

// The damage comes from the given skill, but the gem bonus from the hero in use. The preview adds
// 1000 to the shown figure, gem included.
void HeroAltarLayer::fillSkillModeLabels(int skill) {
    const int damage = CHeroInfo::shownStat(skills().getSkillAtk(skill), heroes().getGemBonus(inUse(), SKILL_GEM));
    if (eng::ui::DigitAtlasText* label = popupLabel(PopupLabel::LEFT_DAMAGE)) label->setString(number(damage));
    if (eng::ui::DigitAtlasText* label = popupLabel(PopupLabel::RIGHT_DAMAGE))
        label->setString(number(eng::clampedAdd(damage, 1000)));
}

// The node's tag tells the buttons apart. Closing only starts the animation here; the layout and
// the pointers into it stay valid until _RemoveUpParent runs 0.6 seconds later.
void HeroAltarLayer::itemUpButtonBack(eng::Ref* sender, WidgetTouch) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case POPUP_CLOSE_TAG:
            music().playEngine(CLOSE_SOUND);
            updateUPLayer();
            if (upLayer_) eng::ui::playLayoutAnimation(upLayer_, "Animation1");
            scheduleOnce(&HeroAltarLayer::_RemoveUpParent, POPUP_CLOSE_DELAY);
            return;
        case POPUP_UPGRADE_TAG:
            // True lets the rules answer with the card question. Declining that question comes
            // back to the same method with false.
            upgradeByExperience(true);
            return;
        default:
            music().playEngine(BUTTON_SOUND);
            return;
    }
}

// Collects the figures, lets HeroUpgradeRules judge the press and then acts on the outcome. Levels
// and experience are read once before anything changes, so the price paid and the next price both
// follow from the old level.
void HeroAltarLayer::upgradeByExperience(bool offerCard) {
    const int hero = inUse();
    const int skill = skillOf(hero);
    const int exp = heroes().getExp(hero);
    const int heroLevel = heroes().getLevel(hero);
    const int skillLevel = skills().getSkillLevel(skill);
    const int level = heroMode_ ? heroLevel : skillLevel;
    const int cards = items().getItemCount(MAX_LEVEL_CARD);

    barAnimating_ = true;
    // Experience may cover the price several times over, yet the bar can only start from full: a
    // share of 200 becomes 100.
    barNow_ = std::min(100, HeroUpgradeRules::coveredPercent(exp, level));
    // A skill press is also given the hero's level, because a skill can be refused until the hero
    // has been raised.
    const Outcome outcome = heroMode_ ? HeroUpgradeRules::heroPress(heroLevel, exp, cards, offerCard)
                                      : HeroUpgradeRules::skillPress(skillLevel, heroLevel, exp, cards, offerCard);
    switch (outcome) {
        // Nothing has changed yet, so this leaves without the refresh at the end;
        // itemManJiButtonBack carries the press on.
        case Outcome::ASK_CARD:
            showManJiLayer();
            return;
        case Outcome::AT_MAX_LEVEL:
            music().playEngine(BUTTON_SOUND);
            PromptBox::show(this, "已升级到最高级", 0);
            break;
        case Outcome::SKILL_AT_HERO:
            music().playEngine(BUTTON_SOUND);
            PromptBox::show(this, "请先提升英雄等级", 0);
            break;
        case Outcome::NOT_ENOUGH_EXP:
            music().playEngine(BUTTON_SOUND);
            eng::log("HeroAltarLayer", "experience %d below the price %.0f", exp, HeroUpgradeRules::price(level));
            PromptBox::show(this, "经验值不足", 0);
            break;
        case Outcome::UPGRADED: {
            music().playEngine(UPGRADE_SOUND_A);
            music().playEngine(UPGRADE_SOUND_B);
            {
                eng::SettingsStore::Transaction upgrade;   // the experience paid and the level gained: one commit
                // The price is that of the level being left, taken before the level goes up.
                heroes().addExp(hero, -eng::clampedInt(HeroUpgradeRules::price(level)));
                if (heroMode_) {
                    // Level, HP and attack rise together by one step each. Keep them in step, as
                    // the max-level card also sets all three to one number.
                    heroes().addLevel(hero, 1);
                    heroes().addHP(hero, 1);
                    heroes().addAtk(hero, 1);
                } else {
                    skills().addSkillLevel(skill, 1);
                    skills().addSkillAtk(skill, 1);
                }
            }
            const int left = heroes().getExp(hero);
            // The remainder is measured against the next level's price. With 1500 experience, a
            // price of 1200 and a next price of 1500, 300 are left and the target is 20; the bar
            // then falls from 100 to 20 over 80 frames.
            barTarget_ = HeroUpgradeRules::coveredPercent(left, level + 1);
            char text[32];
            formatExp(text, left, HeroUpgradeRules::price(level + 1));
            if (expText_) expText_->setString(text);
            // The old "after" values have become the present ones, so both columns are written
            // anew.
            if (heroMode_) {
                fillHeroModeLabels(hero);
            } else {
                fillSkillModeLabels(skill);
                placeSkillIcons(skills().getSkillInfoById(skill));
            }
            break;
        }
    }
    // Refusals come through here as well as upgrades. The roster and panel are refreshed first,
    // then the hint arrows, which depend on the experience left.
    updateScrollView();
    updateUPLayer();
}

// ---- the max-level card question ----

void HeroAltarLayer::showManJiLayer() {
    // The question is attached to the pop-up, so it needs one to be open and disappears with it.
    if (!upLayer_) return;
    cardLayer_ = eng::ui::LayoutReader::createWidget("UI/ui_tishi2.json");
    if (!cardLayer_) {
        eng::log("HeroAltarLayer", "UI/ui_tishi2.json could not be read; no card question");
        return;
    }
    upLayer_->addChild(cardLayer_, CARD_ZORDER);
    // The tag given here is what the shared handler uses to tell yes from no.
    for (int tag : {CARD_YES_TAG, CARD_NO_TAG}) {
        Widget* button = findWidget(tag == CARD_YES_TAG ? "yes" : "no", cardLayer_);
        bindTouchEnded(button, tag, &HeroAltarLayer::itemManJiButtonBack);
        if (button) button->setLocalZOrder(CARD_BUTTON_ZORDER);
    }
}

void HeroAltarLayer::itemManJiButtonBack(eng::Ref* sender, WidgetTouch) {
    // Declining closes the question shortly afterwards, but tries the experience upgrade at once,
    // this time without offering the card.
    if (static_cast<eng::Node*>(sender)->getTag() == CARD_NO_TAG) {
        scheduleOnce(&HeroAltarLayer::_RemoveManJiParent, CARD_CLOSE_DELAY);
        upgradeByExperience(false);
        return;
    }
    // The count is checked again at the moment of use. With no card left, the question stays open
    // and nothing is spent.
    if (items().getItemCount(MAX_LEVEL_CARD) < 1) {
        music().playEngine(BUTTON_SOUND);
        PromptBox::show(this, "升级卡不足", 0);
        return;
    }
    useMaxLevelCard();
    updateScrollView();
    updateUPLayer();
}

// The transaction lasts for the whole method, so each return ends it together with whatever was
// changed up to there.
void HeroAltarLayer::useMaxLevelCard() {
    eng::SettingsStore::Transaction upgrade;   // the card spent and the levels it gives: one commit
    const int hero = inUse();
    // Scheduled before the mode is looked at: the pop-up closes in each case, also when the skill
    // card is refused below. The card question goes with it.
    scheduleOnce(&HeroAltarLayer::_RemoveUpParent, CARD_CLOSE_DELAY);
    if (heroMode_) {
        // HP and attack get the same number as the level, matching the single steps in which
        // upgradeByExperience raises them.
        items().addItemCount(MAX_LEVEL_CARD, -1);
        heroes().setLevel(hero, HeroUpgradeRules::MAX_LEVEL);
        heroes().setHP(hero, HeroUpgradeRules::MAX_LEVEL);
        heroes().setAtk(hero, HeroUpgradeRules::MAX_LEVEL);
        music().playEngine(BUTTON_SOUND);
        PromptBox::show(this, "已升至满级", 0);
        return;
    }
    // The skill card needs a hero at the top level; below it the card is kept.
    if (heroes().getLevel(hero) != HeroUpgradeRules::MAX_LEVEL) {
        PromptBox::show(this, "请先将英雄升至满级", 0);
        return;
    }
    // Spent only once the hero's level has passed the test above.
    items().addItemCount(MAX_LEVEL_CARD, -1);
    music().playEngine(UPGRADE_SOUND_A);
    const int skill = skillOf(hero);
    skills().setSkillLevel(skill, HeroUpgradeRules::MAX_LEVEL);
    skills().setSkillAtk(skill, HeroUpgradeRules::MAX_LEVEL);
    PromptBox::show(this, "英雄技能已升至满级", 0);
}

// ---- hints, bar and closing ----

void HeroAltarLayer::updateUPLayer() {
    // The arrows belong to the altar rather than to the pop-up, so this works whether or not the
    // pop-up is open. Both arrows weigh the same experience, and the skill arrow also takes the
    // hero's level into account.
    const int hero = inUse();
    const int exp = heroes().getExp(hero);
    const int level = heroes().getLevel(hero);
    if (heroHint_) heroHint_->setVisible(HeroUpgradeRules::heroHint(level, exp));
    if (skillHint_)
        skillHint_->setVisible(HeroUpgradeRules::skillHint(skills().getSkillLevel(skillOf(hero)), level, exp));
}

void HeroAltarLayer::update(float) {
    // A target above 100 means the remaining experience still more than covers the next price, and
    // the bar is left as it stands.
    if (barAnimating_ && barTarget_ <= 100) {
        if (barTarget_ < barNow_) {
            // One point a frame, stopping exactly on the target so that the equality test below
            // can end the animation.
            barNow_ = std::max(barNow_ - 1, barTarget_);
            eng::log("HeroAltarLayer", "经验条动画----------->%d", barNow_);
        }
        if (expBar_) expBar_->setPercent(static_cast<float>(barNow_));
        if (barNow_ == barTarget_) barAnimating_ = false;
    }
    if (gemPressed_) {
        // Holds are counted in frames, not seconds, so their real length follows the frame rate.
        // The first frame that shows the tooltip is the 21st.
        ++pressFrames_;
        if (pressFrames_ > TOOLTIP_FRAMES) showGemTooltip();
    }
}

// The bar, its text, the labels and the card question all live inside the pop-up's tree. Their
// pointers must be cleared with it, or update() and the fill methods would reach removed widgets.
// A second call finds null and removes nothing.
void HeroAltarLayer::_RemoveUpParent(float) {
    barAnimating_ = false;
    upOpen_ = false;
    if (upLayer_) upLayer_->removeFromParentAndCleanup(true);
    upLayer_ = nullptr;
    cardLayer_ = nullptr;
    expBar_ = nullptr;
    expText_ = nullptr;
    popupLabels_.fill(nullptr);
}

// Runs after a delay, by which time the pop-up may have gone and taken the question along; the
// pointer is null then and there is nothing to remove.
void HeroAltarLayer::_RemoveManJiParent(float) {
    if (cardLayer_) cardLayer_->removeFromParentAndCleanup(true);
    cardLayer_ = nullptr;
}
