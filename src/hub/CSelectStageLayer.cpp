/*
 * Builds the chapter map from the stage tables and turns touches into page turns or the choice of
 * a stage. init loads the layout, takes the frontier (the current stage's index, counted across
 * all chapters) and has updateState fill the pages with icons, numbers and listeners. A tap goes
 * from onIconTouchBegan through onIconTouchEnded to tapStage, which checks the stage against the
 * frontier before _OpenStageInfoPopLayer opens battle preparation. page_ ties these together:
 * turnTo keeps the view, title and dots in step with it, and tapStage needs it to work out the
 * tapped stage's index.
 */
#include "src/hub/CSelectStageLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "src/app/CSingleton.h"
#include "src/data/CMusicInfo.h"
#include "src/data/CStageInfo.h"
#include "src/data/FixedIds.h"
#include "src/guide/GuideRoute.h"
#include "src/hub/BattleReadyLayer.h"
#include "src/hub/CStageIcon.h"
#include "src/hub/PageDots.h"
#include "src/misc/PromptBox.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/TableAccess.h"
#include "src/widgets/CWidgetControler.h"

namespace {

constexpr int PAGE_SOUND = 8;
constexpr float CLOSE_DELAY = 0.1f;
constexpr float ARROW_BOB = 0.5f;   // seconds each way

// Tutorial steps shown on the map, and the step opening a stage moves each to.
constexpr int GUIDE_STEPS[] = {5, 19, 27};

// The touch lies in the icon's rectangle (in its page's space).
bool touchInside(const CStageIcon* icon, const eng::Touch* touch) {
    // The icon's box is in its page's coordinates, so the touch is converted through the page.
    // That takes the page's present scroll position into account.
    const eng::Node* page = icon->getParent();
    if (!page) return false;
    return icon->getBoundingBox().containsPoint(page->convertToNodeSpace(touch->getLocation()));
}

}   // namespace

bool CSelectStageLayer::init() {
    if (!CScreenLayer::init()) return false;
    if (!loadLayout("UI/ui_guanka.json", ROOT_Z_ORDER, ROOT_TAG)) return false;
    if (chapters_.empty()) chapters_ = stages().getChapterInfo();
    // Read once here and not refreshed later in this class, so icons and tap checks keep working
    // from the same frontier for as long as the layer lives.
    frontier_ = stages().getCurrnetStage();

    pages_ = findWidget<eng::ui::PageView>("Page_BackBox");
    if (pages_) {
        // The page view's own touch handling is off, so a page turns through turnTo, which also
        // updates page_, the title and the dots.
        pages_->setTouchEnabled(false);
    } else {
        eng::log("CSelectStageLayer", "UI/ui_guanka.json: no \"Page_BackBox\"; the map shows no stage");
    }
    for (int k = 0; k < TITLES; ++k) {
        titles_[k] = findWidget<eng::ui::ImageView>("Panel_scene/stageName/words_" + std::to_string(k));
        if (titles_[k]) titles_[k]->setVisible(false);
    }
    // Needs chapters_, frontier_ and pages_ set first: pageOfStage limits its result by the number
    // of pages and chapters.
    page_ = pageOfStage(frontier_);
    if (pages_) pages_->setCurPageIndex(page_);
    showTitle(page_);

    swipeArea_ = findWidget<eng::ui::ImageView>("Panel_scene_1");
    if (swipeArea_) {
        auto* swipe = eng::TouchListener::create();
        // The swipe listener lets its touches pass on to other listeners, as its area may share
        // the screen with buttons and icons.
        swipe->setSwallowTouches(false);
        swipe->onTouchBegan = [this](eng::Touch* touch) {
            const eng::Node* area = swipeArea_;
            return area->getBoundingBox().containsPoint(area->getParent()->convertToNodeSpace(touch->getLocation()));
        };
        swipe->onTouchEnded = [this](eng::Touch* touch) { onSwipeEnded(touch); };
        eng::Director::getInstance()->getEventDispatcher()->addNodeListener(swipe, swipeArea_);
    }

    const int pageCount = pages_ ? static_cast<int>(pages_->getPages().size()) : 0;
    // Runs after frontier_ is known, because each icon's look is chosen by comparing its stage
    // with it.
    for (int page = 0; page < pageCount; ++page) updateState(page);
    // With a single page or none there is nothing to turn to, so dots_ stays null; it is also null
    // when the row can't be created. Users of dots_ must check it.
    if (pageCount > 1) dots_ = PageDots::create(pageCount);
    if (dots_) {
        dots_->setPosition(eng::Director::getInstance()->getWinSize().width / 2, DOTS_Y);
        dots_->setCurrent(page_);
        addChild(dots_, DOTS_Z_ORDER);
    }

    bindTouchEnded(findWidget("close"), &CSelectStageLayer::closeButtonBack);

    // Past the map's own step (back after a relaunch) the stage of that step still leads on.
    const int step = guideStep();
    const int mapStep = GuideRoute::stageMapStepFor(step);
    if (mapStep != GuideRoute::NONE) showGuideStep(step, nullptr, mapStep);
    return true;
}

