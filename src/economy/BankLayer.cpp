/*
 * Lists the items the player owns and acts on a tap: a hero card activates its hero, a gem goes to
 * the hero in use, a chest pays out its drop list. init() clones one hidden row for each item that
 * could ever be listed; updateScrollView() then fills as many as are owned and redraws the hero
 * panel and sockets. Row buttons carry an index into shown_, socket buttons a socket number. The
 * handlers change the stored data first and refresh everything afterwards, so the screen is always
 * drawn from that data.
 */
#include "src/economy/BankLayer.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/app/PercentRoll.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/DropListInfo.h"
#include "src/data/FixedIds.h"
#include "src/data/HeroSkeleton.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CHeroIcon.h"
#include "src/widgets/CItemIcon.h"

namespace {

using eng::ui::Widget;

constexpr int CLOSE_TAG = 0;
constexpr float CLOSE_DELAY = 0.5f;

// Item categories.
constexpr int CHEST = 0, BATTLE_ITEM = 1, HERO_CARD = 2, RAW_GEM = 3, GEM = 4, KEEPSAKE = 5, BADGE = 6;
constexpr int NO_CATEGORY = -1;

// Drop-list entries: 0 pays coins, 1-11 items, 12 diamonds.
constexpr int COIN_ENTRY = 0, LAST_ITEM_ENTRY = 11, DIAMOND_ENTRY = 12;

// Gem attributes the panel shows.
constexpr int ATTACK_GEM = 1, HP_GEM = 4;

// Tutorial steps the bank handles.
constexpr int STEP_SUMMON = 16, STEP_SUMMONED = 17, STEP_LEAVE = 18;
constexpr int STEP_SOCKET = 41, STEP_SOCKETED = 42, STEP_LEAVE_GEMS = 43;

// The hero in use stands beside the list.
constexpr float HERO_X = 735, HERO_Y = 250, HERO_SCALE = 0.7f;
constexpr int HERO_Z_ORDER = 3;
constexpr int SOCKET_ICON_Z_ORDER = -1;
constexpr float SOCKET_ICON_SCALE = 0.9f;

// Gives the number asUserData() packed into the node's pointer: an index into shown_ for row
// buttons, a socket number for socket buttons. The result is -1 for a sender that is not a node,
// and the handlers check the range before using it.
int indexOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}
void* asUserData(int index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

// The entry a roll of 0-99 pays: the first of 0-11 whose range [previous bound,
// bound) holds it, 12 above the bound of 11; -1 when bounds that do not rise
// leave the roll in no range.
int entryForRoll(const _DropList& list, int roll) {
    // The second number of each entry is a running upper bound, not a chance of its own. With
    // bounds 30, 50, 50, 60 a roll of 29 gives entry 0, 30 gives entry 1 and 55 gives entry 3;
    // entry 2 repeats the bound before it, so its range is empty and it is never paid.
    const int entries = static_cast<int>(list.entries.size());
    int lower = 0;
    for (int k = 0; k <= LAST_ITEM_ENTRY && k < entries; ++k) {
        const int bound = list.entries[k][1];
        if (roll >= lower && roll < bound) return k;
        lower = bound;
    }
    // Entry 12 takes whatever lies above the last item bound, so its own bound is not read. With a
    // bound of 95 on entry 11, rolls 95 to 99 pay diamonds. A list too short to have entry 12
    // gives -1 instead.
    if (entries > DIAMOND_ENTRY && roll >= list.entries[LAST_ITEM_ENTRY][1]) return DIAMOND_ENTRY;
    return -1;
}

}   // namespace

// Decides both which items get a row in init() and which are shown in updateScrollView(). The two
// must use the same test, or more items could be shown than there are rows.
bool BankLayer::isListed(const _ItemInfo& item) {
    return item.category != NO_CATEGORY && item.category != BATTLE_ITEM && item.category != RAW_GEM;
}

// Grade 1 or lower needs no level, grades 2 to 6 need levels 6 to 10, and a higher grade returns
// -1, which socket() takes as a gem that can't be placed.
int BankLayer::heroLevelForGem(int grade) {
    if (grade <= 1) return 0;
    if (grade <= 6) return grade + 4;
    return -1;
}

