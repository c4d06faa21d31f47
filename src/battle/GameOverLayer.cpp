/*
 * Ends a run in three forms, win, loss and endless, each with its own layout, sound and buttons.
 * showLayer binds every button with a tag, clickButtonBack reads the tag of the pressed one, and
 * leave uses it to settle coins, progress and flags before it schedules the removal. beginClosing
 * stands in front of leave both on a press and when the layout fails to load, so a result is
 * settled once. A revive the player can't afford turns off before leave and opens the shop over
 * the hidden screen, with nothing paid or saved here.
 */
#include "src/battle/GameOverLayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "src/app/CSingleton.h"
#include "src/app/CTools.h"
#include "src/app/Navigation.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/FixedIds.h"
#include "src/economy/ShopLayer.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CItemIcon.h"

namespace {

constexpr int WIN_SOUND = 9, LOSS_SOUND = 7;
constexpr int RESULT_GUIDE_STEP = 35;
constexpr float CLOSE_DELAY = 0.3f, REVIVE_DELAY = 0.1f;

const char* layoutOf(int type) {
    switch (type) {
        case GameOverLayer::WIN:
            return "UI/ui_jiesuan1.json";
        case GameOverLayer::LOSS:
            return "UI/ui_jiesuan2.json";
        default:
            return "UI/ui_jiesuan3.json";
    }
}

}   // namespace

void GameOverLayer::showLayer(int type) {
    // Any number outside 0 to 2 becomes the endless form, so 7 is handled as 2 and the layout, the
    // fallback exit and the switch below all agree on one type.
    if (type < WIN || type > ENDLESS_END) type = ENDLESS_END;
    eng::trace::event("event", "result " + std::to_string(type));
    if (!loadLayout(layoutOf(type), 2, 2)) {
        // Without its buttons the screen could never be left: it leaves by itself,
        // as its first button would (the run's result is kept, a loss goes home).
        if (beginClosing()) leave(type == WIN ? CONTINUE : type == LOSS ? BACK : ENDLESS_CONTINUE);
        return;
    }

    switch (type) {
        case WIN:
            music().playEngine(WIN_SOUND);
            playScreenAnimation("Animation0");
            bindTouchEnded(findWidget("Info/Button"), CONTINUE, &GameOverLayer::clickButtonBack);
            showNumbers();
            showDrops();
            // The hint shows only when the guide stands exactly at this step; leave finishes the
            // same step on CONTINUE.
            if (guideStep() == RESULT_GUIDE_STEP) showGuideStep(RESULT_GUIDE_STEP);
            break;
        case LOSS:
            music().playEngine(LOSS_SOUND);
            bindTouchEnded(findWidget("no"), BACK, &GameOverLayer::clickButtonBack);
            bindTouchEnded(findWidget("yes"), REVIVE, &GameOverLayer::clickButtonBack);
            break;
        default:
            music().playEngine(WIN_SOUND);
            playScreenAnimation("Animation0");
            bindTouchEnded(findWidget("Info/Button"), ENDLESS_CONTINUE, &GameOverLayer::clickButtonBack);
            showNumbers();
            break;
    }
}

void GameOverLayer::showNumbers() {
    const CTools& tools = *CSingleton<CTools>::getInstance();
    const std::pair<const char*, int> numbers[] = {
        {"Info/juliNum", player().getDistance()},   {"Info/jishaNum", player().getKillEnemy()},
        {"Info/pohuaiNum", player().getObstacle()}, {"Info/jinbiNum", player().getIncreaseMoney()},
        {"Info/jingyanNum", player().getJingYan()},
    };
    for (const auto& [path, value] : numbers) {
        if (auto* label = findWidget<eng::ui::DigitAtlasText>(path)) label->setString(tools.intToChar(value, false));
    }
}

