#include "hub/CMainScene.h"

#include <cstdio>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "app/CTools.h"
#include "app/GameClock.h"
#include "data/CAchievementInfo.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CPlayerGuideInfo.h"
#include "economy/AchievementLayer.h"
#include "economy/BankLayer.h"
#include "economy/ChouJiangLayer.h"
#include "economy/GemUpgradeLayer.h"
#include "economy/ShopLayer.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "heroes/HeroAltarLayer.h"
#include "hub/BattleReadyLayer.h"
#include "hub/CSelectStageLayer.h"
#include "misc/CSetupLayer.h"
#include "misc/PromptBox.h"
#include "progress/CPlayerInfo.h"
#include "progress/HubProgress.h"
#include "widgets/CHeroIcon.h"

// The screens the hub opens: how to make one ready to add (null while that
// screen is not part of the game yet: its building then only clicks), its
// depth and tag, and whether it counts as the one open pop-up.
struct HubScreen {
    eng::Node* (*create)();
    int zOrder, tag;
    bool popup;
};

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

// Sounds.
constexpr int kButtonSound = 11;

// Header controls, told apart by tag.
constexpr int kTimePanel = 0, kShopPanel = 2, kSettingsButton = 3;

// Buildings.
enum BuildingIndex { kAltar = 0, kStageMap = 1, kAchievements = 2, kEndless = 3, kLottery = 4, kBank = 5, kGems = 6 };

constexpr int kHubMusic = 2;
constexpr int kLoginZOrder = 100;
constexpr float kTooltipShownX = 150, kTooltipHiddenX = -120;
constexpr float kWinMapDelay = 0.3f;

// Tutorial steps the hub handles.
constexpr int kStepStart = 0, kStepStageMap = 4, kStepAchievements = 12, kStepBank = 15, kStepStageMapAgain = 18,
              kStepGems = 36, kStepBankGems = 40, kStepShop = 43, kStepLottery = 44;

// Starter kit of the very first hub.
constexpr int kStarterHeroCard = 10, kStarterSprint = 15, kAssistCard = 31, kStarterGem = 36;

// The story animation.
constexpr const char* kStorySkeleton = "Image/juqingdonghua/skeleton.json";
constexpr const char* kStoryAtlas = "Image/juqingdonghua/juqingdonghua.atlas";
constexpr int kStoryCoverZOrder = 1000, kStoryZOrder = 2000, kStoryCatcherZOrder = 2001;

// The login chest.
constexpr const char* kChestSkeleton = "MapElement/winbaoxiang/skeleton.json";
constexpr const char* kChestAtlas = "MapElement/winbaoxiang/baoxiangdiaoluo.atlas";

const HubScreen kAltarScreen{[]() -> eng::Node* { return HeroAltarLayer::create(); }, 0, 0, true};
const HubScreen kStageMapScreen{[]() -> eng::Node* { return CSelectStageLayer::create(); }, 0, 1, false};
const HubScreen kAchievementScreen{[]() -> eng::Node* { return AchievementLayer::create(); }, 0, 2, true};
const HubScreen kEndlessReadyScreen{[]() -> eng::Node* {
                                        BattleReadyLayer* ready = BattleReadyLayer::create();
                                        if (ready) ready->showLayer(false);
                                        return ready;
                                    },
                                    5, 5, true};
const HubScreen kLotteryScreen{[]() -> eng::Node* { return ChouJiangLayer::create(); }, 0, 4, true};
const HubScreen kBankScreen{[]() -> eng::Node* { return BankLayer::create(); }, 0, 5, true};
const HubScreen kGemScreen{[]() -> eng::Node* { return GemUpgradeLayer::create(); }, 1, 6, true};
const HubScreen kShopScreen{[]() -> eng::Node* {               // the exchange shop on its first tab
                                ShopLayer* shop = ShopLayer::create();
                                if (shop) shop->showLayer(ShopLayer::DIAMOND_TAB);
                                return shop;
                            },
                            1, 2, true};
const HubScreen kSettingsScreen{[]() -> eng::Node* {
                                    CSetupLayer* settings = CSetupLayer::create();
                                    if (settings) settings->showLayer(CSetupLayer::MENU_MODE);
                                    return settings;
                                },
                                1, 3, true};

