#include "hub/BattleReadyLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CSkillInfo.h"
#include "data/CStageInfo.h"
#include "data/GemListInfo.h"
#include "data/HeroSpine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "misc/PromptBox.h"
#include "progress/CPlayerInfo.h"
#include "widgets/CHeroIcon.h"
#include "widgets/CItemIcon.h"

namespace {

using eng::ui::Widget;

constexpr int kDepartureSound = 0, kButtonSound = 11, kCloseSound = 12, kChooseSound = 17;
constexpr float kCloseDelay = 0.5f, kStepDelay = 0.1f;
constexpr int kFirstSkillItem = 15, kTiersPerSlot = 4, kItemSkills = 16;
constexpr int kBattleItemCategory = 1;
constexpr int kHitPointGem = 4;   // gem type that adds to the hit points
constexpr float kRowPressedScale = 1.05f;
constexpr int kLastStand = 2, kRebirth = 3;   // the two slots that share one place
constexpr float kChosenIconX = 700, kChosenIconStep = 45, kChosenIconY = 378, kChosenIconScale = 0.5f;
constexpr float kHeroX = 800, kHeroY = 180, kHeroScale = 0.7f;
constexpr int kHeroZOrder = 3;
constexpr const char* kDepartureSkeleton = "Image/chuzhengdonghua/skeleton.json";
constexpr const char* kDepartureAtlas = "Image/chuzhengdonghua/chuzhengdonghua.atlas";
constexpr int kBlackZOrder = 1000, kDepartureZOrder = 2000;

// Tutorial steps.
constexpr int kStepBlessing = 6, kStepDepart = 7, kStepAssist = 20, kStepChooseAssist = 21, kStepDepartAssist = 22,
              kStepDepartBoss = 28;
constexpr int kBlessingStepSkill = 1;   // the blessing at the tutorial step always gives it

CPlayerInfo& player() { return *CSingleton<CPlayerInfo>::getInstance(); }
CItemInfo& items() { return *CSingleton<CItemInfo>::getInstance(); }
CSkillInfo& skills() { return *CSingleton<CSkillInfo>::getInstance(); }
CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
void playSound(int sound) { CSingleton<CMusicInfo>::getInstance()->playEngine(sound); }

void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

void setText(eng::ui::Text* text, int value) {
    if (text) text->setString(std::to_string(value));
}

// u uniform in [0, 1), from the C library's generator as every roll of the game.
double uniform() { return static_cast<double>(lrand48()) / 2147483648.0; }

}  // namespace

BattleReadyLayer::BattleReadyLayer() {
    for (int skill = 0; skill < kItemSkills; ++skill) skills().setUseSkill(skill, false);
}

int BattleReadyLayer::slotOfItem(int itemId) { return (itemId - kFirstSkillItem) / kTiersPerSlot; }

int BattleReadyLayer::blessingSkill(int slot, int roll) {
    const int tier = roll >= 1 && roll <= 80 ? 1 : roll >= 81 && roll <= 94 ? 2 : 3;
    return slot * kTiersPerSlot + tier;
}

int BattleReadyLayer::blessingSlot(double u, const std::array<int, kSlots>& taken) {
    const bool sharedPlaceTaken = taken[kLastStand] || taken[kRebirth];
    int eligible[kSlots];
    int count = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (taken[slot]) continue;
        if ((slot == kLastStand || slot == kRebirth) && sharedPlaceTaken) continue;
        eligible[count++] = slot;
    }
    if (count == 0) return -1;
    return eligible[static_cast<int>(std::floor(u * count))];
}

