/*
 * Builds the hub from its layout, turns taps on the header and the map buildings into screens laid
 * over it, and runs what changes with time. The constructor settles saved progress first; init
 * then binds the widgets, offers the login reward, places the map, credits stamina and starts the
 * timers, and the later steps rely on the widgets bound before them. Taps pass through canOpen and
 * open, which share the pop-up flag with the guide pointer and the per-frame check. update
 * refreshes the header on request, drives the tooltip and the story, and brings the guide pointer
 * back once a screen closes.
 */
#include "src/hub/CMainScene.h"

#include <cstdio>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/app/CSingleton.h"
#include "src/app/CTools.h"
#include "src/app/GameClock.h"
#include "src/app/Navigation.h"
#include "src/data/CAchievementInfo.h"
#include "src/data/CHeroInfo.h"
#include "src/data/CItemInfo.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/FixedIds.h"
#include "src/economy/AchievementLayer.h"
#include "src/economy/ChouJiangLayer.h"
#include "src/economy/GemUpgradeLayer.h"
#include "src/economy/ShopLayer.h"
#include "src/guide/GuideRoute.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CSelectStageLayer.h"
#include "src/misc/CSetupLayer.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/progress/HubProgress.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CHeroIcon.h"

// The screens the hub opens: how to make one ready to add (null while that
// screen is not part of the game yet: its building then only clicks), its
// depth and tag, and whether it counts as the one open pop-up.
struct HubScreen {
    // A plain function pointer, so the lambdas in the tables below must stay captureless, and they
    // spell out eng::Node* as return type to match it.
    eng::Node* (*create)();
    int zOrder, tag;
    bool popup;
};

