/*
 * Runs the screen before a battle: item rows are chosen, bought or filled by the blessing, an
 * assist hero is picked, and the run starts. A row press goes through itemClickButtonBack, which
 * stores the row in touchedRow_, calls the matching handler and ends in updateScrollView, where
 * the row's state and the free-slot count are settled. slotTaken_ and slotSkill_ cover both picked
 * items and blessing skills, while handPicked_ marks just the picked items. Departure is a chain
 * of timers, clickButtonBack, gotoBattle, playAnimation and gotoBattle1, during which leaving_
 * blocks the buttons.
 */
#include "src/hub/BattleReadyLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/ClampedInt.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/app/Navigation.h"
#include "src/app/PercentRoll.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CSkillInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/FixedIds.h"
#include "src/data/GemListInfo.h"
#include "src/data/HeroSkeleton.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CHeroIcon.h"
#include "src/widgets/CItemIcon.h"

namespace {

using eng::ui::Widget;

constexpr int DEPARTURE_SOUND = 0, CHOOSE_SOUND = 17;
constexpr float CLOSE_DELAY = 0.5f, STEP_DELAY = 0.1f;
// Items and skills are both laid out in groups of four per slot: slot 0 has items 15 to 18, slot 3
// has items 27 to 30. slotOfItem, blessingSkill and the row setup all rely on this layout.
constexpr int FIRST_SKILL_ITEM = 15, TIERS_PER_SLOT = 4, ITEM_SKILLS = 16;
constexpr int BATTLE_ITEM_CATEGORY = 1;
constexpr int HIT_POINT_GEM = 4;   // gem type that adds to the hit points
constexpr float ROW_PRESSED_SCALE = 1.05f;
constexpr int LAST_STAND = 2, REBIRTH = 3;   // the two slots that share one place
constexpr float CHOSEN_ICON_X = 700, CHOSEN_ICON_STEP = 45, CHOSEN_ICON_Y = 378, CHOSEN_ICON_SCALE = 0.5f;
constexpr float HERO_X = 800, HERO_Y = 180, HERO_SCALE = 0.7f;
constexpr int HERO_Z_ORDER = 3;
constexpr const char* DEPARTURE_SKELETON = "Image/chuzhengdonghua/skeleton.json";
constexpr const char* DEPARTURE_ATLAS = "Image/chuzhengdonghua/chuzhengdonghua.atlas";
// The black cover must lie above the screen's content but below the departure animation, or it
// would hide the animation too.
constexpr int BLACK_Z_ORDER = 1000, DEPARTURE_Z_ORDER = 2000;

// Tutorial steps.
constexpr int STEP_BLESSING = 6, STEP_DEPART = 7, STEP_ASSIST = 20, STEP_CHOOSE_ASSIST = 21, STEP_DEPART_ASSIST = 22,
              STEP_DEPART_BOSS = 28;
constexpr int BLESSING_STEP_SKILL = 1;   // the blessing at the tutorial step always gives it

// Accepts null, so a widget absent from the layout is skipped and its callers need no check of
// their own.
void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

void setText(eng::ui::Text* text, int value) {
    if (text) text->setString(std::to_string(value));
}

}   // namespace

BattleReadyLayer::BattleReadyLayer() {
    for (int skill = 0; skill < ITEM_SKILLS; ++skill) skills().setUseSkill(skill, false);
}

int BattleReadyLayer::slotOfItem(int itemId) {
    // Expects an id from 15 to 30, as the result indexes the slot arrays. Item 24 gives (24 - 15)
    // / 4 = 2, the last stand slot.
    return (itemId - FIRST_SKILL_ITEM) / TIERS_PER_SLOT;
}

int BattleReadyLayer::blessingSkill(int slot, int roll) {
    const int tier = roll >= 1 && roll <= 80 ? 1 : roll >= 81 && roll <= 94 ? 2 : 3;
    // Slot 2 with a roll of 85 is tier 2 and gives skill 2 * 4 + 2 = 10. The tier is never 0, so
    // the first skill number of each group is not given.
    return slot * TIERS_PER_SLOT + tier;
}