template <class T>
T* child(Widget* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

CPlayerInfo& player() { return *CSingleton<CPlayerInfo>::getInstance(); }
CPlayerGuideInfo& guide() { return *CSingleton<CPlayerGuideInfo>::getInstance(); }
CHeroInfo& heroes() { return *CSingleton<CHeroInfo>::getInstance(); }
CMusicInfo& music() { return *CSingleton<CMusicInfo>::getInstance(); }

void formatStamina(char (&out)[24], int stamina) { std::snprintf(out, sizeof out, "%d<100", stamina); }

}  // namespace

const CMainScene::Building CMainScene::kBuildingTable[kBuildings] = {
    {"CityIcon/skeleton.json", "CityIcon/yingxiongjitan.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonzhanchang.json", "CityIcon/zhanchang.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonpaihangbang.json", "CityIcon/paihangbang.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonjingjichang.json", "CityIcon/jingjichang.atlas", 0.9f, 0.95f},
    {nullptr, "CityIcon/choujiang.png", 0.9f, 0.95f},
    {"CityIcon/skeletonshangdian.json", "CityIcon/shangdian.atlas", 0.9f, 0.95f},
    {"CityIcon/skeletonbaoshi.json", "CityIcon/baoshihecheng.atlas", 0.5f, 0.55f},
};

CMainScene::CMainScene() {
    // The first-launch kit, the hero reset and the achievement counts: one commit.
    eng::UserDefault::Transaction defaults(eng::UserDefault::getInstance());
    if (guide().getGuideNum() == kStepStart) {
        CItemInfo& items = *CSingleton<CItemInfo>::getInstance();
        items.setItemCount(kStarterHeroCard, 1);
        items.setItemCount(kStarterSprint, 1);
        items.setItemCount(kAssistCard, 3);
        items.addItemCount(kStarterGem, 2);
        const int count = static_cast<int>(heroes().getHeroInfo().size());
        for (int h = 0; h < count; ++h) {
            heroes().setLevel(h, 1);
            heroes().setExp(h, 0);
        }
    }
    CSingleton<CAchievementInfo>::getInstance()->setOwnedHeroes(heroes().getOwnedCount());
}

bool CMainScene::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_zhujiemian.json")) return false;
    music().playMusic(kHubMusic);

    bindHeader();
    bindMap();

    m_now = GameClock::now();
    offerLoginReward();

    const int step = guideStep();
    if (step == kStepAchievements || step == kStepGems) showGuideStep(step);
    if (m_map) m_map->jumpToPercentHorizontal(mapPercentForStep(step));
    mapMoveCallBack();

    if (step != kStepAchievements && step != kStepGems && player().getWinGameType())
        scheduleOnce(&CMainScene::winMapUpadte, kWinMapDelay);

    m_clock = StaminaClock();
    m_tooltipActive = false;

    const int before = player().getTili();
    const int after = m_clock.creditOffline(before, loadDateTili(), stampOf(m_now));
    if (after != before) player().setTili(after);
    showStamina();

    schedule(&CMainScene::updateTiLiTime, 1.0f);
    _refreshMainScenen();
    scheduleUpdate();
    return true;
}

void CMainScene::bindHeader() {
    Widget* head = findWidget("playerHead");
    auto bindMenu = [this](Widget* w, int tag) {
        if (!w) return;
        w->setTag(tag);
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { onMenuButtonClickCallBack(s, t); });
    };
    bindMenu(findWidget("setButton"), kSettingsButton);
    bindMenu(child<Widget>(head, "Panel"), kShopPanel);
    bindMenu(child<Widget>(head, "Panel_0"), kTimePanel);

    m_tooltip = child<Widget>(head, "tishikuang");
    m_currentTime = child<eng::ui::Text>(m_tooltip, "dangqianshijian");
    m_recoveryTime = child<eng::ui::Text>(m_tooltip, "huifushijian");
    if (m_tooltip) m_tooltip->setPositionX(kTooltipHiddenX);

    m_tiliNum = child<eng::ui::TextAtlas>(head, "tiliNum");
    m_tiliBar = child<eng::ui::LoadingBar>(head, "jingyan");
    m_headFrame = child<eng::ui::ImageView>(head, "touXiang");
    m_hpBar = child<eng::ui::LoadingBar>(head, "HPNum");
    m_coins = child<eng::ui::Text>(findWidget("money"), "count");
    m_diamonds = child<eng::ui::Text>(findWidget("zuoShi"), "count");

    if (Widget* plus = findWidget<Widget>("money/money_Add/Image_jia")) plus->setVisible(false);
    if (Widget* plus = findWidget<Widget>("zuoShi/zuiShi_Add/Image_21")) plus->setVisible(false);
}

