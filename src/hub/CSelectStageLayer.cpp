#include "hub/CSelectStageLayer.h"

#include <algorithm>
#include <string>

#include "app/CMusicInfo.h"
#include "app/CSingleton.h"
#include "data/CStageInfo.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "hub/BattleReadyLayer.h"
#include "hub/CStageIcon.h"
#include "misc/PromptBox.h"
#include "progress/CPlayerInfo.h"
#include "widgets/CWidgetControler.h"

namespace {

constexpr int kPageSound = 8, kButtonSound = 11, kCloseSound = 12;
constexpr float kCloseDelay = 0.1f;
constexpr float kArrowBob = 0.5f;   // seconds each way

// Tutorial steps shown on the map, and the step opening a stage moves each to.
constexpr int kGuideSteps[] = {5, 19, 27};

CStageInfo& stages() { return *CSingleton<CStageInfo>::getInstance(); }
void playSound(int sound) { CSingleton<CMusicInfo>::getInstance()->playEngine(sound); }

// The touch lies in the icon's rectangle (in its page's space).
bool touchInside(const CStageIcon* icon, const eng::Touch* touch) {
    const eng::Node* page = icon->getParent();
    if (!page) return false;
    return icon->getBoundingBox().containsPoint(page->convertToNodeSpace(touch->getLocation()));
}

}  // namespace

bool CSelectStageLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_guanka.json", kRootZOrder, kRootTag)) return false;
    if (m_chapters.empty()) m_chapters = stages().getChapterInfo();
    m_frontier = stages().getCurrnetStage();

    m_pages = findWidget<eng::ui::PageView>("Page_BackBox");
    if (m_pages) m_pages->setTouchEnabled(false);
    m_page = 0;
    for (int k = 0; k < kTitles; ++k) {
        m_titles[k] = findWidget<eng::ui::ImageView>("Panel_scene/stageName/words_" + std::to_string(k));
        if (m_titles[k]) m_titles[k]->setVisible(false);
    }
    m_page = pageOfStage(m_frontier);
    if (m_pages) m_pages->setCurPageIndex(m_page);
    showTitle(m_page);

    m_swipeArea = findWidget<eng::ui::ImageView>("Panel_scene_1");
    if (m_swipeArea) {
        auto* swipe = eng::EventListenerTouchOneByOne::create();
        swipe->setSwallowTouches(false);
        swipe->onTouchBegan = [this](eng::Touch* touch) {
            const eng::Node* area = m_swipeArea;
            return area->getBoundingBox().containsPoint(area->getParent()->convertToNodeSpace(touch->getLocation()));
        };
        swipe->onTouchEnded = [this](eng::Touch* touch) { onSwipeEnded(touch); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swipe, m_swipeArea);
    }

    const int pageCount = m_pages ? static_cast<int>(m_pages->getPages().size()) : 0;
    for (int page = 0; page < pageCount; ++page) updateState(page);

    bindTouchEnded(findWidget("close"), &CSelectStageLayer::closeButtonBack);

    const int step = guideStep();
    for (int shown : kGuideSteps)
        if (step == shown) showGuideStep(step);
    return true;
}

int CSelectStageLayer::firstStageOf(int page) const {
    int first = 0;
    for (int c = 0; c < page && c < static_cast<int>(m_chapters.size()); ++c) first += m_chapters[c]->stageCount;
    return first;
}

int CSelectStageLayer::pageOfStage(int stage) const {
    const int pageCount = m_pages ? static_cast<int>(m_pages->getPages().size()) : 0;
    const int last = std::min(pageCount, static_cast<int>(m_chapters.size())) - 1;
    int page = 0;
    while (page < last && stage >= firstStageOf(page + 1)) ++page;
    return page;
}

void CSelectStageLayer::showTitle(int page) {
    for (eng::ui::ImageView* title : m_titles)
        if (title) title->setVisible(false);
    if (eng::ui::ImageView* title = getTitle(page)) title->setVisible(true);
    if (page >= 0 && page < static_cast<int>(m_chapters.size()))
        eng::log("stage map: chapter %s", m_chapters[page]->name.c_str());
}

void CSelectStageLayer::turnTo(int page) {
    playSound(kPageSound);
    m_pages->scrollToPage(page);
    m_page = page;
    showTitle(page);
}

void CSelectStageLayer::onSwipeEnded(eng::Touch* touch) {
    const float dx = touch->getStartLocation().x - touch->getLocation().x;
    if (dx <= kSwipeDistance && dx >= -kSwipeDistance) return;
    const int pageCount = m_pages ? static_cast<int>(m_pages->getPages().size()) : 0;
    if (dx > 0 && m_page + 1 < pageCount) {
        turnTo(m_page + 1);
    } else if (dx < 0 && m_page > 0) {
        turnTo(m_page - 1);
    }
}