int BattleReadyLayer::blessingSlot(double u, const std::array<int, SLOTS>& taken) {
    // Computed before the loop because one taken slot of the pair rules out both of them.
    const bool sharedPlaceTaken = taken[LAST_STAND] || taken[REBIRTH];
    int eligible[SLOTS];
    int count = 0;
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (taken[slot]) continue;
        if ((slot == LAST_STAND || slot == REBIRTH) && sharedPlaceTaken) continue;
        eligible[count++] = slot;
    }
    if (count == 0) return -1;
    // The draw picks a position in the packed list, not a slot number. With slot 2 taken, the list
    // is {0, 1}, and u = 0.6 gives floor(1.2) = 1, hence slot 1. u must stay below 1, or the index
    // would pass the last filled entry.
    return eligible[static_cast<int>(std::floor(u * count))];
}

bool BattleReadyLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_chuzheng.json", ROOT_Z_ORDER, ROOT_TAG)) return false;
    playScreenAnimation("Animation0");
    bindTouchEnded(findWidget("close"), CLOSE_BUTTON, &BattleReadyLayer::clickButtonBack);

    touchedRow_ = -1;
    handPicked_.fill(0);
    // Three places for four slots, because last stand and rebirth share one.
    freeSlots_ = 3;
    blessingUsed_ = false;
    slotTaken_.fill(0);
    slotSkill_.fill(0);

    scroll_ = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    Widget* rowTemplate = scroll_ ? scroll_->getChildByName("hero_1") : nullptr;
    if (!rowTemplate) {
        eng::log("BattleReadyLayer", "UI/ui_chuzheng.json: no \"Info/ScrollView/hero_1\"");
        return false;
    }
    scroll_->setTouchEnabled(true);
    scroll_->setBounceEnabled(true);

    rowItems_.assign(1, nullptr);
    battleItems_.clear();
    // Table order must be kept: useBlessing and showChosenIcons use a skill number as the index
    // into this list.
    for (_ItemInfo* item : items().getItemInfo()) {
        if (item->category == BATTLE_ITEM_CATEGORY) battleItems_.push_back(item);
    }
    for (int slot = 0; slot < SLOTS; ++slot) {
        const int base = FIRST_SKILL_ITEM + slot * TIERS_PER_SLOT;
        int shown = base;
        // Searches from the top tier down, so the row shows the best tier the player owns. For
        // slot 1, owning items 20 and 22 shows item 22; owning none of 20 to 22 leaves the base
        // item, 19.
        for (int tier = TIERS_PER_SLOT - 1; tier >= 1; --tier) {
            if (items().getItemCount(base + tier) >= 1) {
                shown = base + tier;
                break;
            }
        }
        _ItemInfo* info = items().getInfoById(shown);
        if (!info) eng::log("BattleReadyLayer", "Info/ItemInfo.csv: no item %d; its row is left out", shown);
        // A missing record is pushed as null all the same. Row r must stay matched to slot r - 1,
        // and leaving an entry out would shift the rows after it.
        rowItems_.push_back(info);
    }

    const eng::Size row = rowTemplate->getContentSize();
    scroll_->setInnerContainerSize(eng::Size(row.width, ROWS * row.height));
    const eng::Size inner = scroll_->getInnerContainerSize();
    // Keeps the template alive once its parent lets go of it, as it is still cloned for every row.
    // The matching release follows the loop.
    rowTemplate->retain();
    rowTemplate->removeFromParentAndCleanup(true);
    for (int r = 0; r < ROWS; ++r) {
        rows_[r] = rowTemplate->clone();
        setUpRow(r);
        // Rows are placed from the top down: with rows 100 high in an inner height of 500, row 0
        // sits at y = 400 and row 4 at y = 0.
        rows_[r]->setPosition((inner.width - row.width) / 2, inner.height - (r + 1) * row.height);
        scroll_->addChild(rows_[r]);
    }
    rowTemplate->release();

    // Must precede setUpHero, which looks up its widgets under stagePanel_ and adds the name plate
    // to it.
    setUpStagePanel();
    setUpHero();

    const int step = guideStep();
    // Comes after the rows and battleItems_ are filled, since restoring the blessing draws its
    // icon from them.
    if (step == STEP_DEPART) restoreTutorialBlessing();
    for (int shown :
         {STEP_BLESSING, STEP_DEPART, STEP_ASSIST, STEP_CHOOSE_ASSIST, STEP_DEPART_ASSIST, STEP_DEPART_BOSS})
        if (step == shown) showGuideStep(step);

    findAssistCandidates();
    const int hero = player().getUseHeroId();
    // A hero without an assist gets the first candidate as one. The helpHeroUpdate call below
    // rebuilds the list from the stored choice, so that hero also leads it.
    if (heroes().getHelpHeroId(hero) == -1 && !candidates_.empty()) heroes().setHelpHeroId(hero, candidates_[0]->id);

    assistPlaces_[0] = findWidget("yuanzhu/Panel");
    for (int p = 1; p < SLOTS; ++p) assistPlaces_[p] = findWidget("yuanzhu/Image_59/hero_" + std::to_string(p));
    assistHolder_ = findWidget("yuanzhu/icon");
    assistChoice_ = findWidget("yuanzhu/Image_59");
    // The place number is bound as the tag, and helpHeroButtonBack reads it back as an index into
    // candidates_. Place 0 opens and closes the panel; places 1 to 3 choose a hero.
    for (int p = 0; p < SLOTS; ++p) bindTouchEnded(assistPlaces_[p], p, &BattleReadyLayer::helpHeroButtonBack);
    assistOpen_ = false;
    show(assistChoice_, false);
    helpHeroUpdate();
    return true;
}