namespace {

using eng::ui::Widget;
using eng::ui::WidgetTouch;

// Sounds.

// Header controls, told apart by tag.
constexpr int TIME_PANEL = 0, SHOP_PANEL = 2, SETTINGS_BUTTON = 3;

// Buildings.
enum BuildingIndex { ALTAR = 0, STAGE_MAP = 1, ACHIEVEMENTS = 2, ENDLESS = 3, LOTTERY = 4, BANK = 5, GEMS = 6 };

constexpr int HUB_MUSIC = 2;
constexpr int LOGIN_Z_ORDER = 100;
// X positions within the player head's layout. The tooltip is never hidden by visibility, only
// moved between these two places.
constexpr float TOOLTIP_SHOWN_X = 150, TOOLTIP_HIDDEN_X = -120;
constexpr float WIN_MAP_DELAY = 0.3f;

// Tutorial steps the hub handles.
constexpr int STEP_START = 0, STEP_STAGE_MAP = 4, STEP_ACHIEVEMENTS = 12, STEP_BANK = 15, STEP_STAGE_MAP_AGAIN = 18,
              STEP_GEMS = 36, STEP_BANK_GEMS = 40, STEP_SHOP = 43, STEP_LOTTERY = 44;

// Starter kit of the very first hub.
constexpr int STARTER_HERO_CARD = 10, STARTER_SPRINT = 15, STARTER_GEM = 36;

// The story animation.
constexpr const char* STORY_SKELETON = "Image/juqingdonghua/skeleton.json";
constexpr const char* STORY_ATLAS = "Image/juqingdonghua/juqingdonghua.atlas";
// The order matters: the cover hides the hub, the story plays above the cover, and the tap catcher
// lies on top of both so that it gets the taps.
constexpr int STORY_COVER_Z_ORDER = 1000, STORY_Z_ORDER = 2000, STORY_CATCHER_Z_ORDER = 2001;

// The login chest.
constexpr const char* CHEST_SKELETON = "MapElement/winbaoxiang/skeleton.json";
constexpr const char* CHEST_ATLAS = "MapElement/winbaoxiang/baoxiangdiaoluo.atlas";

const HubScreen ALTAR_SCREEN{Navigation::newAltar, 0, 0, true};
const HubScreen STAGE_MAP_SCREEN{[]() -> eng::Node* { return CSelectStageLayer::create(); }, 0, 1, false};
const HubScreen ACHIEVEMENT_SCREEN{[]() -> eng::Node* { return AchievementLayer::create(); }, 0, 2, true};
const HubScreen ENDLESS_READY_SCREEN{[]() -> eng::Node* {
                                         BattleReadyLayer* ready = BattleReadyLayer::create();
                                         if (ready) ready->showLayer(false);
                                         return ready;
                                     },
                                     5, 5, true};
const HubScreen LOTTERY_SCREEN{[]() -> eng::Node* { return ChouJiangLayer::create(); }, 0, 4, true};
// Tag 5 is also the endless screen's, as tag 2 is shared by the achievements and the shop. That
// works because these are pop-ups: canOpen admits one at a time and looks at the tag only for a
// screen that is no pop-up.
const HubScreen BANK_SCREEN{Navigation::newBank, 0, 5, true};
const HubScreen GEM_SCREEN{[]() -> eng::Node* { return GemUpgradeLayer::create(); }, 1, 6, true};
const HubScreen SHOP_SCREEN{[]() -> eng::Node* {   // the exchange shop on its first tab
                                ShopLayer* shop = ShopLayer::create();
                                if (shop) shop->showLayer(ShopLayer::DIAMOND_TAB);
                                return shop;
                            },
                            1, 2, true};
const HubScreen SETTINGS_SCREEN{[]() -> eng::Node* {
                                    CSetupLayer* settings = CSetupLayer::create();
                                    if (settings) settings->showLayer(CSetupLayer::MENU_MODE);
                                    return settings;
                                },
                                1, 3, true};

// Looks up a direct child and checks its type. A null parent, a missing name and a wrong type all
// give null, so lookups can be chained: without "playerHead", its tooltip and the texts in the
// tooltip come out null too, and the code using them skips them.
template <class T>
T* child(Widget* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// A stamina of 37 gives "37<100". The longest int takes 11 characters, so with "<100" and the
// terminator 16 of the 24 bytes are used at most.
void formatStamina(char (&out)[24], int stamina) {
    std::snprintf(out, sizeof out, "%d<100", stamina);
}

}   // namespace

// Rows are read by building index, so their order must match BuildingIndex and the layout's
// Button_0 to Button_6. A row without a skeleton names a picture in the atlas column. The pressed
// scale is slightly larger than the idle one, so a building swells under the finger.
const CMainScene::Building CMainScene::BUILDING_TABLE[BUILDINGS] = {
    {"CityIcon/skeleton.json", "CityIcon/yingxiongjitan.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonzhanchang.json", "CityIcon/zhanchang.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonpaihangbang.json", "CityIcon/paihangbang.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonjingjichang.json", "CityIcon/jingjichang.atlas", 0.9f, 0.95f},
    {nullptr, "CityIcon/choujiang.png", 0.9f, 0.95f},
    {"CityIcon/skeletonshangdian.json", "CityIcon/shangdian.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonbaoshi.json", "CityIcon/baoshihecheng.atlas", 0.5f, 0.55f},
};

// Runs before any widget exists and touches saved data only. The tutorial step is corrected first,
// because whether the starter kit is due depends on the step resumed at, not on the one that was
// saved.
CMainScene::CMainScene() {
    // Back in the middle of the tutorial: a guided run cut short is played again.
    const int step = guide().getGuideNum();
    const int resumed = GuideRoute::resumeStep(step, CSingleton<CStageInfo>::getInstance()->getCurrnetStage());
    if (resumed != step) guide().setGuideNum(resumed);

    // The first-launch kit, the hero reset and the achievement counts: one commit.
    eng::SettingsStore::Transaction defaults(eng::SettingsStore::getInstance());
    CItemInfo& items = *CSingleton<CItemInfo>::getInstance();
    // Saves from before the mark got the kit with their first hub: they hold its hero card.
    const bool kitGiven = HubProgress::starterKitGiven() || items.getItemCount(STARTER_HERO_CARD) > 0;
    // Both conditions are needed: a player resumed at a later step gets no kit, and one still at
    // the first step does not get it again on the next hub.
    if (resumed == STEP_START && !kitGiven) {
        // The mark lies in the same transaction as the items, so neither can be stored without the
        // other.
        HubProgress::markStarterKitGiven();
        items.setItemCount(STARTER_HERO_CARD, 1);
        items.setItemCount(STARTER_SPRINT, 1);
        items.setItemCount(ASSIST_CARD, 3);
        // Added to what is already held, while the counts above are overwritten.
        items.addItemCount(STARTER_GEM, 2);
        const int count = static_cast<int>(heroes().getHeroInfo().size());
        for (int h = 0; h < count; ++h) {
            heroes().setLevel(h, 1);
            heroes().setExp(h, 0);
        }
    }
    // Runs on every hub, not just the first, so heroes unlocked since the last one are counted.
    CSingleton<CAchievementInfo>::getInstance()->setOwnedHeroes(heroes().getOwnedCount());
}

// The order counts: the map can jump to a position only after bindMap has sized its container, and
// offered() below has its answer only after offerLoginReward has read the saved record. A missing
// main layout makes init fail; a missing widget merely leaves its part out.
bool CMainScene::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_zhujiemian.json")) return false;
    music().playMusic(HUB_MUSIC);

    bindHeader();
    bindMap();

    now_ = GameClock::now();
    offerLoginReward();