void CMainScene::bindMap() {
    m_map = findWidget<eng::ui::ScrollView>("ScrollView");
    if (!m_map) {
        eng::log("hub", "hub: layout has no map scroll view");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "map_%d", i);
        m_mapLayers[i] = m_map->getChildByName(name);
    }
    Widget* buildingLayer = m_mapLayers[2];
    for (int i = 0; i < kBuildings; ++i) {
        char name[12];
        std::snprintf(name, sizeof name, "Button_%d", i);
        Widget* button = child<Widget>(buildingLayer, name);
        if (!button) continue;
        button->setTag(i);
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { onMapButtonClickCallBack(s, t); });
        createBuilding(i, button);
    }
    if (buildingLayer) m_map->setInnerContainerSize(buildingLayer->getContentSize());
}

void CMainScene::createBuilding(int index, Widget* button) {
    const Building& b = kBuildingTable[index];
    eng::Node* building = nullptr;
    if (b.skeleton) {
        auto* spine = eng::SkeletonAnimation::createWithFile(b.skeleton, b.atlas);
        if (spine) spine->setAnimation(0, "animation", true);
        building = spine;
    } else {
        building = eng::Sprite::create(b.atlas);
        if (building) building->setAnchorPoint(eng::Vec2(0.5f, 0));
    }
    if (!building) return;
    building->setPosition(button->getPosition());
    building->setScale(b.idleScale);
    m_mapLayers[2]->addChild(building);
    m_buildings[index] = building;
}

float CMainScene::mapPercentForStep(int step) {
    if (step <= 2) return 1;
    if (step <= 10) return 100;
    if (step <= 16) return 1;
    if (step <= 35) return 100;
    if (step <= 42) return 1;
    if (step <= 46) return 100;
    return 50;
}

void CMainScene::scrollMapTo(float percent) {
    if (m_map) m_map->jumpToPercentHorizontal(percent);
    mapMoveCallBack();
}

// ---- daily login ----

void CMainScene::offerLoginReward() {
    m_loginReward = LoginReward(loadDateLog(), m_now.tm_mday, m_now.tm_mon);
    if (!m_loginReward.offered()) {
        if (guideStep() == kStepStart) showGuideStep(kStepStart);
        return;
    }
    m_login = eng::ui::LayoutReader::createWidget("UI/ui_denglu.json");
    if (!m_login) {
        eng::log("hub", "hub: no login panel layout");
        return;
    }
    root_->addChild(m_login, kLoginZOrder);
    eng::ui::playLayoutAnimation(m_login, "Animation0");
    Widget* bg = child<Widget>(m_login, "bg");
    if (Widget* claim = child<Widget>(bg, "button")) {
        claim->setTouchEnabled(true);
        claim->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { onUpDateButtonClickCallBack(s, t); });
    }
    for (int k = 1; k <= LoginReward::DAYS; ++k) {
        char name[4];
        std::snprintf(name, sizeof name, "%d", k);
        Widget* slot = child<Widget>(bg, name);
        Widget* mark = child<Widget>(slot, "yilingqu");
        Widget* mask = child<Widget>(slot, "mb");
        m_claimedMarks[k - 1] = mark;
        m_masks[k - 1] = mask;
        if (mark) {
            mark->setLocalZOrder(20);
            mark->setVisible(m_loginReward.slotClaimed(k));
        }
        if (mask) mask->setVisible(m_loginReward.slotMasked(k));
    }
}

void CMainScene::onUpDateButtonClickCallBack(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_claimPressed) return;
    m_claimPressed = true;
    music().playEngine(kButtonSound);
    const LoginPrize prize = m_loginReward.prize();
    if (prize.coins > 0) player().addMoney(prize.coins);
    if (prize.count > 0) CSingleton<CItemInfo>::getInstance()->addItemCount(prize.itemId, prize.count);
    saveDateLog(m_loginReward.claimed());
    scheduleOnce(&CMainScene::_AnimationUpdate, 0.1f);
}