void BattleReadyLayer::setUpRow(int r) {
    Widget* row = rows_[r];
    _ItemInfo* item = rowItems_[r];
    // Row 0 has no item by design, as it is the blessing. For the other rows null means the table
    // lacks the item, so the row is hidden and its button gets no handler.
    if (r > 0 && !item) {
        row->setVisible(false);
        return;
    }
    Widget* propIcon = findWidget("propIcon", row);
    if (propIcon) propIcon->setLocalZOrder(100);

    Widget* name = findWidget("name", row);
    rowNames_[r] = findWidget<eng::ui::Text>("words", name);
    if (item && name) {
        // The text widget is hidden but not removed, because its position still places the name
        // plate added below.
        show(rowNames_[r], false);
        if (CItemIcon* icon = CItemIcon::createWithItemInfo(item, 0)) {
            icon->setPosition(0, 0);
            name->addChild(icon);
        }
        if (CItemIcon* plate = CItemIcon::createWithItemInfo(item, 1)) {
            if (rowNames_[r]) plate->setPosition(rowNames_[r]->getPosition());
            name->addChild(plate);
        }
    }

    if (auto* introduce = findWidget<eng::ui::Text>("introduce", row)) {
        introduce->setIgnoreAnchorPointForPosition(false);
        introduce->setTextAreaSize(eng::Size(201, 60));
        introduce->setString(item ? item->description : "随机使用一种技能道具");
    }

    counters_[r] = findWidget("counter", row);
    priceCounters_[r] = findWidget("counter_1", row);
    countTexts_[r] = findWidget<eng::ui::Text>("counterNum", row);
    if (item) {
        setText(countTexts_[r], items().getItemCount(item->id));
    } else if (countTexts_[r]) {
        countTexts_[r]->setString(std::to_string(BLESSING_PRICE));
    }

    Widget* button = findWidget("Button", row);
    buyLabels_[r] = findWidget("words_goumai", button);
    useLabels_[r] = findWidget("words_shiyong", button);
    cancelLabels_[r] = findWidget("words_quxiao", button);

    if (!item) {
        show(propIcon, true);
        show(buyLabels_[r], true);
        show(useLabels_[r], false);
        show(cancelLabels_[r], false);
    } else {
        show(propIcon, false);
        // The count alone decides the starting look: none owned shows the price and the buy label,
        // otherwise the stock and the use label. rowStates_ must agree with the look, since
        // updateScrollView branches on it.
        const int count = items().getItemCount(item->id);
        if (count < 1) {
            rowStates_[r] = MUST_BUY;
            item->count = 0;   // a broken negative count shows, and buys, from nothing
            show(buyLabels_[r], true);
            show(useLabels_[r], false);
            show(cancelLabels_[r], false);
            show(counters_[r], false);
            show(priceCounters_[r], true);
            setText(countTexts_[r], item->price);
        } else {
            rowStates_[r] = OWNED;
            showOwnedLook(r, count);
        }
    }

    if (button) {
        // The tag is how itemClickButtonBack learns which row was pressed, as all rows share that
        // one handler.
        button->setTag(r);
        button->setTouchEnabled(true);
        button->setTouchHandler([this](eng::Ref* sender, WidgetTouch type) { itemClickButtonBack(sender, type); });
    }
}

void BattleReadyLayer::showOwnedLook(int r, int count) {
    show(useLabels_[r], true);
    show(buyLabels_[r], false);
    show(cancelLabels_[r], false);
    show(counters_[r], true);
    show(priceCounters_[r], false);
    setText(countTexts_[r], count);
}