bool BankLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_yinhang.json")) return false;   // logged; no screen without its close button
    playScreenAnimation("Animation0");
    bindTouchEnded(findWidget("close"), CLOSE_TAG, &BankLayer::clickButtonBack);

    // Item ids are taken to run from 0 to itemCount_ - 1; gaps are skipped by the null check.
    itemCount_ = static_cast<int>(items().getItemInfo().size());
    for (int id = 0; id < itemCount_; ++id) {
        _ItemInfo* item = items().getInfoById(id);
        // Collected whatever the owned count, so that a row is ready if a chest pays an item the
        // player did not have when the screen opened.
        if (item && isListed(*item)) listable_.push_back(item);
    }
    list_ = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    template_ = findWidget("hero_1");
    buildRows();
    bindHeroPanel();
    showHero();

    // Sockets count from 0 in the code and from 1 in the layout: socket 0 uses "Info/baoshi_1" and
    // "Info/Button_1". The button keeps the 0-based number, which itemGemButtonBack() passes on to
    // removeGem().
    for (int s = 0; s < SOCKETS; ++s) {
        const std::string number = std::to_string(s + 1);
        socketMarks_[s] = findWidget("Info/baoshi_" + number);
        socketButtons_[s] = findWidget<eng::ui::Button>("Info/Button_" + number);
        if (socketMarks_[s]) socketMarks_[s]->setVisible(true);
        if (socketButtons_[s]) {
            socketButtons_[s]->setUserData(asUserData(s));
            bindTouch(socketButtons_[s], &BankLayer::itemGemButtonBack);
        }
    }

    const int step = guideStep();
    // The two leave steps are not among these, as they are only entered in _RemoveFromParent()
    // when the bank goes away.
    for (int shown : {STEP_SUMMON, STEP_SUMMONED, STEP_SOCKET, STEP_SOCKETED})
        if (step == shown) showGuideStep(step);
    // Last, because it needs the rows, the hero panel and the socket widgets found above.
    updateScrollView();
    return true;
}

void BankLayer::buildRows() {
    if (!list_ || !template_) {
        eng::log("BankLayer", "UI/ui_yinhang.json: no \"Info/ScrollView\" or no \"hero_1\"; the list stays empty");
        return;
    }
    list_->setTouchEnabled(true);
    list_->setBounceEnabled(true);
    // One row for each listable item, made once. Later refreshes only fill, move, show and hide
    // these rows, so the widgets and their touch bindings last as long as the screen.
    rows_.reserve(listable_.size());
    for (std::size_t i = 0; i < listable_.size(); ++i) {
        Row row;
        row.cell = template_->clone();
        row.nameImage = findWidget<eng::ui::ImageView>("name", row.cell);
        row.words = findWidget("name/words", row.cell);
        row.describe = findWidget<eng::ui::Text>("describe", row.cell);
        row.count = findWidget<eng::ui::DigitAtlasText>("counterNumNum", row.cell);
        row.button = findWidget<eng::ui::Button>("Button", row.cell);
        // The template's own icon and name words are hidden because fillRow() puts a picture and a
        // name plate made for the item on the name image instead.
        if (Widget* icon = findWidget("propIcon", row.cell)) icon->setVisible(false);
        if (row.words) row.words->setVisible(false);
        if (row.button) {
            row.button->setVisible(listable_[i]->category != KEEPSAKE);
            bindTouch(row.button, &BankLayer::itemClickButtonBack);
        }
        placeListRow(list_, row.cell, static_cast<int>(i), template_->getContentSize().height);
        // Hidden until fillRow() gives it an item; a row beyond the owned items stays that way.
        row.cell->setVisible(false);
        list_->addChild(row.cell);
        rows_.push_back(row);
    }
}

void BankLayer::bindHeroPanel() {
    heroPanel_ = findWidget("Info/stage_hero_Info");
    heroName_ = findWidget("heroName", heroPanel_);
    // The layout's words give way to the plate that showHeroPanel() puts at the position of
    // "heroName".
    if (Widget* words = findWidget("heroName/words", heroPanel_)) words->setVisible(false);
    hpNum_ = findWidget<eng::ui::DigitAtlasText>("HPNum", heroPanel_);
    attackNum_ = findWidget<eng::ui::DigitAtlasText>("attackNum", heroPanel_);
}

