#include "economy/BankLayer.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "app/PercentRoll.h"
#include "data/CAchievementInfo.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CPlayerGuideInfo.h"
#include "data/DropListInfo.h"
#include "data/GemListInfo.h"
#include "data/HeroSpine.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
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

constexpr int kButtonSound = 11, kCloseSound = 12;
constexpr int kCloseTag = 0;
constexpr float kCloseDelay = 0.5f;

// Item categories.
constexpr int kChest = 0, kBattleItem = 1, kHeroCard = 2, kRawGem = 3, kGem = 4, kKeepsake = 5, kBadge = 6;
constexpr int kNoCategory = -1;

// Drop-list entries: 0 pays coins, 1-11 items, 12 diamonds.
constexpr int kCoinEntry = 0, kLastItemEntry = 11, kDiamondEntry = 12;

// Gem attributes the panel shows.
constexpr int kAttackGem = 1, kHpGem = 4;
constexpr int kHeroCountAchievement = 6;   // achievement type: unlocked heroes

// Tutorial steps the bank handles.
constexpr int kStepSummon = 16, kStepSummoned = 17, kStepLeave = 18;
constexpr int kStepSocket = 41, kStepSocketed = 42, kStepLeaveGems = 43;

// The hero in use stands beside the list.
constexpr float kHeroX = 735, kHeroY = 250, kHeroScale = 0.7f;
constexpr int kHeroZOrder = 3;
constexpr int kSocketIconZOrder = -1;
constexpr float kSocketIconScale = 0.9f;

CPlayerInfo& player() { return *CSingleton<CPlayerInfo>::getInstance(); }
CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
CItemInfo& items() { return *CSingleton<CItemInfo>::getInstance(); }
CMusicInfo& music() { return *CSingleton<CMusicInfo>::getInstance(); }

int indexOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}
void* asUserData(int index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index)); }

std::string thousands(int value) { return std::to_string(value * 1000); }

// The entry a roll of 0-99 pays: the first of 0-11 whose range [previous bound,
// bound) holds it, 12 above the bound of 11; -1 when bounds that do not rise
// leave the roll in no range.
int entryForRoll(const _DropList& list, int roll) {
    const int entries = static_cast<int>(list.entries.size());
    int lower = 0;
    for (int k = 0; k <= kLastItemEntry && k < entries; ++k) {
        const int bound = list.entries[k][1];
        if (roll >= lower && roll < bound) return k;
        lower = bound;
    }
    if (entries > kDiamondEntry && roll >= list.entries[kLastItemEntry][1]) return kDiamondEntry;
    return -1;
}

}  // namespace

bool BankLayer::isListed(const _ItemInfo& item) {
    return item.category != kNoCategory && item.category != kBattleItem && item.category != kRawGem;
}

int BankLayer::heroLevelForGem(int grade) {
    if (grade <= 1) return 0;
    if (grade <= 6) return grade + 4;
    return -1;
}

bool BankLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_yinhang.json")) return true;   // logged; an empty screen that still closes
    playAnimation("Animation0");
    bindTouchEnded(findWidget("close"), kCloseTag, &BankLayer::clickButtonBack);

    m_itemCount = static_cast<int>(items().getItemInfo().size());
    for (int id = 0; id < m_itemCount; ++id) {
        _ItemInfo* item = items().getInfoById(id);
        if (item && isListed(*item)) m_listable.push_back(item);
    }
    m_list = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    m_template = findWidget("hero_1");
    buildRows();
    bindHeroPanel();
    showHero();

    for (int s = 0; s < kSockets; ++s) {
        const std::string number = std::to_string(s + 1);
        m_socketMarks[s] = findWidget("Info/baoshi_" + number);
        m_socketButtons[s] = findWidget<eng::ui::Button>("Info/Button_" + number);
        if (m_socketMarks[s]) m_socketMarks[s]->setVisible(true);
        if (m_socketButtons[s]) {
            m_socketButtons[s]->setUserData(asUserData(s));
            bindTouch(m_socketButtons[s], &BankLayer::itemGemButtonBack);
        }
    }

    const int step = guideStep();
    if (step == kStepSummon || step == kStepSocket) showGuideStep(step);
    updateScrollView();
    return true;
}