// Works out the hit points to display: the hero's own figure, raised by a hit-point gem if one is
// set. Empty gem places, unknown items and gems of other types are passed over.
int BattleReadyLayer::hitPointFigure() const {
    const int hero = player().getUseHeroId();
    const int hp = CHeroInfo::shownStat(heroes().getHP(hero));
    int figure = hp;
    for (int gemItem : heroes().getGems(hero)) {
        if (gemItem < 1) continue;
        _ItemInfo* item = items().getInfoById(gemItem);
        if (!item || item->gemType != HIT_POINT_GEM) continue;
        if (_GemInfo* gem = GemListInfo::getInstance()->getGemInfoById(item->link)) {
            // Gem types count from 1 and the bonus array from 0, so type 4 reads index 3. The
            // addition is clamped so that a huge stored value cannot overflow the int.
            figure = eng::clampedAdd(hp, gem->bonus[HIT_POINT_GEM - 1]);
        }
    }
    return figure;
}

void BattleReadyLayer::setUpStagePanel() {
    // Assigned first because getHitPointDigits and the lookups below search under this panel.
    stagePanel_ = findWidget("Info/stage_hero_Info");
    if (auto* cost = findWidget<eng::ui::Text>("xhtlNum", stagePanel_)) cost->setString("10点");
    stageTitle_ = findWidget<eng::ui::Text>("stageIntroduce", stagePanel_);
    bindTouchEnded(findWidget("Button", stagePanel_), DEPARTURE_BUTTON, &BattleReadyLayer::clickButtonBack);
    if (eng::ui::DigitAtlasText* hp = getHitPointDigits()) hp->setString(std::to_string(hitPointFigure()));
    coinDigits_ = findWidget<eng::ui::DigitAtlasText>("jinbiNum", stagePanel_);
    showCoins();
}

void BattleReadyLayer::setUpHero() {
    const int hero = player().getUseHeroId();
    if (eng::AnimatedSkeleton* skeleton = CSingleton<HeroSkeleton>::getInstance()->getHeroSkeletonById(hero)) {
        // The skeleton comes from a shared holder and may still hang in another screen. It has to
        // leave that parent before it can be added here, and it is detached without cleanup
        // because it goes on being used.
        if (skeleton->getParent()) skeleton->removeFromParentAndCleanup(false);
        skeleton->startAnimation(0, "Wait", true);
        skeleton->setPosition(HERO_X, HERO_Y);
        skeleton->setScale(HERO_SCALE);
        root_->addChild(skeleton, HERO_Z_ORDER);
    }
    Widget* name = findWidget("heroName", stagePanel_);
    show(findWidget("words", name), false);
    _HeroInfo* info = heroes().getHeroInfoById(hero);
    if (CHeroIcon* plate = info && name ? CHeroIcon::createWithHeroInfo(info, 1) : nullptr) {
        plate->setPosition(name->getPosition());
        // The plate has the same tag as the chosen-item icons but hangs on the stage panel.
        // showChosenIcons removes by that tag from root_, so it leaves the plate alone.
        stagePanel_->addChild(plate, 0, CHOSEN_ICON_TAG);
    }
    if (auto* level = findWidget<eng::ui::DigitAtlasText>("LVNum", stagePanel_)) {
        level->setString(std::to_string(heroes().getLevel(hero)));
    }
    if (auto* stamina = findWidget<eng::ui::DigitAtlasText>("tiliNum", stagePanel_)) {
        // Room enough for any int: at most 11 characters of number, 4 of fixed text and the
        // terminator.
        char text[24];
        std::snprintf(text, sizeof text, "%d<100", player().getTili());
        stamina->setString(text);
    }
}

void BattleReadyLayer::showLayer(bool stageMode) {
    // Without the title widget there is nothing to fill in, so the call does nothing. It therefore
    // has an effect only after init has found the widget.
    if (!stageTitle_) return;
    if (!stageMode) {
        stageTitle_->setString("无尽关卡");
        return;
    }
    CStageInfo& stages = *CSingleton<CStageInfo>::getInstance();
    _StageInfo* stage = stages.getStageInfoById(stages.getClickStage());
    stageTitle_->setString(stage ? stage->title : "");
}