    const int step = guideStep();
    // The first step is left out here because offerLoginReward points at it itself when there is
    // no reward to take.
    if (step != STEP_START && !loginReward_.offered()) showGuidePointer(step);   // else once the reward is taken
    const int hubStep = GuideRoute::hubStepFor(step);
    // A step that goes on inside another screen is replaced by the hub step leading there, so the
    // map shows the building to tap. Without such a hub step the tutorial step itself picks the
    // position.
    if (map_) map_->jumpToPercentHorizontal(mapPercentForStep(hubStep == GuideRoute::NONE ? step : hubStep));
    mapMoveCallBack();

    // The delay lets the hub appear first. Until the timer fires, the win flag keeps
    // showGuidePointer quiet, so no pointer flashes up beneath the stage map.
    if (reopensStageMap()) scheduleOnce(&CMainScene::winMapUpadte, WIN_MAP_DELAY);

    clock_ = StaminaClock();
    tooltipActive_ = false;

    const int before = player().getTili();
    // Credits the time between the saved stamp and now_. The stamp is rewritten only if stamina
    // really rose; otherwise the old one stands until onExit.
    const int after = clock_.creditOffline(before, loadDateTili(), stampOf(now_));
    if (after != before) refill(after);
    showStamina();

    // Started after the offline credit, so the live count begins from the credited stamina. The
    // timer ends itself on the first tick that finds it full.
    schedule(&CMainScene::updateTiLiTime, 1.0f);
    _refreshMainScenen();
    scheduleUpdate();
    return true;
}

// Finds the header's widgets and gives its three touch areas one shared handler. The tag set here
// is what that handler goes by, so the layout's own tags do not matter.
void CMainScene::bindHeader() {
    Widget* head = findWidget("playerHead");
    auto bindMenu = [this](Widget* w, int tag) {
        if (!w) return;
        w->setTag(tag);
        w->setTouchEnabled(true);
        w->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { onMenuButtonClickCallBack(s, t); });
    };
    bindMenu(findWidget("setButton"), SETTINGS_BUTTON);
    bindMenu(child<Widget>(head, "Panel"), SHOP_PANEL);
    bindMenu(child<Widget>(head, "Panel_0"), TIME_PANEL);

    tooltip_ = child<Widget>(head, "tishikuang");
    currentTime_ = child<eng::ui::Text>(tooltip_, "dangqianshijian");
    recoveryTime_ = child<eng::ui::Text>(tooltip_, "huifushijian");
    if (tooltip_) tooltip_->setPositionX(TOOLTIP_HIDDEN_X);

    tiliNum_ = child<eng::ui::DigitAtlasText>(head, "tiliNum");
    tiliBar_ = child<eng::ui::LoadingBar>(head, "jingyan");
    headFrame_ = child<eng::ui::ImageView>(head, "touXiang");
    hpBar_ = child<eng::ui::LoadingBar>(head, "HPNum");
    coins_ = child<eng::ui::Text>(findWidget("money"), "count");
    diamonds_ = child<eng::ui::Text>(findWidget("zuoShi"), "count");

    if (Widget* plus = findWidget<Widget>("money/money_Add/Image_jia")) plus->setVisible(false);
    if (Widget* plus = findWidget<Widget>("zuoShi/zuiShi_Add/Image_21")) plus->setVisible(false);
}

// Collects the four map layers and wires the buttons on layer 2, which holds the buildings. If
// that layer is missing, the button lookups return null and no building is made, so createBuilding
// can use the layer unchecked.
void CMainScene::bindMap() {
    map_ = findWidget<eng::ui::ScrollView>("ScrollView");
    if (!map_) {
        eng::log("hub", "hub: layout has no map scroll view");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "map_%d", i);
        mapLayers_[i] = map_->getChildByName(name);
    }
    Widget* buildingLayer = mapLayers_[2];
    for (int i = 0; i < BUILDINGS; ++i) {
        char name[12];
        std::snprintf(name, sizeof name, "Button_%d", i);
        Widget* button = child<Widget>(buildingLayer, name);
        if (!button) continue;
        // The tag is the building's index: the touch handler passes it to _zoomMapBuilding and
        // openBuilding.
        button->setTag(i);
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        button->setTouchEnabled(true);
        button->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { onMapButtonClickCallBack(s, t); });
        createBuilding(i, button);
    }
    // The scroll range is the width of the building layer, so percentages from 1 to 100 are
    // measured along it.
    if (buildingLayer) map_->setInnerContainerSize(buildingLayer->getContentSize());
}