void CMainScene::_AnimationUpdate(float) {
    const int today = m_loginReward.number() - 1;
    if (today >= 0 && today < LoginReward::DAYS) {
        if (Widget* mark = m_claimedMarks[today]) {
            mark->setVisible(true);
            mark->setScale(4.0f);
            mark->runAction(eng::Sequence::create(
                eng::FadeOut::create(0),
                eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 1.0f))));
        }
    }
    scheduleOnce(&CMainScene::baoxiangUpdate, 1.0f);
}

void CMainScene::baoxiangUpdate(float) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (auto* chest = eng::SkeletonAnimation::createWithFile(kChestSkeleton, kChestAtlas)) {
        chest->setPosition(win.width / 2, win.height / 2);
        chest->setAnimation(0, "action1", false);
        addChild(chest, 10, kChestTag);
    }
    PromptBox::show(this, "领取成功", 1);
    scheduleOnce(&CMainScene::_RemoveFromParent, 2.0f);
}

void CMainScene::_RemoveFromParent(float) {
    removeChildByTag(kChestTag, true);
    if (m_login) m_login->setPosition(1000, 800);
    if (guideStep() == kStepStart) showGuideStep(kStepStart);
}

// ---- stamina ----

void CMainScene::showStamina() {
    const int stamina = player().getTili();
    if (m_tiliBar) {
        m_tiliBar->setDirection(eng::ui::LoadingBar::Direction::LEFT);
        m_tiliBar->setPercent(static_cast<float>(stamina));
    }
    char text[24];
    formatStamina(text, stamina);
    if (m_tiliNum) m_tiliNum->setString(text);
}

void CMainScene::updateTiLiTime(float) {
    int stamina = player().getTili();
    switch (m_clock.tick(stamina)) {
        case StaminaClock::Tick::Full:
            if (m_recoveryTime) m_recoveryTime->setString("10:00");
            unschedule(&CMainScene::updateTiLiTime);
            return;
        case StaminaClock::Tick::Credited:
            player().setTili(stamina);
            showStamina();
            break;
        case StaminaClock::Tick::Counting:
            break;
    }
    if (m_recoveryTime) m_recoveryTime->setString(m_clock.remainingText());
}

RefillStamp CMainScene::stampOf(const std::tm& t) const { return {t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon}; }

RefillStamp CMainScene::loadDateTili() const { return HubProgress::loadRefillStamp(); }

void CMainScene::saveDateTili() const { HubProgress::saveRefillStamp(stampOf(GameClock::now())); }

LoginRecord CMainScene::loadDateLog() const { return HubProgress::loadLoginRecord(); }

void CMainScene::saveDateLog(const LoginRecord& record) const { HubProgress::saveLoginRecord(record); }

void CMainScene::onExit() {
    saveDateTili();
    CScreenLayer::onExit();
}

// ---- header ----

void CMainScene::_refreshMainScenen() {
    CPlayerInfo& p = player();
    char text[24];
    std::snprintf(text, sizeof text, "%d", p.getMoney());
    if (m_coins) m_coins->setString(text);
    std::snprintf(text, sizeof text, "%d", p.getGold());
    if (m_diamonds) m_diamonds->setString(text);
    if (m_hpBar) {
        m_hpBar->setDirection(eng::ui::LoadingBar::Direction::LEFT);
        m_hpBar->setPercent(100);
    }
    // The bar follows the figure, so a stamina bought or spent elsewhere shows at once.
    showStamina();
    if (!m_headFrame) return;
    m_headFrame->removeChildByTag(kHeroIconTag, true);
    _HeroInfo* hero = heroes().getHeroInfoById(p.getUseHeroId());
    CHeroIcon* icon = hero ? CHeroIcon::createWithHeroInfo(hero, 0) : nullptr;
    if (!icon) return;
    const eng::Size frame = m_headFrame->getContentSize();
    icon->setTouchEnabled(false);
    icon->setPosition(frame.width / 2, frame.height / 2 + 2);
    icon->setScale(1.0f);
    m_headFrame->addChild(icon, 0, kHeroIconTag);
}