// Places the skeleton of the hero in use next to the list. Called from init() only; later
// refreshes redraw the name plate, sockets and figures but leave the skeleton alone.
void BankLayer::showHero() {
    const int hero = player().getUseHeroId();
    if (eng::AnimatedSkeleton* skeleton = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(hero)) {
        // Shared with the other screens that show heroes: take it from where it stood last.
        if (skeleton->getParent()) skeleton->removeFromParentAndCleanup(false);
        // Visibility, animation, position and scale are all set again, since another screen may
        // have left the shared skeleton with different ones.
        skeleton->setVisible(true);
        skeleton->startAnimation(0, "Wait", true);
        skeleton->setPosition(HERO_X, HERO_Y);
        skeleton->setScale(HERO_SCALE);
        root_->addChild(skeleton, HERO_Z_ORDER);
    }
}

// Brings the whole screen in line with the stored data: clears the rows used last time, collects
// the owned items again, fills a row for each and redraws the hero side. Every tap that passes
// pressFeedback() ends here, whether or not it changed anything.
void BankLayer::updateScrollView() {
    for (int i = 0; i < rowsShown_ && i < getRowCount(); ++i) {
        // fillRow() adds two children under the same tag, the picture and the name plate, and each
        // removal takes one. The loop runs until none is left; otherwise old plates would pile up
        // under the new ones.
        if (rows_[i].nameImage) {
            while (rows_[i].nameImage->getChildByTag(ICON_TAG)) rows_[i].nameImage->removeChildByTag(ICON_TAG, true);
        }
        rows_[i].cell->setVisible(false);
    }

    // Rebuilding this list changes what the button indices mean, so the rows have to be refilled
    // in the same pass. An item whose last piece was just spent drops out, and those after it move
    // up by one.
    shown_.clear();
    for (int id = 0; id < itemCount_; ++id) {
        _ItemInfo* item = items().getInfoById(id);
        if (item && isListed(*item) && items().getItemCount(id) > 0) shown_.push_back(item);
    }

    // The achievement data gets the number of owned heroes at each refresh, so a hero just
    // summoned is counted without summon() having to report it. A count of zero is not passed on.
    if (const int owned = heroes().getOwnedCount(); owned > 0) {
        CSingleton<CAchievementInfo>::getInstance()->setOwnedHeroes(owned);
    }

    rowsShown_ = 0;
    if (list_ && template_) {
        const eng::Size rowSize = template_->getContentSize();
        // Unlike the row count, the height follows the items now owned: 3 items with rows of
        // height 100 give 300, so there is no empty space to scroll through.
        list_->setInnerContainerSize(eng::Size(rowSize.width, rowSize.height * static_cast<float>(shown_.size())));
        for (std::size_t i = 0; i < shown_.size() && i < rows_.size(); ++i) {
            fillRow(rows_[i], static_cast<int>(i), *shown_[i]);
            // Remembers how many rows the next refresh has to clear. It stays 0 if the list or the
            // template is missing.
            ++rowsShown_;
        }
    }
    showHeroPanel();
    showSockets();
}

// Puts one owned item into a row. The row must have been cleared by updateScrollView() first,
// because the pictures are added here without removing earlier ones.
void BankLayer::fillRow(Row& row, int index, _ItemInfo& item) {
    if (row.nameImage) {
        const eng::Size holder = row.nameImage->getContentSize();
        if (CItemIcon* picture = CItemIcon::createWithItemInfo(&item, 0)) {
            picture->setPosition(holder.width / 2, holder.height / 2);
            row.nameImage->addChild(picture, 1, ICON_TAG);
        }
        if (CItemIcon* plate = CItemIcon::createWithItemInfo(&item, 1)) {
            if (row.words) plate->setPosition(row.words->getPosition());
            row.nameImage->addChild(plate, 1, ICON_TAG);
        }
    }
    if (row.describe) row.describe->setString(item.description);
    if (row.count) row.count->setString(std::to_string(items().getItemCount(item.id)));
    if (row.button) {
        // The index into shown_, not the item id; itemClickButtonBack() uses it to find the item.
        row.button->setUserData(asUserData(index));
        row.button->setScale(1.0f);
        // Keepsakes and badges can only be looked at. Set both ways on each fill, since the same
        // row may have held a usable item before.
        row.button->setVisible(item.category != KEEPSAKE && item.category != BADGE);
    }
    // Placed again on each fill, after updateScrollView() has set the container's height for the
    // present number of rows.
    placeListRow(list_, row.cell, index, template_->getContentSize().height);
    row.cell->setVisible(true);
}