// Adds up the stage counts of the chapters before the page. With chapters of 10 and 12 stages,
// page 0 starts at 0, page 1 at 10 and page 2 at 22.
int CSelectStageLayer::firstStageOf(int page) const {
    int first = 0;
    for (int c = 0; c < page && c < static_cast<int>(chapters_.size()); ++c) first += chapters_[c]->stageCount;
    return first;
}

int CSelectStageLayer::pageOfStage(int stage) const {
    const int pageCount = pages_ ? static_cast<int>(pages_->getPages().size()) : 0;
    // The layout and the table may disagree in length, so the shorter one sets the last page: 5
    // pages and 4 chapters give 3. With no pages this is -1, and the outer max below still returns
    // 0.
    const int last = std::min(pageCount, static_cast<int>(chapters_.size())) - 1;
    return std::max(0, std::min(stages().getChapterOfStage(stage), last));
}

void CSelectStageLayer::showTitle(int page) {
    for (eng::ui::ImageView* title : titles_) {
        if (title) title->setVisible(false);
    }
    // getTitle returns null for a page beyond the title pictures, which then shows no title.
    if (eng::ui::ImageView* title = getTitle(page)) title->setVisible(true);
    if (page >= 0 && page < static_cast<int>(chapters_.size())) {
        eng::log("CSelectStageLayer", "chapter %s", chapters_[page]->name.c_str());
    }
}

// Uses pages_ unchecked, so call it only with a page view and a page in range. onSwipeEnded
// ensures both: without a page view the count and page_ are 0 and neither of its branches is
// taken.
void CSelectStageLayer::turnTo(int page) {
    playSound(PAGE_SOUND);
    pages_->scrollToPage(page);
    page_ = page;
    showTitle(page);
    if (dots_) dots_->setCurrent(page);
}

void CSelectStageLayer::onSwipeEnded(eng::Touch* touch) {
    // Positive when the finger moved left, which leads to the next page. From x 500 to x 380 gives
    // 120 and turns forward; a move of exactly 100 does nothing, nor does a swipe past the first
    // or last page.
    const float dx = touch->getStartLocation().x - touch->getLocation().x;
    if (dx <= SWIPE_DISTANCE && dx >= -SWIPE_DISTANCE) return;
    const int pageCount = pages_ ? static_cast<int>(pages_->getPages().size()) : 0;
    if (dx > 0 && page_ + 1 < pageCount) {
        turnTo(page_ + 1);
    } else if (dx < 0 && page_ > 0) {
        turnTo(page_ - 1);
    }
}