void CMainScene::onMenuButtonClickCallBack(eng::Ref* sender, TouchEventType type) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == kTimePanel) {
        if (type == TouchEventType::BEGAN) {
            m_tooltipActive = true;
        } else if (type == TouchEventType::ENDED || type == TouchEventType::CANCELLED) {
            m_tooltipActive = false;
            m_tooltipFrames = 0;
            if (m_tooltip) m_tooltip->setPositionX(kTooltipHiddenX);
        }
        return;
    }
    if (type != TouchEventType::ENDED) return;
    music().playEngine(kButtonSound);
    if (tag == kSettingsButton) {
        if (canOpen(kSettingsScreen)) open(kSettingsScreen);
    } else if (tag == kShopPanel && canOpen(kShopScreen)) {
        if (guideStep() == kStepShop) {
            scrollMapTo(100);
            finishGuideStep(kStepShop, kStepShop + 1);
        }
        open(kShopScreen);
    }
}

bool CMainScene::canOpen(const HubScreen& screen) const { return screen.create && !isPopupOpen(); }

void CMainScene::open(const HubScreen& screen) {
    eng::Node* layer = screen.create();
    if (!layer) return;
    addChild(layer, screen.zOrder, screen.tag);
    if (screen.popup) setPopupOpen(true);
}

// ---- buildings ----

void CMainScene::_zoomMapBuilding(int index, bool pressed) {
    if (index < 0 || index >= kBuildings || !m_buildings[index]) return;
    const Building& b = kBuildingTable[index];
    m_buildings[index]->setScale(pressed ? b.pressedScale : b.idleScale);
}

void CMainScene::onMapButtonClickCallBack(eng::Ref* sender, TouchEventType type) {
    const int index = static_cast<eng::Node*>(sender)->getTag();
    switch (type) {
        case TouchEventType::BEGAN:
            _zoomMapBuilding(index, true);
            return;
        case TouchEventType::CANCELLED:
            _zoomMapBuilding(index, false);
            return;
        case TouchEventType::MOVED:
            return;
        case TouchEventType::ENDED:
            break;
    }
    music().playEngine(kButtonSound);
    _zoomMapBuilding(index, false);
    openBuilding(index);
}

bool CMainScene::getHerosLevel() const {
    const int count = static_cast<int>(heroes().getHeroInfo().size());
    for (int h = 0; h < count; ++h)
        if (heroes().getActive(h) && heroes().getLevel(h) > 2) return true;
    return false;
}

void CMainScene::openBuilding(int index) {
    switch (index) {
        case kAltar:
            if (!canOpen(kAltarScreen)) return;
            if (guideStep() == kStepStart) {
                scrollMapTo(100);
                finishGuideStep(kStepStart, kStepStart + 1);
            }
            open(kAltarScreen);
            return;
        case kStageMap:
            if (!guide().getPlayAnimation()) {
                scheduleOnce(&CMainScene::playAnimation, 0.1f);
                return;
            }
            if (!canOpen(kStageMapScreen)) return;
            finishGuideStep(kStepStageMap, kStepStageMap + 1);
            if (guideStep() == kStepStageMapAgain) {
                scrollMapTo(1);
                finishGuideStep(kStepStageMapAgain, kStepStageMapAgain + 1);
            }
            open(kStageMapScreen);
            return;
        case kAchievements:
            if (!canOpen(kAchievementScreen)) return;
            finishGuideStep(kStepAchievements, kStepAchievements + 1);
            open(kAchievementScreen);
            return;
        case kEndless:
            if (!getHerosLevel()) {
                PromptBox::show(this, "英雄等级不足", 0);
                return;
            }
            if (!canOpen(kEndlessReadyScreen)) return;
            player().setWuJinStageOn(true);
            open(kEndlessReadyScreen);
            return;
        case kLottery:
            if (!canOpen(kLotteryScreen)) return;
            finishGuideStep(kStepLottery, kStepLottery + 1);
            open(kLotteryScreen);
            return;
        case kBank:
            if (!canOpen(kBankScreen)) return;
            if (guideStep() == kStepBank) {
                scrollMapTo(100);
                finishGuideStep(kStepBank, kStepBank + 1);
            }
            finishGuideStep(kStepBankGems, kStepBankGems + 1);
            open(kBankScreen);
            return;
        case kGems:
            if (!canOpen(kGemScreen)) return;
            finishGuideStep(kStepGems, kStepGems + 1);
            open(kGemScreen);
            return;
        default:
            return;
    }
}