// Puts the visible building into the same layer as its button, which is why the button's position
// can be used as it is. If loading fails, buildings_ keeps its null and only the zoom is lost: the
// button still opens the screen.
void CMainScene::createBuilding(int index, Widget* button) {
    const Building& b = BUILDING_TABLE[index];
    eng::Node* building = nullptr;
    if (b.skeleton) {
        auto* skeleton = eng::AnimatedSkeleton::createWithFile(b.skeleton, b.atlas);
        if (skeleton) skeleton->startAnimation(0, "animation", true);
        building = skeleton;
    } else {
        building = eng::Sprite::create(b.atlas);
        // A picture stands on the middle of its bottom edge, at the button's position.
        if (building) building->setAnchorPoint(eng::Vec2(0.5f, 0));
    }
    if (!building) return;
    building->setPosition(button->getPosition());
    building->setScale(b.idleScale);
    mapLayers_[2]->addChild(building);
    buildings_[index] = building;
}

// Bands of steps share an end of the map: step 12 falls in the band up to 16 and gives 1, the left
// end, while step 44 falls in the band up to 46 and gives 100, the right end. Steps above 46 get
// the middle. The tests run upwards, so each relies on the ones before it.
float CMainScene::mapPercentForStep(int step) {
    if (step <= 2) return 1;
    if (step <= 10) return 100;
    if (step <= 16) return 1;
    if (step <= 35) return 100;
    if (step <= 42) return 1;
    if (step <= 46) return 100;
    return 50;
}

// Moves the background layers along at once instead of waiting for the next frame's update.
void CMainScene::scrollMapTo(float percent) {
    if (map_) map_->jumpToPercentHorizontal(percent);
    mapMoveCallBack();
}

// ---- daily login ----

void CMainScene::offerLoginReward() {
    // Compared by day and month against the last claim, so now_ must be filled before this call.
    loginReward_ = LoginReward(loadDateLog(), now_.tm_mday, now_.tm_mon);
    if (!loginReward_.offered()) {
        if (guideStep() == STEP_START) showGuidePointer(STEP_START);
        return;
    }
    login_ = eng::ui::LayoutReader::createWidget("UI/ui_denglu.json");
    if (!login_) {
        eng::log("hub", "hub: no login panel layout");
        return;
    }
    root_->addChild(login_, LOGIN_Z_ORDER);
    eng::ui::playLayoutAnimation(login_, "Animation0");
    Widget* bg = child<Widget>(login_, "bg");
    if (Widget* claim = child<Widget>(bg, "button")) {
        claim->setTouchEnabled(true);
        claim->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { onUpDateButtonClickCallBack(s, t); });
    }
    for (int k = 1; k <= LoginReward::DAYS; ++k) {
        char name[4];
        std::snprintf(name, sizeof name, "%d", k);
        Widget* slot = child<Widget>(bg, name);
        Widget* mark = child<Widget>(slot, "yilingqu");
        Widget* mask = child<Widget>(slot, "mb");
        // Kept for the claim animation, at index k - 1 because the slots are named from "1".
        claimedMarks_[k - 1] = mark;
        masks_[k - 1] = mask;
        if (mark) {
            mark->setLocalZOrder(20);
            mark->setVisible(loginReward_.slotClaimed(k));
        }
        if (mask) mask->setVisible(loginReward_.slotMasked(k));
    }
}

// Grants the prize at once and only then starts the show, so leaving during the show loses
// nothing. The show is a chain of single timers: the mark after 0.1 s, the chest 1 s later and the
// clean-up 2 s after that, about 3.1 s in all.
void CMainScene::onUpDateButtonClickCallBack(eng::Ref*, WidgetTouch type) {
    // claimPressed_ is not reset in this class, so further taps on the button, which stays in
    // place during the show, grant nothing.
    if (type != WidgetTouch::ENDED || claimPressed_) return;
    claimPressed_ = true;
    music().playEngine(BUTTON_SOUND);
    const LoginPrize prize = loginReward_.prize();
    eng::SettingsStore::Transaction claim;   // the prize and the day it was claimed: one commit
    if (prize.coins > 0) player().addMoney(prize.coins);
    if (prize.count > 0) CSingleton<CItemInfo>::getInstance()->addItemCount(prize.itemId, prize.count);
    saveDateLog(loginReward_.claimed());
    scheduleOnce(&CMainScene::_AnimationUpdate, 0.1f);
}

void CMainScene::_AnimationUpdate(float) {
    // number() counts from 1 and the array from 0: day 3 uses claimedMarks_[2]. The range check
    // keeps a number outside the week from reading past the array.
    const int today = loginReward_.number() - 1;
    if (today >= 0 && today < LoginReward::DAYS) {
        if (Widget* mark = claimedMarks_[today]) {
            mark->setVisible(true);
            mark->setScale(4.0f);
            // The zero-length fade makes the mark transparent at once; it then appears while
            // shrinking from four times its size, like a stamp coming down.
            mark->runAction(
                eng::Sequence::create(eng::FadeOut::create(0),
                                      eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 1.0f))));
        }
    }
    scheduleOnce(&CMainScene::baoxiangUpdate, 1.0f);
}