Widget* BattleReadyLayer::getRowButton(int row) const {
    return findWidget("Button", rows_[row]);
}
Widget* BattleReadyLayer::getDepartureButton() const {
    return findWidget("Button", stagePanel_);
}
eng::ui::DigitAtlasText* BattleReadyLayer::getHitPointDigits() const {
    return findWidget<eng::ui::DigitAtlasText>("HPNum", stagePanel_);
}

void BattleReadyLayer::showCoins() {
    if (coinDigits_) coinDigits_->setString(std::to_string(player().getMoney()));
}

// ---- the assist hero ----

void BattleReadyLayer::findAssistCandidates() {
    // Rebuilds the list with the current assist hero first, then other active heroes of level 1 or
    // more in table order. The hero in use is skipped, and so is the assist, who would otherwise
    // appear twice.
    candidates_.clear();
    const int hero = player().getUseHeroId();
    const int assist = heroes().getHelpHeroId(hero);
    if (assist >= 0) {
        if (_HeroInfo* info = heroes().getHeroInfoById(assist)) candidates_.push_back(info);
    }
    for (_HeroInfo* info : heroes().getHeroInfo()) {
        // The limit also keeps each index in candidates_ valid for assistPlaces_, which
        // helpHeroUpdate depends on.
        if (static_cast<int>(candidates_.size()) == SLOTS) break;   // one place per candidate
        const int id = info->id;
        if (id == hero || id == assist || !heroes().getActive(id) || heroes().getLevel(id) < 1) continue;
        candidates_.push_back(info);
    }
}

void BattleReadyLayer::helpHeroUpdate() {
    // Old icons are removed by tag before the list is rebuilt; otherwise each refresh would stack
    // new icons on top of them.
    for (Widget* place : assistPlaces_) {
        if (place) place->removeChildByTag(ASSIST_ICON_TAG, true);
    }
    if (assistHolder_) assistHolder_->removeChildByTag(ASSIST_ICON_TAG, true);
    findAssistCandidates();
    if (!assistPlaces_[0]) return;
    const eng::Vec2 first = assistPlaces_[0]->getPosition();
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
        // The first candidate's icon hangs on the separate holder, though its position is taken
        // from place 0. The others hang on their own places.
        Widget* place = i == 0 ? assistHolder_ : assistPlaces_[i];
        CHeroIcon* icon = place ? CHeroIcon::createWithHeroInfo(candidates_[i], i == 0 ? 0 : 3) : nullptr;
        if (!icon) continue;
        icon->setAnchorPoint(eng::Vec2(0, 0));
        if (i == 0) {
            icon->setPosition(first.x, first.y - 10);
            place->addChild(icon, 0, ASSIST_ICON_TAG);
        } else {
            icon->setPosition(place->getPositionX() + i * icon->getContentSize().width, first.y - 15);
            place->addChild(icon, -1, ASSIST_ICON_TAG);
        }
    }
}

void BattleReadyLayer::helpHeroButtonBack(eng::Ref* sender, WidgetTouch) {
    if (leaving_) return;
    const int place = static_cast<eng::Node*>(sender)->getTag();
    const int n = static_cast<int>(candidates_.size());
    if (n == 0) {
        PromptBox::show(this, "无可援助英雄", 0);
        return;
    }
    // A place with no candidate behind it must not index the list, so the press just refreshes the
    // icons.
    if (place >= n) {
        helpHeroUpdate();
        return;
    }
    if (place == 0) {
        assistOpen_ = !assistOpen_;
        show(assistChoice_, assistOpen_);
        // The second step change is tried only if the first reports false, so one press does not
        // carry the guide through both steps.
        if (!finishGuideStep(STEP_CHOOSE_ASSIST, STEP_DEPART_ASSIST)) finishGuideStep(STEP_ASSIST, STEP_CHOOSE_ASSIST);
        const int step = guideStep();
        if (step == STEP_CHOOSE_ASSIST || step == STEP_DEPART_ASSIST) showGuideStep(step);
    } else {
        assistOpen_ = false;
        show(assistChoice_, false);
        // The choice is stored per hero in use. The refresh below then moves the chosen one to the
        // front: with A, B and C listed in table order, pressing place 2 gives C, A, B.
        heroes().setHelpHeroId(player().getUseHeroId(), candidates_[place]->id);
    }
    helpHeroUpdate();
}

// ---- the rows ----