void BankLayer::buildRows() {
    if (!m_list || !m_template) {
        eng::log("BankLayer: the layout has no list or no row template");
        return;
    }
    m_list->setTouchEnabled(true);
    m_list->setBounceEnabled(true);
    m_rows.reserve(m_listable.size());
    for (std::size_t i = 0; i < m_listable.size(); ++i) {
        Row row;
        row.cell = m_template->clone();
        row.nameImage = findWidget<eng::ui::ImageView>("name", row.cell);
        row.words = findWidget("name/words", row.cell);
        row.describe = findWidget<eng::ui::Text>("describe", row.cell);
        row.count = findWidget<eng::ui::TextAtlas>("counterNumNum", row.cell);
        row.button = findWidget<eng::ui::Button>("Button", row.cell);
        if (Widget* icon = findWidget("propIcon", row.cell)) icon->setVisible(false);
        if (row.words) row.words->setVisible(false);
        if (row.button) {
            row.button->setVisible(m_listable[i]->category != kKeepsake);
            bindTouch(row.button, &BankLayer::itemClickButtonBack);
        }
        placeRow(row.cell, static_cast<int>(i));
        row.cell->setVisible(false);
        m_list->addChild(row.cell);
        m_rows.push_back(row);
    }
}

void BankLayer::placeRow(Widget* cell, int index) const {
    const eng::Size content = m_list->getInnerContainerSize();
    const eng::Size rowSize = cell->getContentSize();
    const float rowHeight = m_template->getContentSize().height;
    // Rows are laid out by their lower-left corner whatever the template's anchor.
    const eng::Vec2 anchor = cell->getAnchorPoint();
    cell->setPosition((content.width - rowSize.width) / 2 + anchor.x * rowSize.width,
                      content.height - (index + 1) * rowHeight + anchor.y * rowSize.height);
}

void BankLayer::bindHeroPanel() {
    m_heroPanel = findWidget("Info/stage_hero_Info");
    m_heroName = findWidget("heroName", m_heroPanel);
    if (Widget* words = findWidget("heroName/words", m_heroPanel)) words->setVisible(false);
    m_hpNum = findWidget<eng::ui::TextAtlas>("HPNum", m_heroPanel);
    m_attackNum = findWidget<eng::ui::TextAtlas>("attackNum", m_heroPanel);
}

void BankLayer::showHero() {
    const int hero = player().getUseHeroId();
    if (eng::SkeletonAnimation* spine = CSingleton<HeroSpine>::getInstance()->getHeroSpineById(hero)) {
        // Shared with the other screens that show heroes: take it from where it stood last.
        if (spine->getParent()) spine->removeFromParentAndCleanup(false);
        spine->setVisible(true);
        spine->setAnimation(0, "Wait", true);
        spine->setPosition(kHeroX, kHeroY);
        spine->setScale(kHeroScale);
        m_root->addChild(spine, kHeroZOrder);
    }
}

void BankLayer::updateScrollView() {
    for (int i = 0; i < m_rowsShown && i < getRowCount(); ++i) {
        if (m_rows[i].nameImage) {
            while (m_rows[i].nameImage->getChildByTag(kIconTag)) m_rows[i].nameImage->removeChildByTag(kIconTag, true);
        }
        m_rows[i].cell->setVisible(false);
    }

    m_shown.clear();
    for (int id = 0; id < m_itemCount; ++id) {
        _ItemInfo* item = items().getInfoById(id);
        if (item && isListed(*item) && items().getItemCount(id) > 0) m_shown.push_back(item);
    }

    countHeroesIntoAchievements();

    m_rowsShown = 0;
    if (m_list && m_template) {
        const eng::Size rowSize = m_template->getContentSize();
        m_list->setInnerContainerSize(eng::Size(rowSize.width, rowSize.height * static_cast<float>(m_shown.size())));
        for (std::size_t i = 0; i < m_shown.size() && i < m_rows.size(); ++i) {
            fillRow(m_rows[i], static_cast<int>(i), *m_shown[i]);
            ++m_rowsShown;
        }
    }
    showHeroPanel();
    showSockets();
}