bool BattleReadyLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_chuzheng.json", kRootZOrder, kRootTag)) return false;
    playAnimation("Animation0");
    bindTouchEnded(findWidget("close"), kCloseButton, &BattleReadyLayer::clickButtonBack);

    m_touchedRow = -1;
    m_handPicked.fill(0);
    m_freeSlots = 3;
    m_blessingUsed = false;
    m_slotTaken.fill(0);
    m_slotSkill.fill(0);

    m_scroll = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    Widget* rowTemplate = m_scroll ? m_scroll->getChildByName("hero_1") : nullptr;
    if (!rowTemplate) return false;
    m_scroll->setTouchEnabled(true);
    m_scroll->setBounceEnabled(true);

    m_rowItems.assign(1, nullptr);
    m_battleItems.clear();
    for (_ItemInfo* item : items().getItemInfo())
        if (item->category == kBattleItemCategory) m_battleItems.push_back(item);
    for (int slot = 0; slot < kSlots; ++slot) {
        const int base = kFirstSkillItem + slot * kTiersPerSlot;
        int shown = base;
        for (int tier = kTiersPerSlot - 1; tier >= 1; --tier) {
            if (items().getItemCount(base + tier) >= 1) {
                shown = base + tier;
                break;
            }
        }
        m_rowItems.push_back(items().getInfoById(shown));
    }

    const eng::Size row = rowTemplate->getContentSize();
    m_scroll->setInnerContainerSize(eng::Size(row.width, kRows * row.height));
    const eng::Size inner = m_scroll->getInnerContainerSize();
    rowTemplate->retain();
    rowTemplate->removeFromParentAndCleanup(true);
    for (int r = 0; r < kRows; ++r) {
        m_rows[r] = rowTemplate->clone();
        setUpRow(r);
        m_rows[r]->setPosition((inner.width - row.width) / 2, inner.height - (r + 1) * row.height);
        m_scroll->addChild(m_rows[r]);
    }
    rowTemplate->release();

    setUpStagePanel();
    setUpHero();

    const int step = guideStep();
    if (step == kStepBlessing || step == kStepAssist || step == kStepDepartBoss) showGuideStep(step);

    findAssistCandidates();
    const int hero = player().getUseHeroId();
    if (heroes().getHelpHeroId(hero) == -1 && !m_candidates.empty()) heroes().setHelpHeroId(hero, m_candidates[0]->id);

    m_assistPlaces[0] = findWidget("yuanzhu/Panel");
    for (int p = 1; p < kSlots; ++p) m_assistPlaces[p] = findWidget("yuanzhu/Image_59/hero_" + std::to_string(p));
    m_assistHolder = findWidget("yuanzhu/icon");
    m_assistChoice = findWidget("yuanzhu/Image_59");
    for (int p = 0; p < kSlots; ++p) bindTouchEnded(m_assistPlaces[p], p, &BattleReadyLayer::helpHeroButtonBack);
    m_assistOpen = false;
    show(m_assistChoice, false);
    helpHeroUpdate();
    return true;
}

void BattleReadyLayer::setUpRow(int r) {
    Widget* row = m_rows[r];
    _ItemInfo* item = m_rowItems[r];
    Widget* propIcon = findWidget("propIcon", row);
    if (propIcon) propIcon->setLocalZOrder(100);

    Widget* name = findWidget("name", row);
    m_rowNames[r] = findWidget<eng::ui::Text>("words", name);
    if (item && name) {
        show(m_rowNames[r], false);
        if (CItemIcon* icon = CItemIcon::createWithItemInfo(item, 0)) {
            icon->setPosition(0, 0);
            name->addChild(icon);
        }
        if (CItemIcon* plate = CItemIcon::createWithItemInfo(item, 1)) {
            if (m_rowNames[r]) plate->setPosition(m_rowNames[r]->getPosition());
            name->addChild(plate);
        }
    }

    if (auto* introduce = findWidget<eng::ui::Text>("introduce", row)) {
        introduce->setIgnoreAnchorPointForPosition(false);
        introduce->setTextAreaSize(eng::Size(201, 60));
        introduce->setString(item ? item->description : "随机使用一种技能道具");
    }

    m_counters[r] = findWidget("counter", row);
    m_priceCounters[r] = findWidget("counter_1", row);
    m_countTexts[r] = findWidget<eng::ui::Text>("counterNum", row);
    if (item) {
        setText(m_countTexts[r], items().getItemCount(item->id));
    } else if (m_countTexts[r]) {
        m_countTexts[r]->setString(std::to_string(kBlessingPrice));
    }

    Widget* button = findWidget("Button", row);
    m_buyLabels[r] = findWidget("words_goumai", button);
    m_useLabels[r] = findWidget("words_shiyong", button);
    m_cancelLabels[r] = findWidget("words_quxiao", button);

    if (!item) {
        show(propIcon, true);
        show(m_buyLabels[r], true);
        show(m_useLabels[r], false);
        show(m_cancelLabels[r], false);
    } else {
        show(propIcon, false);
        const int count = items().getItemCount(item->id);
        if (count < 1) {
            m_rowStates[r] = kMustBuy;
            item->count = 0;   // a broken negative count shows, and buys, from nothing
            show(m_buyLabels[r], true);
            show(m_useLabels[r], false);
            show(m_cancelLabels[r], false);
            show(m_counters[r], false);
            show(m_priceCounters[r], true);
            setText(m_countTexts[r], item->price);
        } else {
            m_rowStates[r] = kOwned;
            showOwnedLook(r, count);
        }
    }

    if (button) {
        button->setTag(r);
        button->setTouchEnabled(true);
        button->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { itemClickButtonBack(sender, type); });
    }
}