void BankLayer::showHeroPanel() {
    const int hero = player().getUseHeroId();
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (heroPanel_) {
        // The old plate goes first, even if the hero's record is missing, so the panel then shows
        // no name rather than the wrong one.
        heroPanel_->removeChildByTag(ICON_TAG, true);
        CHeroIcon* plate = info ? CHeroIcon::createWithHeroInfo(info, 1) : nullptr;
        if (plate) {
            if (heroName_) plate->setPosition(heroName_->getPosition());
            heroPanel_->addChild(plate, 0, ICON_TAG);
        }
    }
}

void BankLayer::showSockets() {
    const int hero = player().getUseHeroId();
    for (int s = 0; s < SOCKETS; ++s) {
        eng::ui::Button* button = socketButtons_[s];
        // Every socket is first put back to its empty look, with no icon and the mark shown, and
        // only then filled. This is what makes a gem disappear after removal, as an empty socket
        // leaves the loop body early.
        if (button) button->removeChildByTag(ICON_TAG, true);
        if (socketMarks_[s]) socketMarks_[s]->setVisible(true);
        // Ids of 0 or below count as an empty socket, and so does an id the item table doesn't
        // know.
        const int gemId = heroes().getGemId(hero, s);
        _ItemInfo* gem = gemId > 0 ? items().getInfoById(gemId) : nullptr;
        if (!gem) continue;
        if (socketMarks_[s]) socketMarks_[s]->setVisible(false);
        if (button) {
            if (CItemIcon* icon = CItemIcon::createWithItemInfo(gem, 2)) {
                // The icon lies on the socket button and must not take the touch, as a tap on the
                // button is what removes the gem.
                icon->setTouchEnabled(false);
                icon->setAnchorPoint(eng::Vec2(0, 0));
                icon->setScale(SOCKET_ICON_SCALE);
                button->addChild(icon, SOCKET_ICON_Z_ORDER, ICON_TAG);
            }
        }
    }
    // A socketed gem of the kind adds its bonus; of two, the later socket's counts.
    if (hpNum_)
        hpNum_->setString(
            std::to_string(CHeroInfo::shownStat(heroes().getHP(hero), heroes().getGemBonus(hero, HP_GEM))));
    if (attackNum_) {
        attackNum_->setString(
            std::to_string(CHeroInfo::shownStat(heroes().getAtk(hero), heroes().getGemBonus(hero, ATTACK_GEM))));
    }
}

// ---- handlers ----

void BankLayer::clickButtonBack(eng::Ref*, WidgetTouch) {
    if (!beginClosing()) return;
    music().playEngine(CLOSE_SOUND);
    closeWithAnimation(CLOSE_DELAY);
}

void BankLayer::itemClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    if (!pressFeedback(sender, type)) return;
    music().playEngine(BUTTON_SOUND);
    // The item spent, what it gives and the achievement counts it moves: one commit.
    eng::SettingsStore::Transaction use;
    // Looked up in shown_ as it was when the rows were filled. The list is not rebuilt until after
    // the switch, so the index still matches the item the player saw.
    const int index = indexOf(sender);
    if (index >= 0 && index < static_cast<int>(shown_.size())) {
        const _ItemInfo& item = *shown_[index];
        switch (item.category) {
            case HERO_CARD:
                summon(item);
                break;
            case GEM:
                socket(item);
                break;
            case CHEST:
                openChest(item);
                break;
            // Categories without a use change nothing; the refresh below still runs.
            default:
                break;
        }
    }
    // Runs while the transaction is still open, so the hero count it passes to the achievement
    // data falls into the same commit as the item spent.
    updateScrollView();
}

void BankLayer::itemGemButtonBack(eng::Ref* sender, WidgetTouch type) {
    if (!pressFeedback(sender, type)) return;
    music().playEngine(BUTTON_SOUND);
    const int s = indexOf(sender);
    // Sockets belong to the hero in use, so the hero is asked for at the moment of the tap. The
    // refresh that follows clears the icon and recomputes the HP and attack figures.
    if (s >= 0 && s < SOCKETS) heroes().removeGem(player().getUseHeroId(), s);
    updateScrollView();
}