void CMainScene::baoxiangUpdate(float) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (auto* chest = eng::AnimatedSkeleton::createWithFile(CHEST_SKELETON, CHEST_ATLAS)) {
        chest->setPosition(win.width / 2, win.height / 2);
        chest->startAnimation(0, "action1", false);
        // The hero icon has the same tag number but hangs on the head frame, not on the scene, so
        // removing one by tag cannot hit the other.
        addChild(chest, 10, CHEST_TAG);
    }
    PromptBox::show(this, "领取成功", 1);
    scheduleOnce(&CMainScene::_RemoveFromParent, 2.0f);
}

// Ends the claim's show. The panel is moved aside, not removed, so login_ and the marks stay valid
// pointers. The guide pointer held back while the reward was on offer is shown now.
void CMainScene::_RemoveFromParent(float) {
    removeChildByTag(CHEST_TAG, true);
    if (login_) login_->setPosition(1000, 800);
    showGuidePointer(guideStep());
}

// The two excluded steps point at a building of the hub itself, and a stage map opened over it
// would cover that building.
bool CMainScene::reopensStageMap() const {
    const int step = peekGuideStep();
    return step != STEP_ACHIEVEMENTS && step != STEP_GEMS && player().getWinGameType();
}

// The hub's own steps, and after a relaunch the building that leads to where
// the step goes on, with that step's text; not over a screen the hub has open.
void CMainScene::showGuidePointer(int step) {
    const int hubStep = GuideRoute::hubStepFor(step);
    if (hubStep == GuideRoute::NONE || reopensStageMap() || isPopupOpen() || stageMapOpen()) return;
    showGuideStep(step, nullptr, hubStep);
}

// The hub's own stage map, or one an achievement's "go" opened (no pop-up either way).
bool CMainScene::stageMapOpen() const {
    // Searched by type, not by tag, so a stage map added under another tag counts as well.
    for (eng::Node* child : getChildren())
        if (dynamic_cast<CSelectStageLayer*>(child)) return true;
    return false;
}

// ---- stamina ----

void CMainScene::showStamina() {
    const int stamina = player().getTili();
    if (tiliBar_) {
        tiliBar_->setDirection(eng::ui::LoadingBar::Direction::LEFT);
        tiliBar_->setPercent(static_cast<float>(stamina));
    }
    char text[24];
    formatStamina(text, stamina);
    if (tiliNum_) tiliNum_->setString(text);
}

// Runs once a second. A full bar resets the text to a whole interval and stops the timer; a credit
// stores the new stamina before it is shown, and the remaining time is written in both other
// cases.
void CMainScene::updateTiLiTime(float) {
    int stamina = player().getTili();
    switch (clock_.tick(stamina)) {
        case StaminaClock::Tick::Full:
            if (recoveryTime_) recoveryTime_->setString("10:00");
            unschedule(&CMainScene::updateTiLiTime);
            return;
        case StaminaClock::Tick::Credited:
            refill(stamina);
            showStamina();
            break;
        case StaminaClock::Tick::Counting:
            break;
    }
    if (recoveryTime_) recoveryTime_->setString(clock_.remainingText());
}

// The stamina credited and the moment it covers up to are one commit: a kill
// after it never credits the same minutes again on the next launch.
void CMainScene::refill(int stamina) const {
    eng::SettingsStore::Transaction refilled;
    player().setTili(stamina);
    saveDateTili();
}

RefillStamp CMainScene::stampOf(const std::tm& t) const {
    // tm_mon counts from 0, so January is stored as 0. The year is not part of the stamp.
    return {t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon};
}

RefillStamp CMainScene::loadDateTili() const {
    return HubProgress::loadRefillStamp();
}

void CMainScene::saveDateTili() const {
    // Reads the clock afresh: now_ is the moment init ran and would be too early for a credit made
    // later or for leaving the hub.
    HubProgress::saveRefillStamp(stampOf(GameClock::now()));
}

LoginRecord CMainScene::loadDateLog() const {
    return HubProgress::loadLoginRecord();
}

void CMainScene::saveDateLog(const LoginRecord& record) const {
    HubProgress::saveLoginRecord(record);
}

void CMainScene::onExit() {
    // Time spent in the hub has already been counted by the live clock, so the next offline credit
    // must start here.
    saveDateTili();
    CScreenLayer::onExit();
}

// ---- header ----