void BattleReadyLayer::showOwnedLook(int r, int count) {
    show(m_useLabels[r], true);
    show(m_buyLabels[r], false);
    show(m_cancelLabels[r], false);
    show(m_counters[r], true);
    show(m_priceCounters[r], false);
    setText(m_countTexts[r], count);
}

int BattleReadyLayer::hitPointFigure() const {
    const int hero = player().getUseHeroId();
    const int hp = heroes().getHP(hero) * 1000;
    int figure = hp;
    for (int gemItem : heroes().getGems(hero)) {
        if (gemItem < 1) continue;
        _ItemInfo* item = items().getInfoById(gemItem);
        if (!item || item->gemType != kHitPointGem) continue;
        if (_GemInfo* gem = GemListInfo::getInstance()->getGemInfoById(item->link)) figure = hp + gem->bonus[kHitPointGem - 1];
    }
    return figure;
}

void BattleReadyLayer::setUpStagePanel() {
    m_stagePanel = findWidget("Info/stage_hero_Info");
    if (auto* cost = findWidget<eng::ui::Text>("xhtlNum", m_stagePanel)) cost->setString("10点");
    m_stageTitle = findWidget<eng::ui::Text>("stageIntroduce", m_stagePanel);
    bindTouchEnded(findWidget("Button", m_stagePanel), kDepartureButton, &BattleReadyLayer::clickButtonBack);
    if (eng::ui::TextAtlas* hp = getHitPointDigits()) hp->setString(std::to_string(hitPointFigure()));
    m_coinDigits = findWidget<eng::ui::TextAtlas>("jinbiNum", m_stagePanel);
    showCoins();
}

void BattleReadyLayer::setUpHero() {
    const int hero = player().getUseHeroId();
    if (eng::SkeletonAnimation* spine = CSingleton<HeroSpine>::getInstance()->getHeroSpineById(hero)) {
        if (spine->getParent()) spine->removeFromParentAndCleanup(false);
        spine->setAnimation(0, "Wait", true);
        spine->setPosition(kHeroX, kHeroY);
        spine->setScale(kHeroScale);
        m_root->addChild(spine, kHeroZOrder);
    }
    Widget* name = findWidget("heroName", m_stagePanel);
    show(findWidget("words", name), false);
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (CHeroIcon* plate = info && name ? CHeroIcon::createWithHeroInfo(info, 1) : nullptr) {
        plate->setPosition(name->getPosition());
        m_stagePanel->addChild(plate, 0, kChosenIconTag);
    }
    if (auto* level = findWidget<eng::ui::TextAtlas>("LVNum", m_stagePanel)) level->setString(std::to_string(heroes().getLevel(hero)));
    if (auto* stamina = findWidget<eng::ui::TextAtlas>("tiliNum", m_stagePanel)) {
        char text[24];
        std::snprintf(text, sizeof text, "%d<100", player().getTili());
        stamina->setString(text);
    }
}

void BattleReadyLayer::showLayer(bool stageMode) {
    if (!m_stageTitle) return;
    if (!stageMode) {
        m_stageTitle->setString("无尽关卡");
        return;
    }
    CStageInfo& stages = *CSingleton<CStageInfo>::getInstance();
    _StageInfo* stage = stages.getStageInfoById(stages.getClickStage());
    m_stageTitle->setString(stage ? stage->title : "");
}