// Turns a hero card into an active hero; the card's link is the hero id. Both refusals, an unknown
// hero and one already active, return before the card is taken, so a card is spent only when it
// gives a hero.
void BankLayer::summon(const _ItemInfo& card) {
    const int hero = card.link;
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (!info) {
        eng::log("BankLayer", "Info/ItemInfo.csv: hero card %d names hero %d, which Info/HeroInfo.csv lacks", card.id,
                 hero);
        return;
    }
    if (heroes().getActive(hero)) {
        PromptBox::show(this, "该英雄已激活");
        return;
    }
    items().addItemCount(card.id, -1);
    heroes().setActive(hero, true);
    advanceGuideStep(STEP_SUMMON, STEP_SUMMONED);
    PromptBox::show(this, "成功召唤" + info->name + "，可在英雄祭坛查看");
}

void BankLayer::socket(const _ItemInfo& gem) {
    advanceGuideStep(STEP_SOCKET, STEP_SOCKETED);
    // Grade 3 needs level 7, so a hero at level 6 gets the prompt and one at level 7 passes. A
    // grade above 6 ends here without a prompt.
    const int needed = heroLevelForGem(gem.grade);
    if (needed < 0) return;
    const int hero = player().getUseHeroId();
    if (heroes().getLevel(hero) < needed) {
        PromptBox::show(this, "英雄等级不足");
        return;
    }
    // No socket number is passed; which socket the gem goes into is left to setGems().
    heroes().setGems(hero, gem.id);
}

// Takes one chest and makes as many independent draws as its drop list says, so the same entry can
// come up more than once. Each draw that pays shows its own prompt.
void BankLayer::openChest(const _ItemInfo& chest) {
    const _DropList* drops = DropListInfo::getInstance()->getDropListInfoById(chest.link);
    if (!drops) {
        // Kept unopened: a chest whose drop list is missing must not be lost.
        eng::log("BankLayer", "Info/ItemInfo.csv: chest %d names drop list %d, which Info/DropListInfo.csv lacks",
                 chest.id, chest.link);
        return;
    }
    // Taken once, before the draws and whatever they bring. A draw that finds no entry or names an
    // unknown item is skipped, and the others still pay.
    items().addItemCount(chest.id, -1);
    char text[160];
    for (int roll = 0; roll < drops->draws; ++roll) {
        const int entry = entryForRoll(*drops, rollPercent());
        if (entry < 0) continue;
        // An entry holds the item id, the upper bound of its roll range and the count paid, in
        // that order; each needs all three numbers. The id is read only for entries 1 to 11, as
        // coins and diamonds are known by their place in the list.
        const std::vector<int>& pays = drops->entries[entry];
        const int count = pays[2];
        std::string reward;
        if (entry == COIN_ENTRY) {
            player().addMoney(count);
            reward = "金币";
        } else if (entry == DIAMOND_ENTRY) {
            player().addGold(count);
            reward = "钻石";
        } else if (const _ItemInfo* item = items().getInfoById(pays[0])) {
            items().addItemCount(item->id, count);
            reward = item->name;
        } else {
            eng::log("BankLayer", "Info/DropListInfo.csv: list %d pays item %d, which Info/ItemInfo.csv lacks",
                     drops->id, pays[0]);
            continue;
        }
        // snprintf cuts a reward name too long for the buffer instead of writing past its end.
        std::snprintf(text, sizeof text, "恭喜你获得%d个%s", count, reward.c_str());
        PromptBox::show(this, text);
    }
}

void BankLayer::_RemoveFromParent(float dt) {
    eng::Node* parent = getParent();
    if (parent) {
        // Both tutorials that pass through the bank, summoning and socketing, move on as it
        // closes. They are given the parent because this screen is about to go, and it has to be
        // read before the base class call.
        advanceGuideStep(STEP_SUMMONED, STEP_LEAVE, parent);
        advanceGuideStep(STEP_SOCKETED, STEP_LEAVE_GEMS, parent);
    }
    setPopupOpen(false);
    // These lists hold plain pointers to item records and row widgets. Emptying them, with
    // rowsShown_ back at 0, leaves no pointer to a row once the widgets go.
    listable_.clear();
    shown_.clear();
    rows_.clear();
    rowsShown_ = 0;
    CScreenLayer::_RemoveFromParent(dt);
}

// Hidden rows count too: there is one row per listable item, so a valid index may give a row that
// shows nothing at present.
eng::ui::Widget* BankLayer::getRow(int i) const {
    return i >= 0 && i < getRowCount() ? rows_[i].cell : nullptr;
}

eng::ui::Button* BankLayer::getRowButton(int i) const {
    return i >= 0 && i < getRowCount() ? rows_[i].button : nullptr;
}