void CMainScene::_refreshMainScenen() {
    CPlayerInfo& p = player();
    char text[24];
    std::snprintf(text, sizeof text, "%d", p.getMoney());
    if (coins_) coins_->setString(text);
    std::snprintf(text, sizeof text, "%d", p.getGold());
    if (diamonds_) diamonds_->setString(text);
    if (hpBar_) {
        hpBar_->setDirection(eng::ui::LoadingBar::Direction::LEFT);
        hpBar_->setPercent(100);
    }
    // The bar follows the figure, so a stamina bought or spent elsewhere shows at once.
    showStamina();
    if (!headFrame_) return;
    // Removed before the new one is made, so icons do not pile up with repeated refreshes. If no
    // hero is found, the frame stays empty.
    headFrame_->removeChildByTag(HERO_ICON_TAG, true);
    _HeroInfo* hero = heroes().getHeroInfoById(p.getUseHeroId());
    CHeroIcon* icon = hero ? CHeroIcon::createWithHeroInfo(hero, 0) : nullptr;
    if (!icon) return;
    const eng::Size frame = headFrame_->getContentSize();
    icon->setTouchEnabled(false);
    icon->setPosition(frame.width / 2, frame.height / 2 + 2);
    icon->setScale(1.0f);
    headFrame_->addChild(icon, 0, HERO_ICON_TAG);
}

// The time panel works by holding: a press raises the flag that update reads, and letting go or
// sliding off clears it and moves the tooltip away. It returns before the sound, while the other
// controls act on release only.
void CMainScene::onMenuButtonClickCallBack(eng::Ref* sender, WidgetTouch type) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == TIME_PANEL) {
        if (type == WidgetTouch::BEGAN) {
            tooltipActive_ = true;
        } else if (type == WidgetTouch::ENDED || type == WidgetTouch::CANCELLED) {
            tooltipActive_ = false;
            tooltipFrames_ = 0;
            if (tooltip_) tooltip_->setPositionX(TOOLTIP_HIDDEN_X);
        }
        return;
    }
    if (type != WidgetTouch::ENDED) return;
    music().playEngine(BUTTON_SOUND);
    if (tag == SETTINGS_BUTTON) {
        if (canOpen(SETTINGS_SCREEN)) open(SETTINGS_SCREEN);
    } else if (tag == SHOP_PANEL && canOpen(SHOP_SCREEN)) {
        if (guideStep() == STEP_SHOP) {
            // The step after the shop is 44, the lottery, for which mapPercentForStep gives 100;
            // the map waits there when the shop closes.
            scrollMapTo(100);
            finishGuideStep(STEP_SHOP, STEP_SHOP + 1);
        }
        open(SHOP_SCREEN);
    }
}

// The stage map is no pop-up, so the flag alone does not keep a second one from
// opening (a tap on its building while the hub reopens it after a won stage).
bool CMainScene::canOpen(const HubScreen& screen) const {
    return screen.create && !isPopupOpen() && (screen.popup || !getChildByTag(screen.tag));
}

// Everything depends on the screen being made: if create returns null, the pointer stays and the
// pop-up flag is not set, so the hub remains usable.
void CMainScene::open(const HubScreen& screen) {
    eng::Node* layer = screen.create();
    if (!layer) return;
    removeChildByTag(GUIDE_TAG, true);   // a pointer to a building that is no longer needed
    addChild(layer, screen.zOrder, screen.tag);
    if (screen.popup) setPopupOpen(true);
}

// ---- buildings ----

void CMainScene::_zoomMapBuilding(int index, bool pressed) {
    if (index < 0 || index >= BUILDINGS || !buildings_[index]) return;
    const Building& b = BUILDING_TABLE[index];
    buildings_[index]->setScale(pressed ? b.pressedScale : b.idleScale);
}

// Swells the building while it is pressed and opens its screen on release. A touch that is
// cancelled restores the size without opening anything.
void CMainScene::onMapButtonClickCallBack(eng::Ref* sender, WidgetTouch type) {
    const int index = static_cast<eng::Node*>(sender)->getTag();
    switch (type) {
        case WidgetTouch::BEGAN:
            _zoomMapBuilding(index, true);
            return;
        case WidgetTouch::CANCELLED:
            _zoomMapBuilding(index, false);
            return;
        case WidgetTouch::MOVED:
            return;
        case WidgetTouch::ENDED:
            break;
    }
    music().playEngine(BUTTON_SOUND);
    _zoomMapBuilding(index, false);
    openBuilding(index);
}

bool CMainScene::getHerosLevel() const {
    const int count = static_cast<int>(heroes().getHeroInfo().size());
    for (int h = 0; h < count; ++h)
        if (heroes().getActive(h) && heroes().getLevel(h) > 2) return true;
    return false;
}