void BattleReadyLayer::itemClickButtonBack(eng::Ref* sender, WidgetTouch type) {
    // Handles one row press in two halves: the handler for the row changes marks, coins or stock,
    // then updateScrollView turns the row's state and look. Both halves are needed; chooseItem on
    // its own leaves the row's state unchanged.
    auto* button = static_cast<Widget*>(sender);
    switch (type) {
        case WidgetTouch::BEGAN:
            button->setScale(ROW_PRESSED_SCALE);
            return;
        case WidgetTouch::MOVED:
        case WidgetTouch::CANCELLED:
            button->setScale(1.0f);
            return;
        case WidgetTouch::ENDED:
            break;
    }
    button->setScale(1.0f);
    // Checked after the scale is reset, so a button released while the screen is leaving does not
    // stay enlarged.
    if (leaving_) return;
    touchedRow_ = button->getTag();
    if (touchedRow_ == 0) {
        useBlessing();
    } else if (blessingUsed_) {
        playSound(BUTTON_SOUND);
        PromptBox::show(this, "已使用上古祝福,无法使用技能", 0);
    } else {
        // The stock is read again at each press, since a purchase may have changed it since the
        // row was set up.
        if (items().getItemCount(rowItems_[touchedRow_]->id) > 0) {
            chooseItem(touchedRow_);
        } else {
            buyItem(touchedRow_);
        }
    }
    updateScrollView();
}

void BattleReadyLayer::chooseItem(int r) {
    // Marks the slot on every press, even one that takes the item back. In that case
    // updateScrollView finds the row CHOSEN and clears these marks again.
    playSound(CHOOSE_SOUND);
    _ItemInfo* item = rowItems_[r];
    const int slot = slotOfItem(item->id);
    slotTaken_[slot] = 1;
    handPicked_[slot] = 1;
    slotSkill_[slot] = item->link;
    if (slot == LAST_STAND || slot == REBIRTH) {
        // The other slot of the shared place gives it up.
        const int other = slot == LAST_STAND ? REBIRTH : LAST_STAND;
        const int otherRow = other + 1;
        slotSkill_[other] = 0;
        // Gives back the place the other slot held, because updateScrollView is about to take one
        // for this row. With last stand chosen and 2 places free, pressing rebirth goes to 3 here
        // and back to 2 there.
        if (slotTaken_[other]) ++freeSlots_;
        slotTaken_[other] = 0;
        handPicked_[other] = 0;
        if (_ItemInfo* otherItem = rowItems_[otherRow]) {
            rowStates_[otherRow] = OWNED;
            showOwnedLook(otherRow, items().getItemCount(otherItem->id));
        }
    } else if (slot == 0) {
        if (finishGuideStep(STEP_BLESSING, STEP_DEPART) && guideStep() == STEP_DEPART) showGuideStep(STEP_DEPART);
    }
}

void BattleReadyLayer::buyItem(int r) {
    playSound(BUTTON_SOUND);
    _ItemInfo* item = rowItems_[r];
    if (player().getMoney() < item->price) {
        PromptBox::show(this, "金币不足", 0);
        return;
    }
    eng::SettingsStore::Transaction purchase;   // paid and given in one commit
    player().addMoney(-item->price);
    items().addItemCount(item->id, 1);
    // CHOSEN is a passing state here: the refresh that follows turns it into OWNED. justBought_
    // tells that refresh that no place was ever taken, so none is given back. A bought item thus
    // ends up in stock and needs another press to be chosen.
    rowStates_[r] = CHOSEN;
    justBought_ = true;
}

// Back at the departure's step after a relaunch: the blessing was paid for at
// the step before, but what it gave lived in the closed screen. The run that
// follows is guided from the end of its sprint, so the sprint goes again.
void BattleReadyLayer::restoreTutorialBlessing() {
    blessingUsed_ = true;
    slotSkill_[0] = BLESSING_STEP_SKILL;
    slotTaken_ = {1, 0, 0, 0};
    // Takes the place that the blessing held before the relaunch. No coins are charged, as they
    // were paid then.
    --freeSlots_;
    skills().setUseSkill(BLESSING_STEP_SKILL, true);
    showChosenIcons(true);
}