void CMainScene::winMapUpadte(float) {
    // Back from a run's result screen: the stage map again.
    if (isPopupOpen()) return;
    if (kStageMapScreen.create) open(kStageMapScreen);
    player().setWinGameType(false);
}

// ---- story animation ----

void CMainScene::playAnimation(float) {
    unschedule(&CMainScene::playAnimation);
    if (!isPopupOpen()) finishGuideStep(kStepStageMap, kStepStageMap + 1);
    if (m_story) return;   // already playing
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_storyCover = eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}, win.width, win.height);
    if (m_storyCover) {
        m_storyCover->setIgnoreAnchorPointForPosition(false);
        m_storyCover->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_storyCover->setPosition(win.width / 2, win.height / 2);
        addChild(m_storyCover, kStoryCoverZOrder);
    }
    m_storyCatcher = eng::ui::Button::create("UI/other/touMing.png", "UI/other/touMing.png");
    if (m_storyCatcher) {
        m_storyCatcher->setAnchorPoint(eng::Vec2(0, 0));
        m_storyCatcher->setPosition(0, 0);
        m_storyCatcher->setScale(win.width / 10, win.height / 10);
        m_storyCatcher->setTouchEnabled(true);
        m_storyCatcher->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { buttonCallback(s, t); });
        addChild(m_storyCatcher, kStoryCatcherZOrder);
    }
    m_story = eng::SkeletonAnimation::createWithFile(kStorySkeleton, kStoryAtlas);
    if (m_story) {
        m_story->setPosition(win.width / 2, win.height / 2);
        m_story->setEndListener([this](eng::TrackEntry* e) { playAction_StateEvent(e); });
        addChild(m_story, kStoryZOrder, kStoryTag);
        m_storyFinished = 0;
        m_storyEnded = false;
        if (!m_story->setAnimation(0, "action1", false)) {
            // Nothing to show: the story counts as played.
            m_storyFinished = 3;
            m_storyEnded = true;
        }
    }
}

void CMainScene::buttonCallback(eng::Ref*, TouchEventType) {}

void CMainScene::playAction_StateEvent(eng::TrackEntry* entry) {
    const std::string& name = entry->getAnimationName();
    if (name == "action1") m_storyFinished = 1;
    else if (name == "action2") m_storyFinished = 2;
    else if (name == "action3") m_storyFinished = 3;
    else return;
    m_storyEnded = true;
}

void CMainScene::playStoryStep() {
    m_storyEnded = false;
    switch (m_storyFinished) {
        case 1:
            if (m_story->setAnimation(0, "action2", false)) return;
            break;
        case 2:
            if (m_story->setAnimation(0, "action3", false)) return;
            break;
        default:
            break;
    }
    endStory();
}

void CMainScene::endStory() {
    guide().setPlayAnimation(true);
    if (kStageMapScreen.create) open(kStageMapScreen);
    if (m_story) m_story->removeFromParentAndCleanup(true);
    if (m_storyCover) m_storyCover->removeFromParentAndCleanup(true);
    if (m_storyCatcher) m_storyCatcher->removeFromParentAndCleanup(true);
    m_story = nullptr;
    m_storyCover = nullptr;
    m_storyCatcher = nullptr;
}

// ---- per frame ----

void CMainScene::update(float) {
    CTools& tools = *CSingleton<CTools>::getInstance();
    if (tools.getPinfoOn()) {
        _refreshMainScenen();
        tools.setPinfoOn(false);
    }
    if (m_tooltipActive) {
        ++m_tooltipFrames;
        if (m_tooltip) m_tooltip->setPositionX(kTooltipShownX);
        const std::tm now = GameClock::now();
        char text[24];
        std::snprintf(text, sizeof text, "%d:%d:%d", now.tm_hour, now.tm_min, now.tm_sec);
        if (m_currentTime) m_currentTime->setString(text);
    }
    if (m_storyEnded && m_story) playStoryStep();
    mapMoveCallBack();
}

void CMainScene::mapMoveCallBack() {
    if (!m_map) return;
    const float x = m_map->getInnerContainerPosition().x;
    if (m_mapLayers[0]) m_mapLayers[0]->setPositionX(0.125f * x + 819.3f);
    if (m_mapLayers[1]) m_mapLayers[1]->setPositionX(0.25f * x + 336.6f);
}