Widget* BattleReadyLayer::getRowButton(int row) const { return findWidget("Button", m_rows[row]); }
Widget* BattleReadyLayer::getDepartureButton() const { return findWidget("Button", m_stagePanel); }
eng::ui::TextAtlas* BattleReadyLayer::getHitPointDigits() const {
    return findWidget<eng::ui::TextAtlas>("HPNum", m_stagePanel);
}

void BattleReadyLayer::showCoins() {
    if (m_coinDigits) m_coinDigits->setString(std::to_string(player().getMoney()));
}

// ---- the assist hero ----

void BattleReadyLayer::findAssistCandidates() {
    m_candidates.clear();
    const int hero = player().getUseHeroId();
    const int assist = heroes().getHelpHeroId(hero);
    if (assist >= 0)
        if (_HeroInfo* info = heroes().getHeroInfoById(assist)) m_candidates.push_back(info);
    for (_HeroInfo* info : heroes().getHeroInfo()) {
        if (static_cast<int>(m_candidates.size()) == kSlots) break;   // one place per candidate
        const int id = info->id;
        if (id == hero || id == assist || !heroes().getActive(id) || heroes().getLevel(id) < 1) continue;
        m_candidates.push_back(info);
    }
}

void BattleReadyLayer::helpHeroUpdate() {
    for (Widget* place : m_assistPlaces)
        if (place) place->removeChildByTag(kAssistIconTag, true);
    if (m_assistHolder) m_assistHolder->removeChildByTag(kAssistIconTag, true);
    findAssistCandidates();
    if (!m_assistPlaces[0]) return;
    const eng::Vec2 first = m_assistPlaces[0]->getPosition();
    for (int i = 0; i < static_cast<int>(m_candidates.size()); ++i) {
        Widget* place = i == 0 ? m_assistHolder : m_assistPlaces[i];
        CHeroIcon* icon = place ? CHeroIcon::createWithHeroInfo(m_candidates[i], i == 0 ? 0 : 3) : nullptr;
        if (!icon) continue;
        icon->setAnchorPoint(eng::Vec2(0, 0));
        if (i == 0) {
            icon->setPosition(first.x, first.y - 10);
            place->addChild(icon, 0, kAssistIconTag);
        } else {
            icon->setPosition(place->getPositionX() + i * icon->getContentSize().width, first.y - 15);
            place->addChild(icon, -1, kAssistIconTag);
        }
    }
}

void BattleReadyLayer::helpHeroButtonBack(eng::Ref* sender, TouchEventType) {
    if (m_leaving) return;
    const int place = static_cast<eng::Node*>(sender)->getTag();
    const int n = static_cast<int>(m_candidates.size());
    if (n == 0) {
        PromptBox::show(this, "无可援助英雄", 0);
        return;
    }
    if (place >= n) {
        helpHeroUpdate();
        return;
    }
    if (place == 0) {
        m_assistOpen = !m_assistOpen;
        show(m_assistChoice, m_assistOpen);
        if (finishGuideStep(kStepChooseAssist, kStepDepartAssist)) {
            if (guideStep() == kStepDepartAssist) showGuideStep(kStepDepartAssist);
        } else if (finishGuideStep(kStepAssist, kStepChooseAssist)) {
            if (guideStep() == kStepChooseAssist) showGuideStep(kStepChooseAssist);
        }
    } else {
        m_assistOpen = false;
        show(m_assistChoice, false);
        heroes().setHelpHeroId(player().getUseHeroId(), m_candidates[place]->id);
    }
    helpHeroUpdate();
}

// ---- the rows ----

void BattleReadyLayer::itemClickButtonBack(eng::Ref* sender, TouchEventType type) {
    auto* button = static_cast<Widget*>(sender);
    switch (type) {
        case TouchEventType::BEGAN:
            button->setScale(kRowPressedScale);
            return;
        case TouchEventType::MOVED:
        case TouchEventType::CANCELLED:
            button->setScale(1.0f);
            return;
        case TouchEventType::ENDED:
            break;
    }
    button->setScale(1.0f);
    if (m_leaving) return;
    m_touchedRow = button->getTag();
    if (m_touchedRow == 0) {
        useBlessing();
    } else if (m_blessingUsed) {
        playSound(kButtonSound);
        PromptBox::show(this, "已使用上古祝福,无法使用技能", 0);
    } else {
        if (items().getItemCount(m_rowItems[m_touchedRow]->id) > 0) {
            chooseItem(m_touchedRow);
        } else {
            buyItem(m_touchedRow);
        }
    }
    updateScrollView();
}