void GameOverLayer::showDrops() {
    // Only pointers are copied: the records stay the player's and nothing here deletes them.
    drops_ = player().getItemIDorNum();
    dropList_ = findWidget<eng::ui::ScrollView>("Info/ScrollView");
    cellTemplate_ = findWidget<eng::ui::ImageView>("Info/prop");
    // The button was bound before this call, so a win without its drop row can still be left.
    if (!dropList_ || !cellTemplate_) {
        eng::log("GameOverLayer", "%s: no \"Info/ScrollView\" or \"Info/prop\"", layoutOf(WIN));
        return;
    }
    dropList_->setTouchEnabled(true);
    dropList_->setBounceEnabled(true);

    const eng::Size cell = cellTemplate_->getContentSize();
    // Five units of gap follow each cell. With a width of 80 the step is 85, the cells start at 0,
    // 85 and 170, and three drops need an inner width of 255.
    const float step = cell.width + 5;
    dropList_->setInnerContainerSize(eng::Size(step * float(drops_.size()), cell.height));
    // Read back from the list instead of reusing cell.height, so the centring below follows the
    // height the list really has. With 120 inside and a cell of 100, y is 60 - 50 = 10.
    const float innerHeight = dropList_->getInnerContainerSize().height;
    const CItemInfo& items = *CSingleton<CItemInfo>::getInstance();
    for (size_t i = 0; i < drops_.size(); ++i) {
        const _DropItem* drop = drops_[i];
        eng::ui::Widget* clone = cellTemplate_->clone();
        clone->setVisible(true);
        if (CItemIcon* icon = CItemIcon::createWithItemInfo(items.getInfoById(drop->itemId), 0)) {
            icon->setPosition(eng::Vec2(cell.width / 2, cell.height / 2));
            clone->addChild(icon);
        }
        // Looked up in the clone, not the template, so each cell gets its own count. After the
        // loop the field holds the last cell's result.
        countLabel_ = clone->getChildByName<eng::ui::DigitAtlasText>("number");
        if (countLabel_) {
            countLabel_->setString(std::to_string(drop->count));
            // The icon was added later than the label, so the label needs a higher order to stay
            // drawn on top of it.
            countLabel_->setLocalZOrder(10);
        }
        // The position below is that of the lower left corner, which holds only with this anchor.
        clone->setAnchorPoint(eng::Vec2(0, 0));
        clone->setPosition(eng::Vec2(step * float(i), innerHeight * 0.5f - clone->getContentSize().height * 0.5f));
        dropList_->addChild(clone);
        cells_.push_back(clone);
    }
}

void GameOverLayer::clickButtonBack(eng::Ref* sender, WidgetTouch) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    // Every button leaves this screen (the shop's revive takes it away too), so
    // the first press is the only one that acts.
    if (!button || !beginClosing()) return;
    const int tag = button->getTag();
    playScreenAnimation("Animation1");
    // Stopping comes first, otherwise it would cut off the button's own sound as well.
    music().stopAllEngine();
    music().playEngine(BUTTON_SOUND);
    // Exactly 3 is enough to go on to leave; 2 opens the shop.
    if (tag == REVIVE && player().getGold() < REVIVE_COST) {
        openReviveShop();
        return;
    }
    leave(tag);
}

void GameOverLayer::leave(int tag) {
    // The run's coins and the stage it opens are one commit at the press.
    eng::SettingsStore::Transaction result;
    // A revive carries on with the same run, so its coins wait for the ending that follows.
    if (tag != REVIVE) player().addMoney(player().getIncreaseMoney());
    switch (tag) {
        case CONTINUE: {
            finishGuideStep(RESULT_GUIDE_STEP, RESULT_GUIDE_STEP + 1);
            // Only a win on the frontier level moves it: with the frontier at 4, winning 4 makes
            // it 5, while replaying 2 changes nothing. The stage frontier below works the same way
            // but is kept separately.
            if (player().getWinGameLevelID() == player().getTouchGameLevelID()) {
                player().setWinGameLevelID(player().getWinGameLevelID() + 1);
            }
            CStageInfo& stages = *CSingleton<CStageInfo>::getInstance();
            // The frontier stays on a stage of the table: after the last one it stays there.
            const int next = stages.getCurrnetStage() + 1;
            if (stages.getClickStage() == stages.getCurrnetStage() && stages.getStageInfoById(next)) {
                stages.setCurrnetStage(next);
            }
            removeAfter(CLOSE_DELAY);
            player().setWinGameType(true);
            break;
        }
        case BACK:
            removeAfter(CLOSE_DELAY);
            player().setWinGameType(true);
            break;
        case REVIVE:
            // The balance is not checked here; clickButtonBack has done it, and any new caller
            // must do the same first.
            player().addGold(-REVIVE_COST);
            player().setFuHuoOn(true);
            player().setWinGameType(false);
            // Has its own callback because _RemoveFromParent would open the hub, while here the
            // run goes on.
            scheduleOnce(&GameOverLayer::_RemoveFromParentByBattle, REVIVE_DELAY);
            break;
        default:
            removeAfter(CLOSE_DELAY);
            break;
    }
}

void GameOverLayer::openReviveShop() {
    // The loss screen waits hidden under the shop; buying the diamonds there revives.
    if (root_) root_->setVisible(false);
    player().setGamingShopType(true);
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return;
    shop->showLayer(ShopLayer::DIAMOND_TAB);
    (getParent() ? getParent() : this)->addChild(shop, ShopLayer::REVIVE_Z_ORDER);
}

void GameOverLayer::_RemoveFromParent(float) {
    setPopupOpen(false);
    Navigation::openHub();
    // Stays last, since removal can destroy this object and no member may be touched afterwards.
    removeFromParentAndCleanup(true);
}

void GameOverLayer::_RemoveFromParentByBattle(float) {
    setPopupOpen(false);
    removeFromParentAndCleanup(true);
}