// Draws a free slot, then a tier within it, and marks the skill for the run at once. Picked items
// differ: their skills are marked at departure, when the item is used up.
void BattleReadyLayer::useBlessing() {
    blessingUsed_ = true;
    if (player().getMoney() < BLESSING_PRICE) {
        playSound(BUTTON_SOUND);
        PromptBox::show(this, "金币不足", 0);
        return;
    }
    playSound(CHOOSE_SOUND);
    if (freeSlots_ <= 0) return;
    const int slot = blessingSlot(rollUnit(), slotTaken_);
    if (slot < 0) return;   // no slot left to fill: nothing taken, nothing spent
    player().addMoney(-BLESSING_PRICE);
    slotTaken_[slot] = 1;
    if (guideStep() == STEP_BLESSING) {
        slotSkill_[0] = BLESSING_STEP_SKILL;
        // The tutorial always gives slot 0, so this overwrites the mark just set for the drawn
        // slot.
        slotTaken_ = {1, 0, 0, 0};
        skills().setUseSkill(BLESSING_STEP_SKILL, true);
        PromptBox::show(this, "恭喜你获得荣耀冲锋", 1);
        if (finishGuideStep(STEP_BLESSING, STEP_DEPART) && guideStep() == STEP_DEPART) showGuideStep(STEP_DEPART);
    } else {
        const int roll = static_cast<int>(std::floor(rollUnit() * 100));
        // A second draw picks the tier. With slot 3 and 0.9 drawn, the roll is 90, tier 2, and the
        // skill is 3 * 4 + 2 = 14.
        const int skill = blessingSkill(slot, roll);
        slotSkill_[slot] = skill;
        // Last stand and rebirth exclude each other, so a skill in one leaves none in the other.
        if (slot == LAST_STAND) slotSkill_[REBIRTH] = 0;
        if (slot == REBIRTH) slotSkill_[LAST_STAND] = 0;
        skills().setUseSkill(skill, true);
        // The bounds check covers an item table with fewer battle items than there are skills; the
        // message then goes without a name.
        const std::string name = skill < static_cast<int>(battleItems_.size()) ? battleItems_[skill]->name : "";
        PromptBox::show(this, "恭喜你获得" + name, 0);
    }
    --freeSlots_;
    showChosenIcons(true);
}

void BattleReadyLayer::showChosenIcons(bool fromSlotSkills) {
    // Up to four icons carry the same tag, hence one removal for each possible icon.
    for (int k = 0; k < SLOTS; ++k) root_->removeChildByTag(CHOSEN_ICON_TAG, true);
    int placed = 0;
    for (int slot = 0; slot < SLOTS; ++slot) {
        _ItemInfo* item = nullptr;
        // A picked item takes precedence and comes from its row. Blessing skills are looked up in
        // battleItems_ only when the caller asks for them, and skill 0 stands for none.
        if (handPicked_[slot]) {
            item = rowItems_[slot + 1];
        } else if (fromSlotSkills && slotTaken_[slot] && slotSkill_[slot] > 0 &&
                   slotSkill_[slot] < static_cast<int>(battleItems_.size())) {
            item = battleItems_[slotSkill_[slot]];
        }
        CItemIcon* icon = item ? CItemIcon::createWithItemInfo(item, 0) : nullptr;
        if (!icon) continue;
        // placed advances only when an icon is really added, so the icons close up without gaps:
        // slots 0 and 2 filled gives x = 700 and 745.
        icon->setPosition(CHOSEN_ICON_X + CHOSEN_ICON_STEP * placed++, CHOSEN_ICON_Y);
        icon->setScale(CHOSEN_ICON_SCALE);
        root_->addChild(icon, 0, CHOSEN_ICON_TAG);
    }
}

void BattleReadyLayer::updateScrollView() {
    // Second half of a row press. An owned row becomes chosen and takes a place; a chosen row
    // becomes owned again and gives it back. A blessing press, or any press after the blessing,
    // just refreshes the coins.
    const int r = touchedRow_;
    if (r >= 1 && !blessingUsed_ && rowItems_[r]) {
        _ItemInfo* item = rowItems_[r];
        const int count = items().getItemCount(item->id);
        if (count > 0) {
            if (rowStates_[r] == OWNED) {
                rowStates_[r] = CHOSEN;
                show(buyLabels_[r], false);
                show(useLabels_[r], false);
                show(cancelLabels_[r], true);
                show(counters_[r], true);
                show(priceCounters_[r], false);
                // Shows what would be left after departure. The stock itself is not touched until
                // then, so taking the item back needs no refund.
                setText(countTexts_[r], count - 1);
                --freeSlots_;
            } else if (rowStates_[r] == CHOSEN) {
                rowStates_[r] = OWNED;
                showOwnedLook(r, count);
                // After a purchase the row passes through here without having held a place.
                // Freeing one would raise freeSlots_ above the real number.
                if (!justBought_) {
                    ++freeSlots_;
                    const int slot = slotOfItem(item->id);
                    handPicked_[slot] = 0;
                    slotTaken_[slot] = 0;
                    slotSkill_[slot] = 0;
                }
            }
        }
        // Reset after every item press, so the exception made for a purchase covers a single
        // refresh.
        justBought_ = false;
        showChosenIcons(false);
    }
    showCoins();
}