void BattleReadyLayer::chooseItem(int r) {
    playSound(kChooseSound);
    _ItemInfo* item = m_rowItems[r];
    const int slot = slotOfItem(item->id);
    m_slotTaken[slot] = 1;
    m_handPicked[slot] = 1;
    m_slotSkill[slot] = item->link;
    if (slot == kLastStand || slot == kRebirth) {
        // The other slot of the shared place gives it up.
        const int other = slot == kLastStand ? kRebirth : kLastStand;
        const int otherRow = other + 1;
        m_slotSkill[other] = 0;
        if (m_slotTaken[other]) ++m_freeSlots;
        m_slotTaken[other] = 0;
        m_handPicked[other] = 0;
        m_rowStates[otherRow] = kOwned;
        showOwnedLook(otherRow, items().getItemCount(m_rowItems[otherRow]->id));
    } else if (slot == 0) {
        if (finishGuideStep(kStepBlessing, kStepDepart) && guideStep() == kStepDepart) showGuideStep(kStepDepart);
    }
}

void BattleReadyLayer::buyItem(int r) {
    playSound(kButtonSound);
    _ItemInfo* item = m_rowItems[r];
    if (player().getMoney() < item->price) {
        PromptBox::show(this, "金币不足", 0);
        return;
    }
    player().addMoney(-item->price);
    items().addItemCount(item->id, 1);
    m_rowStates[r] = kChosen;
    m_justBought = true;
}

void BattleReadyLayer::useBlessing() {
    m_blessingUsed = true;
    if (player().getMoney() < kBlessingPrice) {
        playSound(kButtonSound);
        PromptBox::show(this, "金币不足", 0);
        return;
    }
    playSound(kChooseSound);
    if (m_freeSlots <= 0) return;
    const int slot = blessingSlot(uniform(), m_slotTaken);
    if (slot < 0) return;   // no slot left to fill: nothing taken, nothing spent
    player().addMoney(-kBlessingPrice);
    m_slotTaken[slot] = 1;
    if (guideStep() == kStepBlessing) {
        m_slotSkill[0] = kBlessingStepSkill;
        m_slotTaken = {1, 0, 0, 0};
        skills().setUseSkill(kBlessingStepSkill, true);
        PromptBox::show(this, "恭喜你获得荣耀冲锋", 1);
        if (finishGuideStep(kStepBlessing, kStepDepart) && guideStep() == kStepDepart) showGuideStep(kStepDepart);
    } else {
        const int roll = static_cast<int>(std::floor(uniform() * 100));
        const int skill = blessingSkill(slot, roll);
        m_slotSkill[slot] = skill;
        if (slot == kLastStand) m_slotSkill[kRebirth] = 0;
        if (slot == kRebirth) m_slotSkill[kLastStand] = 0;
        skills().setUseSkill(skill, true);
        const std::string name = skill < static_cast<int>(m_battleItems.size()) ? m_battleItems[skill]->name : "";
        PromptBox::show(this, "恭喜你获得" + name, 0);
    }
    --m_freeSlots;
    showChosenIcons(true);
}

void BattleReadyLayer::showChosenIcons(bool fromSlotSkills) {
    for (int k = 0; k < kSlots; ++k) m_root->removeChildByTag(kChosenIconTag, true);
    int placed = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        _ItemInfo* item = nullptr;
        if (m_handPicked[slot]) {
            item = m_rowItems[slot + 1];
        } else if (fromSlotSkills && m_slotTaken[slot] && m_slotSkill[slot] > 0 &&
                   m_slotSkill[slot] < static_cast<int>(m_battleItems.size())) {
            item = m_battleItems[m_slotSkill[slot]];
        }
        CItemIcon* icon = item ? CItemIcon::createWithItemInfo(item, 0) : nullptr;
        if (!icon) continue;
        icon->setPosition(kChosenIconX + kChosenIconStep * placed++, kChosenIconY);
        icon->setScale(kChosenIconScale);
        m_root->addChild(icon, 0, kChosenIconTag);
    }
}