void CSelectStageLayer::updateState(int page) {
    eng::ui::Layout* holder = m_pages ? m_pages->getPage(page) : nullptr;
    if (!holder || page >= static_cast<int>(m_chapters.size())) return;
    const int count = m_chapters[page]->stageCount;
    for (int n = 0; n < count; ++n) {
        _StageInfo* stage = stages().getStageInfoByStageNum(page, n);
        CStageIcon* icon = stage ? CStageIcon::createWithStageInfo(stage) : nullptr;
        if (!icon) continue;
        icon->setPosition(stage->mapX, stage->mapY);
        icon->setTag(stage->stageNum);
        holder->addChild(icon);
        if (stage->id == m_frontier) {
            if (stage->boss == -1) icon->loadTexture("curSmallLevel.png", eng::ui::TextureResType::PLIST);
            _addArrow(holder, icon);
        } else if (stage->id > m_frontier) {
            icon->setGrey(true);
        } else if (stage->boss == -1) {
            icon->loadTexture("passLevel.png", eng::ui::TextureResType::PLIST);
        }

        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, icon](eng::Touch* touch) { return onIconTouchBegan(icon, touch); };
        listener->onTouchMoved = [this, icon](eng::Touch* touch) { onIconTouchMoved(icon, touch); };
        listener->onTouchEnded = [this, icon](eng::Touch* touch) { onIconTouchEnded(icon, touch); };
        listener->onTouchCancelled = [this, icon](eng::Touch*) { onIconTouchCancelled(icon); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, icon);
    }
}

void CSelectStageLayer::_addArrow(eng::ui::Widget* page, CStageIcon* icon) {
    eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("arrow.png");
    if (!arrow) return;
    const float scale = icon->getInfo()->bigIconOn ? 1.0f : 0.8f;
    const float height = arrow->getContentSize().height;
    arrow->setScale(scale);
    arrow->setPosition(icon->getPositionX(), icon->getPositionY() + icon->getContentSize().height + 0.15f * height);
    const eng::Vec2 bob(0, height * scale / 3);
    arrow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(kArrowBob, bob), eng::MoveBy::create(kArrowBob, eng::Vec2(0, -bob.y)))));
    page->addChild(arrow, kArrowZOrder, kArrowTag);
}

CStageIcon* CSelectStageLayer::getStageIcon(int page, int n) const {
    eng::ui::Layout* holder = m_pages ? m_pages->getPage(page) : nullptr;
    if (!holder) return nullptr;
    for (eng::Node* child : holder->getChildren()) {
        auto* icon = dynamic_cast<CStageIcon*>(child);
        if (icon && icon->getTag() == n) return icon;
    }
    return nullptr;
}

bool CSelectStageLayer::onIconTouchBegan(CStageIcon* icon, eng::Touch* touch) {
    if (m_iconTouchActive || !touchInside(icon, touch)) return false;
    m_iconTouchActive = true;
    CSingleton<CWidgetControler>::getInstance()->setScaleWithZeroAnchorPoint(icon, kPressedScale);
    return true;
}

void CSelectStageLayer::onIconTouchMoved(CStageIcon* icon, eng::Touch* touch) {
    CWidgetControler& press = *CSingleton<CWidgetControler>::getInstance();
    if (touchInside(icon, touch)) {
        press.setScaleWithZeroAnchorPoint(icon, kPressedScale);
    } else {
        press.recoverScaleWithZeroAnchorPoint(icon);
    }
}

void CSelectStageLayer::onIconTouchEnded(CStageIcon* icon, eng::Touch* touch) {
    CSingleton<CWidgetControler>::getInstance()->recoverScaleWithZeroAnchorPoint(icon);
    playSound(kButtonSound);
    if (touchInside(icon, touch)) tapStage(icon);
    m_iconTouchActive = false;
}

void CSelectStageLayer::onIconTouchCancelled(CStageIcon* icon) {
    CSingleton<CWidgetControler>::getInstance()->recoverScaleWithZeroAnchorPoint(icon);
    m_iconTouchActive = false;
}

void CSelectStageLayer::tapStage(CStageIcon* icon) {
    const int index = icon->getTag() + firstStageOf(m_page);
    _StageInfo* stage = icon->getInfo();
    if (index > m_frontier) {
        PromptBox::show(this, "请先通过前一关", 0);
        return;
    }
    if (index != m_frontier && stage->boss == -1) return;   // an ordinary stage already passed
    stages().setClickStage(index);
    CSingleton<CPlayerInfo>::getInstance()->setTouchGameLevelID(index);
    _OpenStageInfoPopLayer(stage);
}

void CSelectStageLayer::_OpenStageInfoPopLayer(_StageInfo*) {
    if (isPopupOpen()) return;
    for (int step : kGuideSteps)
        if (finishGuideStep(step, step + 1)) break;
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    BattleReadyLayer* ready = BattleReadyLayer::create();
    if (!ready) return;
    ready->showLayer(true);
    addChild(ready, kReadyZOrder, kReadyTag);
    setPopupOpen(true);
}

void CSelectStageLayer::closeButtonBack(eng::Ref*, TouchEventType) {
    playSound(kCloseSound);
    removeAfter(kCloseDelay);
}

void CSelectStageLayer::_RemoveFromParent(float dt) {
    setPopupOpen(false);
    CScreenLayer::_RemoveFromParent(dt);
}