void BattleReadyLayer::setSlotMarksForTesting(const std::array<int, SLOTS>& taken, int freeSlots) {
    slotTaken_ = taken;
    freeSlots_ = freeSlots;
}

// ---- closing and departure ----

void BattleReadyLayer::clickButtonBack(eng::Ref* sender, WidgetTouch) {
    // A second press during the delays would charge the items and the stamina again or start
    // another closing.
    if (leaving_) return;
    if (static_cast<eng::Node*>(sender)->getTag() == CLOSE_BUTTON) {
        leaving_ = true;
        playSound(CLOSE_SOUND);
        closeWithAnimation(CLOSE_DELAY);
        return;
    }
    playSound(DEPARTURE_SOUND);
    if (player().getTili() < STAMINA_COST) {
        PromptBox::show(this, "体力不足", 0);
        return;
    }
    // Set only once the stamina check has passed, so a refused departure leaves the buttons
    // working.
    leaving_ = true;
    eng::SettingsStore::Transaction departure;   // the items taken along and the stamina: one commit
    for (int slot = 0; slot < SLOTS; ++slot) {
        // Blessing skills are skipped here: they were marked and paid for when drawn, and they use
        // up no item.
        if (handPicked_[slot] != 1) continue;
        _ItemInfo* item = rowItems_[slot + 1];
        items().addItemCount(item->id, -1);
        skills().setUseSkill(item->link, true);
    }
    player().addTili(-STAMINA_COST);
    setPopupOpen(false);
    scheduleOnce(&BattleReadyLayer::gotoBattle, STEP_DELAY);
}

void BattleReadyLayer::gotoBattle(float) {
    for (int step : {STEP_DEPART, STEP_DEPART_ASSIST, STEP_DEPART_BOSS}) {
        // Stops at the first step that was finished, so a departure moves the guide forward once
        // at most.
        if (finishGuideStep(step, step + 1)) break;
    }
    setPopupOpen(false);
    scheduleOnce(&BattleReadyLayer::playAnimation, STEP_DELAY);
}

void BattleReadyLayer::playAnimation(float) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::ColorLayer::create(eng::Rgba{0, 0, 0, 255}, win.width, win.height), BLACK_Z_ORDER);
    departure_ = eng::AnimatedSkeleton::createWithFile(DEPARTURE_SKELETON, DEPARTURE_ATLAS);
    if (departure_) {
        departure_->setPosition(win.width / 2, win.height / 2);
        // The listener is attached before the animation starts, so that its end cannot be missed.
        departure_->onAnimationEnd([this](eng::TrackAnimation* entry) { playAction_StateEvent(entry); });
        addChild(departure_, DEPARTURE_Z_ORDER, DEPARTURE_TAG);
    }
    // Without the animation the run starts all the same.
    if (!departure_ || !departure_->startAnimation(0, "action1", false)) {
        scheduleOnce(&BattleReadyLayer::gotoBattle1, STEP_DELAY);
    }
}

void BattleReadyLayer::playAction_StateEvent(eng::TrackAnimation* entry) {
    // Scheduled, not called directly: gotoBattle1 removes this layer together with the skeleton
    // whose callback is still running.
    if (entry->getAnimationName() == "action1") scheduleOnce(&BattleReadyLayer::gotoBattle1, STEP_DELAY);
}

void BattleReadyLayer::gotoBattle1(float) {
    rowItems_.clear();
    candidates_.clear();
    removeFromParentAndCleanup(true);   // nothing of this screen is touched after it
    Navigation::startRun();
}

void BattleReadyLayer::_RemoveFromParent(float dt) {
    setPopupOpen(false);
    // These lists hold plain pointers to table records. Clearing them drops the pointers and
    // deletes no record.
    rowItems_.clear();
    candidates_.clear();
    CScreenLayer::_RemoveFromParent(dt);
}