void BankLayer::fillRow(Row& row, int index, _ItemInfo& item) {
    if (row.nameImage) {
        const eng::Size holder = row.nameImage->getContentSize();
        if (CItemIcon* picture = CItemIcon::createWithItemInfo(&item, 0)) {
            picture->setPosition(holder.width / 2, holder.height / 2);
            row.nameImage->addChild(picture, 1, kIconTag);
        }
        if (CItemIcon* plate = CItemIcon::createWithItemInfo(&item, 1)) {
            if (row.words) plate->setPosition(row.words->getPosition());
            row.nameImage->addChild(plate, 1, kIconTag);
        }
    }
    if (row.describe) row.describe->setString(item.description);
    if (row.count) row.count->setString(std::to_string(items().getItemCount(item.id)));
    if (row.button) {
        row.button->setUserData(asUserData(index));
        row.button->setScale(1.0f);
        row.button->setVisible(item.category != kKeepsake && item.category != kBadge);
    }
    placeRow(row.cell, index);
    row.cell->setVisible(true);
}

void BankLayer::countHeroesIntoAchievements() const {
    const int heroCount = static_cast<int>(heroes().getHeroInfo().size());
    int active = 0;
    for (int h = 0; h < heroCount; ++h) active += heroes().getActive(h) ? 1 : 0;
    if (active < 1) return;
    CAchievementInfo& achievements = *CSingleton<CAchievementInfo>::getInstance();
    const int count = static_cast<int>(achievements.getAchievementInfo().size());
    for (int a = 0; a < count; ++a) {
        if (achievements.getType(a) == kHeroCountAchievement) achievements.setAchievementPR(a, active);
    }
}

void BankLayer::showHeroPanel() {
    const int hero = player().getUseHeroId();
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (m_heroPanel) {
        m_heroPanel->removeChildByTag(kIconTag, true);
        CHeroIcon* plate = info ? CHeroIcon::createWithHeroInfo(info, 1) : nullptr;
        if (plate) {
            if (m_heroName) plate->setPosition(m_heroName->getPosition());
            m_heroPanel->addChild(plate, 0, kIconTag);
        }
    }
    // The base figures first, so a gem taken out no longer shows its bonus.
    if (m_hpNum) m_hpNum->setString(thousands(heroes().getHP(hero)));
    if (m_attackNum) m_attackNum->setString(thousands(heroes().getAtk(hero)));
}

void BankLayer::showSockets() {
    const int hero = player().getUseHeroId();
    for (int s = 0; s < kSockets; ++s) {
        eng::ui::Button* button = m_socketButtons[s];
        if (button) button->removeChildByTag(kIconTag, true);
        if (m_socketMarks[s]) m_socketMarks[s]->setVisible(true);
        const int gemId = heroes().getGemId(hero, s);
        _ItemInfo* gem = gemId > 0 ? items().getInfoById(gemId) : nullptr;
        if (!gem) continue;
        if (m_socketMarks[s]) m_socketMarks[s]->setVisible(false);
        if (button) {
            if (CItemIcon* icon = CItemIcon::createWithItemInfo(gem, 2)) {
                icon->setTouchEnabled(false);
                icon->setAnchorPoint(eng::Vec2(0, 0));
                icon->setScale(kSocketIconScale);
                button->addChild(icon, kSocketIconZOrder, kIconTag);
            }
        }
        const _GemInfo* bonus = GemListInfo::getInstance()->getGemInfoById(gem->link);
        if (!bonus) continue;
        if (gem->gemType == kHpGem && m_hpNum) {
            m_hpNum->setString(std::to_string(heroes().getHP(hero) * 1000 + bonus->bonus[kHpGem - 1]));
        } else if (gem->gemType == kAttackGem && m_attackNum) {
            m_attackNum->setString(std::to_string(heroes().getAtk(hero) * 1000 + bonus->bonus[kAttackGem - 1]));
        }
    }
}

// ---- handlers ----

void BankLayer::clickButtonBack(eng::Ref*, TouchEventType) {
    if (m_closing) return;
    m_closing = true;
    music().playEngine(kCloseSound);
    closeWithAnimation(kCloseDelay);
}