void BattleReadyLayer::updateScrollView() {
    const int r = m_touchedRow;
    if (r >= 1 && !m_blessingUsed) {
        _ItemInfo* item = m_rowItems[r];
        const int count = items().getItemCount(item->id);
        if (count > 0) {
            if (m_rowStates[r] == kOwned) {
                m_rowStates[r] = kChosen;
                show(m_buyLabels[r], false);
                show(m_useLabels[r], false);
                show(m_cancelLabels[r], true);
                show(m_counters[r], true);
                show(m_priceCounters[r], false);
                setText(m_countTexts[r], count - 1);
                --m_freeSlots;
            } else if (m_rowStates[r] == kChosen) {
                m_rowStates[r] = kOwned;
                showOwnedLook(r, count);
                if (!m_justBought) {
                    ++m_freeSlots;
                    const int slot = slotOfItem(item->id);
                    m_handPicked[slot] = 0;
                    m_slotTaken[slot] = 0;
                    m_slotSkill[slot] = 0;
                }
            }
        }
        m_justBought = false;
        showChosenIcons(false);
    }
    showCoins();
}

void BattleReadyLayer::setSlotMarksForTesting(const std::array<int, kSlots>& taken, int freeSlots) {
    m_slotTaken = taken;
    m_freeSlots = freeSlots;
}

// ---- closing and departure ----

void BattleReadyLayer::clickButtonBack(eng::Ref* sender, TouchEventType) {
    if (m_leaving) return;
    if (static_cast<eng::Node*>(sender)->getTag() == kCloseButton) {
        m_leaving = true;
        playSound(kCloseSound);
        closeWithAnimation(kCloseDelay);
        return;
    }
    playSound(kDepartureSound);
    if (player().getTili() < kStaminaCost) {
        PromptBox::show(this, "体力不足", 0);
        return;
    }
    m_leaving = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_handPicked[slot] != 1) continue;
        _ItemInfo* item = m_rowItems[slot + 1];
        items().addItemCount(item->id, -1);
        skills().setUseSkill(item->link, true);
    }
    player().addTili(-kStaminaCost);
    setPopupOpen(false);
    scheduleOnce(&BattleReadyLayer::gotoBattle, kStepDelay);
}

void BattleReadyLayer::gotoBattle(float) {
    if (!finishGuideStep(kStepDepart, kStepDepart + 1) && !finishGuideStep(kStepDepartAssist, kStepDepartAssist + 1))
        finishGuideStep(kStepDepartBoss, kStepDepartBoss + 1);
    setPopupOpen(false);
    scheduleOnce(static_cast<void (BattleReadyLayer::*)(float)>(&BattleReadyLayer::playAnimation), kStepDelay);
}

void BattleReadyLayer::playAnimation(float) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}, win.width, win.height), kBlackZOrder);
    m_departure = eng::SkeletonAnimation::createWithFile(kDepartureSkeleton, kDepartureAtlas);
    if (m_departure) {
        m_departure->setPosition(win.width / 2, win.height / 2);
        m_departure->setEndListener([this](eng::TrackEntry* entry) { playAction_StateEvent(entry); });
        addChild(m_departure, kDepartureZOrder, kDepartureTag);
    }
    // Without the animation the run starts all the same.
    if (!m_departure || !m_departure->setAnimation(0, "action1", false))
        scheduleOnce(&BattleReadyLayer::gotoBattle1, kStepDelay);
}

void BattleReadyLayer::playAction_StateEvent(eng::TrackEntry* entry) {
    if (entry->getAnimationName() == "action1") scheduleOnce(&BattleReadyLayer::gotoBattle1, kStepDelay);
}

void BattleReadyLayer::gotoBattle1(float) {
    m_rowItems.clear();
    m_candidates.clear();
    removeFromParentAndCleanup(true);
}

void BattleReadyLayer::_RemoveFromParent(float dt) {
    setPopupOpen(false);
    m_rowItems.clear();
    m_candidates.clear();
    CScreenLayer::_RemoveFromParent(dt);
}