// Cases ask canOpen before they touch the tutorial, so a tap refused because a pop-up is open does
// not finish a step whose screen was not shown.
void CMainScene::openBuilding(int index) {
    switch (index) {
        case ALTAR:
            if (!canOpen(ALTAR_SCREEN)) return;
            if (const int step = guideStep(); GuideRoute::hubStepFor(step) == STEP_START) {
                // The map where the step the altar leads to (on its closing) wants it.
                scrollMapTo(100);
                if (step == STEP_START) finishGuideStep(STEP_START, STEP_START + 1);
            }
            open(ALTAR_SCREEN);
            return;
        case STAGE_MAP:
            // Until the story has been played, the tap starts it instead of the stage map;
            // endStory opens the map afterwards.
            if (!guide().getPlayAnimation()) {
                scheduleOnce(&CMainScene::playAnimation, 0.1f);
                return;
            }
            if (!canOpen(STAGE_MAP_SCREEN)) return;
            finishGuideStep(STEP_STAGE_MAP, STEP_STAGE_MAP + 1);
            if (guideStep() == STEP_STAGE_MAP_AGAIN) {
                // The hub's next own step is 36, the gems, for which the map belongs at position
                // 1.
                scrollMapTo(1);
                finishGuideStep(STEP_STAGE_MAP_AGAIN, STEP_STAGE_MAP_AGAIN + 1);
            }
            open(STAGE_MAP_SCREEN);
            return;
        case ACHIEVEMENTS:
            if (!canOpen(ACHIEVEMENT_SCREEN)) return;
            finishGuideStep(STEP_ACHIEVEMENTS, STEP_ACHIEVEMENTS + 1);
            open(ACHIEVEMENT_SCREEN);
            return;
        case ENDLESS:
            if (!getHerosLevel()) {
                PromptBox::show(this, "英雄等级不足", 0);
                return;
            }
            if (!canOpen(ENDLESS_READY_SCREEN)) return;
            // Set after canOpen, so a refused tap does not switch the endless mode on.
            player().setWuJinStageOn(true);
            open(ENDLESS_READY_SCREEN);
            return;
        case LOTTERY:
            if (!canOpen(LOTTERY_SCREEN)) return;
            finishGuideStep(STEP_LOTTERY, STEP_LOTTERY + 1);
            open(LOTTERY_SCREEN);
            return;
        case BANK:
            if (!canOpen(BANK_SCREEN)) return;
            if (const int step = guideStep(); GuideRoute::hubStepFor(step) == STEP_BANK) {
                // The next step at a building is 18, the stage map, which lies at position 100.
                // The scroll also happens for a later step resumed through the bank, but only step
                // 15 itself is finished here.
                scrollMapTo(100);
                if (step == STEP_BANK) finishGuideStep(STEP_BANK, STEP_BANK + 1);
            }
            finishGuideStep(STEP_BANK_GEMS, STEP_BANK_GEMS + 1);
            open(BANK_SCREEN);
            return;
        case GEMS:
            if (!canOpen(GEM_SCREEN)) return;
            finishGuideStep(STEP_GEMS, STEP_GEMS + 1);
            open(GEM_SCREEN);
            return;
        default:
            return;
    }
}

void CMainScene::winMapUpadte(float) {
    // Back from a run's result screen: the stage map again.
    if (isPopupOpen()) return;
    // canOpen also refuses when a tap already opened the map during the delay. The win flag is
    // cleared either way, so the map is not reopened a second time.
    if (canOpen(STAGE_MAP_SCREEN)) open(STAGE_MAP_SCREEN);
    player().setWinGameType(false);
}

// ---- story animation ----

void CMainScene::playAnimation(float) {
    unschedule(&CMainScene::playAnimation);
    // The tutorial step is finished here because endStory opens the stage map directly, without
    // passing through openBuilding.
    if (!isPopupOpen()) finishGuideStep(STEP_STAGE_MAP, STEP_STAGE_MAP + 1);
    if (story_) return;   // already playing
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    storyCover_ = eng::ColorLayer::create(eng::Rgba{0, 0, 0, 255}, win.width, win.height);
    if (storyCover_) {
        storyCover_->setIgnoreAnchorPointForPosition(false);
        storyCover_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        storyCover_->setPosition(win.width / 2, win.height / 2);
        addChild(storyCover_, STORY_COVER_Z_ORDER);
    }
    storyCatcher_ = eng::ui::Button::create("UI/other/touMing.png", "UI/other/touMing.png");
    if (storyCatcher_) {
        storyCatcher_->setAnchorPoint(eng::Vec2(0, 0));
        storyCatcher_->setPosition(0, 0);
        // Scaled so that a 10 by 10 image fills the window from its lower left corner: a width of
        // 960 gives a scale of 96.
        storyCatcher_->setScale(win.width / 10, win.height / 10);
        storyCatcher_->setTouchEnabled(true);
        storyCatcher_->setTouchHandler([this](eng::Ref* s, WidgetTouch t) { buttonCallback(s, t); });
        addChild(storyCatcher_, STORY_CATCHER_Z_ORDER);
    }
    story_ = eng::AnimatedSkeleton::createWithFile(STORY_SKELETON, STORY_ATLAS);
    if (story_) {
        story_->setPosition(win.width / 2, win.height / 2);
        story_->onAnimationEnd([this](eng::TrackAnimation* e) { playAction_StateEvent(e); });
        addChild(story_, STORY_Z_ORDER, STORY_TAG);
        storyFinished_ = 0;
        storyEnded_ = false;
        if (!story_->startAnimation(0, "action1", false)) {
            // Nothing to show: the story counts as played.
            storyFinished_ = 3;
            storyEnded_ = true;
        }
    }
}