// Only adds children, so call it once per page: a second call would lay another set of icons and
// listeners over the first. A page without a chapter in the table is left as the layout made it.
void CSelectStageLayer::updateState(int page) {
    eng::ui::Panel* holder = pages_ ? pages_->getPage(page) : nullptr;
    if (!holder || page >= static_cast<int>(chapters_.size())) return;
    const int count = chapters_[page]->stageCount;
    for (int n = 0; n < count; ++n) {
        _StageInfo* stage = stages().getStageInfoByStageNum(page, n);
        CStageIcon* icon = stage ? CStageIcon::createWithStageInfo(stage) : nullptr;
        if (!icon) continue;
        icon->setPosition(stage->mapX, stage->mapY);
        // The tag is the stage's number within its page; tapStage adds firstStageOf(page_) to get
        // back to the index across chapters.
        icon->setTag(stage->stageNum);
        holder->addChild(icon);
        // stage->id counts across chapters, like frontier_. A boss value of -1 marks an ordinary
        // stage, and only those change picture when current or passed; a boss stage keeps its own
        // picture and is just greyed while locked.
        if (stage->id == frontier_) {
            if (stage->boss == -1) icon->loadTexture("curSmallLevel.png", eng::ui::ImageSource::SHEET_FRAME);
            _addArrow(holder, icon);
        } else if (stage->id > frontier_) {
            icon->setGrey(true);
        } else if (stage->boss == -1) {
            icon->loadTexture("passLevel.png", eng::ui::ImageSource::SHEET_FRAME);
        }
        // Comes after the position and picture are set, since createNumber places the digits from
        // the icon's position and current size. The number is the page's child, not the icon's, so
        // greying or pressing the icon is not applied to it as a child.
        if (eng::ui::DigitAtlasText* number = icon->createNumber())
            holder->addChild(number, NUMBER_Z_ORDER, NUMBER_TAG + stage->stageNum);

        auto* listener = eng::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, icon](eng::Touch* touch) { return onIconTouchBegan(icon, touch); };
        listener->onTouchMoved = [this, icon](eng::Touch* touch) { onIconTouchMoved(icon, touch); };
        listener->onTouchEnded = [this, icon](eng::Touch* touch) { onIconTouchEnded(icon, touch); };
        listener->onTouchCancelled = [this, icon](eng::Touch*) { onIconTouchCancelled(icon); };
        eng::Director::getInstance()->getEventDispatcher()->addNodeListener(listener, icon);
    }
}

void CSelectStageLayer::_addArrow(eng::ui::Widget* page, CStageIcon* icon) {
    eng::Sprite* arrow = eng::Sprite::createWithFrameName("arrow.png");
    if (!arrow) return;
    const float scale = icon->getInfo()->bigIconOn ? 1.0f : 0.8f;
    const float height = arrow->getContentSize().height;
    arrow->setScale(scale);
    // The arrow rises by a third of its drawn height. A 60-high arrow moves 20 at scale 1 and 16
    // at scale 0.8.
    const float bob = height * scale / 3;
    arrow->setAnchorPoint(eng::Vec2(0.5f, 1));   // hangs from that point, its tip just over the icon
    // Over a stage in the page's top row the arrow hangs lower, tip on the icon,
    // so that its bob still ends at the screen's top edge.
    const float top = std::min(icon->getPositionY() + icon->getContentSize().height + 0.15f * height,
                               page->getContentSize().height - bob);
    // With a 60-high arrow at scale 1, a 100-high icon at y 300 puts the arrow's top at 300 + 100
    // + 9 = 409 and its tip at 349, by the icon's upper edge at 350. On a 640-high page an icon at
    // y 560 would give 669, so the limit of 620 applies and the bob ends at 640.
    arrow->setPosition(icon->getPositionX(), top);
    auto* up = eng::MoveBy::create(ARROW_BOB, eng::Vec2(0, bob));
    auto* down = eng::MoveBy::create(ARROW_BOB, eng::Vec2(0, -bob));
    // The two moves are relative and cancel out, so the arrow doesn't drift however long it
    // repeats.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(up, down)));
    page->addChild(arrow, ARROW_Z_ORDER, ARROW_TAG);
}

CStageIcon* CSelectStageLayer::getStageIcon(int page, int n) const {
    eng::ui::Panel* holder = pages_ ? pages_->getPage(page) : nullptr;
    if (!holder) return nullptr;
    for (eng::Node* child : holder->getChildren()) {
        // Numbers and the arrow are children of the same page, so the type is checked as well as
        // the tag.
        auto* icon = dynamic_cast<CStageIcon*>(child);
        if (icon && icon->getTag() == n) return icon;
    }
    return nullptr;
}

eng::ui::DigitAtlasText* CSelectStageLayer::getStageNumber(int page, int n) const {
    eng::ui::Panel* holder = pages_ ? pages_->getPage(page) : nullptr;
    return holder ? dynamic_cast<eng::ui::DigitAtlasText*>(holder->getChildByTag(NUMBER_TAG + n)) : nullptr;
}

