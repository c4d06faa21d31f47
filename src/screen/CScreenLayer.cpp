/*
 * Implements what the screens share: layout loading, layout animations, delayed removal, pop-up
 * tracing and the tutorial steps. A screen loads its layout into root_, which animations and
 * widget lookups then work on. Closing plays an animation and leaves the removal to a one-shot
 * timer. The pop-up flag and the tutorial progress live in singletons, so they are shared between
 * screens and outlast each of them.
 */
#include "src/screen/CScreenLayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "src/app/CSingleton.h"
#include "src/data/CPlayerGuideInfo.h"
#include "src/progress/CPlayerInfo.h"
#include "src/screen/PlayerGuide.h"

void CScreenLayer::_RemoveFromParent(float) {
    removeFromParentAndCleanup(true);
}

bool CScreenLayer::isPopupOpen() {
    return CSingleton<CPlayerInfo>::getInstance()->getLayerOpenType();
}

void CScreenLayer::setPopupOpen(bool open) {
    CSingleton<CPlayerInfo>::getInstance()->setLayerOpenType(open);
}

// A layer sitting directly in a scene, or without a parent, is no pop-up; one added to any other
// node is.
bool CScreenLayer::isPopup() const {
    return getParent() && !dynamic_cast<eng::Scene*>(getParent());
}

namespace {

void tracePopup(const CScreenLayer& screen, const char* what) {
    if (!eng::trace::isEnabled()) return;
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below, which also accepts null.
    // On failure the raw type name is traced.
    char* name = abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status);
    eng::trace::event("popup", std::string(status == 0 && name ? name : typeid(screen).name()) + " " + what);
    std::free(name);
}

}   // namespace

void CScreenLayer::onEnter() {
    eng::Layer::onEnter();
    if (isPopup()) tracePopup(*this, "open");
}

void CScreenLayer::onExit() {
    // The check needs the parent link, so it runs before the base class handles the exit.
    if (isPopup()) tracePopup(*this, "close");
    eng::Layer::onExit();
}

int CScreenLayer::guideStep() {
    return CSingleton<CPlayerGuideInfo>::getInstance()->getGuideNum();
}

int CScreenLayer::peekGuideStep() {
    return CSingleton<CPlayerGuideInfo>::getInstance()->peekGuideNum();
}

bool CScreenLayer::finishGuideStep(int step, int next) {
    // On a mismatch neither the overlay nor the stored progress is touched.
    if (guideStep() != step) return false;
    removeChildByTag(GUIDE_TAG, true);
    CSingleton<CPlayerGuideInfo>::getInstance()->setGuideNum(next);
    return true;
}

PlayerGuide* CScreenLayer::showGuideStep(int step, eng::Node* parent, int holeStep) {
    PlayerGuide* guide = PlayerGuide::create();
    if (!guide) return nullptr;
    eng::Node* target = parent ? parent : this;
    // The old overlay goes before the new one is added: both carry GUIDE_TAG, and a removal by tag
    // could not tell them apart.
    target->removeChildByTag(GUIDE_TAG, true);
    guide->setTag(GUIDE_TAG);
    guide->showLayer(step, holeStep < 0 ? step : holeStep);
    target->addChild(guide, GUIDE_Z_ORDER);
    return guide;
}

// With step 3 and next 4: progress 3 moves to 4 and shows 4; progress 4 stays and still shows 4;
// progress 7 changes nothing. The result of finishGuideStep is ignored for the sake of the second
// case.
void CScreenLayer::advanceGuideStep(int step, int next, eng::Node* parent) {
    finishGuideStep(step, next);
    if (peekGuideStep() == next) showGuideStep(next, parent);
}

eng::ui::Widget* CScreenLayer::loadLayout(const std::string& file, int zOrder, int tag) {
    // The new root is built before the old one is removed, so a failed load leaves the screen with
    // the layout it had.
    eng::ui::Widget* root = eng::ui::LayoutReader::createWidget(file);
    if (!root) {
        eng::log("screen", "screen: no layout %s", file.c_str());
        return nullptr;
    }
    if (root_) root_->removeFromParentAndCleanup(true);
    root_ = root;
    addChild(root, zOrder, tag);
    return root;
}

bool CScreenLayer::playScreenAnimation(const std::string& name) {
    if (!root_) return false;
    // Closing takes over from an opening still under way: left running, the
    // opening's last keys would pop the shrunk panel back to full size.
    if (name == "Animation1") eng::ui::stopLayoutAnimation(root_, "Animation0");
    return eng::ui::playLayoutAnimation(root_, name);
}

bool CScreenLayer::pressFeedback(eng::Ref* sender, WidgetTouch type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (node) node->setScale(type == WidgetTouch::BEGAN ? 1.05f : 1.0f);
    return type == WidgetTouch::ENDED;
}

void CScreenLayer::placeListRow(eng::ui::ScrollView* list, eng::Node* row, int index, float rowHeight) {
    const eng::Size content = list->getInnerContainerSize();
    const eng::Size size = row->getContentSize();
    const eng::Vec2 anchor = row->getAnchorPoint();
    // In a 400 x 600 container, row 0 of size 300 x 100 with anchor (0.5, 0.5) and rowHeight 110
    // goes to x 50 + 150 = 200 and y 600 - 110 + 50 = 540. The anchor terms turn the wanted lower
    // left corner into the position of the anchor point.
    row->setPosition((content.width - size.width) / 2 + anchor.x * size.width,
                     content.height - static_cast<float>(index + 1) * rowHeight + anchor.y * size.height);
}

void CScreenLayer::closeWithAnimation(float delay) {
    playScreenAnimation("Animation1");
    removeAfter(delay);
}

// The flag is never cleared, so a screen can begin closing once in its life.
bool CScreenLayer::beginClosing() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

void CScreenLayer::removeAfter(float delay) {
    // The pointer names a virtual method, so a screen that overrides _RemoveFromParent gets its
    // own version called.
    scheduleOnce(&CScreenLayer::_RemoveFromParent, delay);
}

eng::Scene* CScreenLayer::wrapInScene(eng::Layer* screen, const char* sceneName) {
    eng::Scene* scene = eng::Scene::create();
    scene->setName(sceneName);
    // A null screen gives an empty scene, not a null one.
    if (screen) scene->addChild(screen, 0, 0);
    return scene;
}