// Counts the current picture as finished ahead of its end. During action2 storyFinished_ is 1; a
// tap makes it 2, and the next frame starts action3. storyEnded_ blocks a second tap in the same
// frame, which would otherwise skip a picture.
void CMainScene::buttonCallback(eng::Ref*, WidgetTouch type) {
    // A tap moves on to the story's next picture (after the last, to the map).
    if (type != WidgetTouch::ENDED || !story_ || storyEnded_ || storyFinished_ >= 3) return;
    ++storyFinished_;
    storyEnded_ = true;
}

// Only notes which picture ended. Starting the next one or removing the skeleton waits for update,
// so neither happens inside the skeleton's own callback. A name not listed gives 0 and is ignored.
void CMainScene::playAction_StateEvent(eng::TrackAnimation* entry) {
    const std::string& name = entry->getAnimationName();
    int finished = 0;
    if (name == "action1")
        finished = 1;
    else if (name == "action2")
        finished = 2;
    else if (name == "action3")
        finished = 3;
    // A picture cut short by a tap ends when the next one starts: it is already counted.
    if (finished <= storyFinished_) return;
    storyFinished_ = finished;
    storyEnded_ = true;
}

// Called from update with story_ set. storyEnded_ is cleared first, before the next picture starts
// and can end. If an animation cannot be started, or the third is over, the story closes, so the
// player is not left in front of the cover.
void CMainScene::playStoryStep() {
    storyEnded_ = false;
    switch (storyFinished_) {
        case 1:
            if (story_->startAnimation(0, "action2", false)) return;
            break;
        case 2:
            if (story_->startAnimation(0, "action3", false)) return;
            break;
        default:
            break;
    }
    endStory();
}

// The played mark is set first, so the next tap on the building goes straight to the map. The map
// is added beneath the cover, which is then taken away. The pointers must be cleared because
// update and playAnimation test story_ to see whether a story is running.
void CMainScene::endStory() {
    guide().setPlayAnimation(true);
    if (STAGE_MAP_SCREEN.create) open(STAGE_MAP_SCREEN);
    if (story_) story_->removeFromParentAndCleanup(true);
    if (storyCover_) storyCover_->removeFromParentAndCleanup(true);
    if (storyCatcher_) storyCatcher_->removeFromParentAndCleanup(true);
    story_ = nullptr;
    storyCover_ = nullptr;
    storyCatcher_ = nullptr;
}

// ---- per frame ----

void CMainScene::update(float) {
    CTools& tools = *CSingleton<CTools>::getInstance();
    if (tools.getPinfoOn()) {
        _refreshMainScenen();
        tools.setPinfoOn(false);
    }
    if (tooltipActive_) {
        ++tooltipFrames_;
        // Set every frame while the panel is held, which also keeps the clock text running.
        if (tooltip_) tooltip_->setPositionX(TOOLTIP_SHOWN_X);
        const std::tm now = GameClock::now();
        char text[24];
        std::snprintf(text, sizeof text, "%d:%d:%d", now.tm_hour, now.tm_min, now.tm_sec);
        if (currentTime_) currentTime_->setString(text);
    }
    if (storyEnded_ && story_) playStoryStep();
    // A screen over the hub closed without moving the tutorial on (it showed
    // nothing here): the hub points at the step's building again.
    const bool screenOpen = isPopupOpen() || stageMapOpen();
    // Fires only in the frame where a screen was open before and none is now. A pointer already
    // present is left alone, so one that another part has just shown is not replaced.
    if (screenWasOpen_ && !screenOpen && !getChildByTag(GUIDE_TAG)) showGuidePointer(peekGuideStep());
    screenWasOpen_ = screenOpen;
    mapMoveCallBack();
}

// Shifts the two background layers by a fraction of the container's offset, so they move
// differently from the buildings. At x = -800, layer 0 goes to -100 + 819.3 = 719.3 and layer 1 to
// -200 + 336.6 = 136.6. It runs every frame because the player can drag the map at any time.
void CMainScene::mapMoveCallBack() {
    if (!map_) return;
    const float x = map_->getInnerContainerPosition().x;
    if (mapLayers_[0]) mapLayers_[0]->setPositionX(0.125f * x + 819.3f);
    if (mapLayers_[1]) mapLayers_[1]->setPositionX(0.25f * x + 336.6f);
}