bool CSelectStageLayer::onIconTouchBegan(CStageIcon* icon, eng::Touch* touch) {
    // The flag is shared by the icons of all pages. It must be cleared on both ways out, ended and
    // cancelled, or no icon could be pressed again.
    if (iconTouchActive_ || !touchInside(icon, touch)) return false;
    iconTouchActive_ = true;
    CSingleton<CWidgetControler>::getInstance()->setScaleWithZeroAnchorPoint(icon, PRESSED_SCALE);
    return true;
}

void CSelectStageLayer::onIconTouchMoved(CStageIcon* icon, eng::Touch* touch) {
    CWidgetControler& press = *CSingleton<CWidgetControler>::getInstance();
    // Sliding off the icon undoes the pressed look and sliding back restores it, matching what a
    // release at that point would do.
    if (touchInside(icon, touch)) {
        press.setScaleWithZeroAnchorPoint(icon, PRESSED_SCALE);
    } else {
        press.recoverScaleWithZeroAnchorPoint(icon);
    }
}

void CSelectStageLayer::onIconTouchEnded(CStageIcon* icon, eng::Touch* touch) {
    CSingleton<CWidgetControler>::getInstance()->recoverScaleWithZeroAnchorPoint(icon);
    playSound(BUTTON_SOUND);
    // A release outside the icon still plays the sound but chooses nothing. The flag is cleared
    // only after tapStage returns.
    if (touchInside(icon, touch)) tapStage(icon);
    iconTouchActive_ = false;
}

void CSelectStageLayer::onIconTouchCancelled(CStageIcon* icon) {
    CSingleton<CWidgetControler>::getInstance()->recoverScaleWithZeroAnchorPoint(icon);
    iconTouchActive_ = false;
}

// Assumes the icon is on the page shown. Tag 3 on page 1, after a chapter of 10 stages, gives
// index 13: with the frontier at 12 it is locked, at 13 it opens, and at 14 it opens only for a
// boss stage or the tutorial's stage.
void CSelectStageLayer::tapStage(CStageIcon* icon) {
    const int index = icon->getTag() + firstStageOf(page_);
    _StageInfo* stage = icon->getInfo();
    if (index > frontier_) {
        PromptBox::show(this, "请先通过前一关", 0);
        return;
    }
    // An ordinary stage already passed, unless the tutorial's run is on it (won
    // before its guided run, from a run cut short or a run started by the host).
    if (index != frontier_ && stage->boss == -1 && index != GuideRoute::stageFor(peekGuideStep())) return;
    // The choice is stored before battle preparation is created; the pop-up itself is not handed
    // the stage.
    stages().setClickStage(index);
    CSingleton<CPlayerInfo>::getInstance()->setTouchGameLevelID(index);
    _OpenStageInfoPopLayer(stage);
}

void CSelectStageLayer::_OpenStageInfoPopLayer(_StageInfo*) {
    if (isPopupOpen()) return;
    for (int step : GUIDE_STEPS) {
        // Stops at the first step that finishGuideStep reports as finished, so one opening
        // advances the tutorial once, for example from 5 to 6.
        if (finishGuideStep(step, step + 1)) break;
    }
    removeChildByTag(GUIDE_TAG, true);
    CSingleton<CPlayerInfo>::getInstance()->setWuJinStageOn(false);
    BattleReadyLayer* ready = BattleReadyLayer::create();
    if (!ready) return;
    ready->showLayer(true);
    addChild(ready, READY_Z_ORDER, READY_TAG);
    // Set only once the pop-up is on the map. If creation fails the flag stays clear and a later
    // tap can try again.
    setPopupOpen(true);
}

void CSelectStageLayer::closeButtonBack(eng::Ref*, WidgetTouch) {
    playSound(CLOSE_SOUND);
    removeAfter(CLOSE_DELAY);
}

void CSelectStageLayer::_RemoveFromParent(float dt) {
    // Leaving the map gives up the pop-up flag first, then lets the base class do the removal.
    setPopupOpen(false);
    CScreenLayer::_RemoveFromParent(dt);
}