void BankLayer::itemClickButtonBack(eng::Ref* sender, TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    music().playEngine(kButtonSound);
    const int index = indexOf(sender);
    if (index >= 0 && index < static_cast<int>(m_shown.size())) {
        const _ItemInfo& item = *m_shown[index];
        switch (item.category) {
            case kHeroCard: summon(item); break;
            case kGem: socket(item); break;
            case kChest: openChest(item); break;
            default: break;
        }
    }
    updateScrollView();
}

void BankLayer::itemGemButtonBack(eng::Ref* sender, TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    music().playEngine(kButtonSound);
    const int s = indexOf(sender);
    if (s >= 0 && s < kSockets) heroes().removeGem(player().getUseHeroId(), s);
    updateScrollView();
}

void BankLayer::summon(const _ItemInfo& card) {
    const int hero = card.link;
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (!info) {
        eng::log("BankLayer: item %d summons hero %d, who is not in the hero table", card.id, hero);
        return;
    }
    if (heroes().getActive(hero)) {
        PromptBox::show(this, "该英雄已激活");
        return;
    }
    items().addItemCount(card.id, -1);
    heroes().setActive(hero, true);
    if (finishGuideStep(kStepSummon, kStepSummoned)) showGuideStep(kStepSummoned);
    PromptBox::show(this, "成功召唤" + info->name + "，可在英雄祭坛查看");
}

void BankLayer::socket(const _ItemInfo& gem) {
    if (finishGuideStep(kStepSocket, kStepSocketed)) showGuideStep(kStepSocketed);
    const int needed = heroLevelForGem(gem.grade);
    if (needed < 0) return;
    const int hero = player().getUseHeroId();
    if (heroes().getLevel(hero) < needed) {
        PromptBox::show(this, "英雄等级不足");
        return;
    }
    heroes().setGems(hero, gem.id);
}

void BankLayer::openChest(const _ItemInfo& chest) {
    const _DropList* drops = DropListInfo::getInstance()->getDropListInfoById(chest.link);
    if (!drops) {
        // Kept unopened: a chest whose drop list is missing must not be lost.
        eng::log("BankLayer: chest %d names drop list %d, which does not exist", chest.id, chest.link);
        return;
    }
    items().addItemCount(chest.id, -1);
    char text[160];
    for (int roll = 0; roll < drops->draws; ++roll) {
        const int entry = entryForRoll(*drops, rollPercent());
        if (entry < 0) continue;
        const std::vector<int>& pays = drops->entries[entry];
        const int count = pays[2];
        std::string reward;
        if (entry == kCoinEntry) {
            player().addMoney(count);
            reward = "金币";
        } else if (entry == kDiamondEntry) {
            player().addGold(count);
            reward = "钻石";
        } else if (const _ItemInfo* item = items().getInfoById(pays[0])) {
            items().addItemCount(item->id, count);
            reward = item->name;
        } else {
            eng::log("BankLayer: drop list %d pays item %d, which does not exist", drops->id, pays[0]);
            continue;
        }
        std::snprintf(text, sizeof text, "恭喜你获得%d个%s", count, reward.c_str());
        PromptBox::show(this, text);
    }
}

void BankLayer::_RemoveFromParent(float dt) {
    eng::Node* parent = getParent();
    if (finishGuideStep(kStepSummoned, kStepLeave) && parent) showGuideStep(kStepLeave, parent);
    if (finishGuideStep(kStepSocketed, kStepLeaveGems) && parent) showGuideStep(kStepLeaveGems, parent);
    setPopupOpen(false);
    m_listable.clear();
    m_shown.clear();
    m_rows.clear();
    m_rowsShown = 0;
    CScreenLayer::_RemoveFromParent(dt);
}

eng::ui::Widget* BankLayer::getRow(int i) const {
    return i >= 0 && i < getRowCount() ? m_rows[i].cell : nullptr;
}

eng::ui::Button* BankLayer::getRowButton(int i) const {
    return i >= 0 && i < getRowCount() ? m_rows[i].button : nullptr;
}
