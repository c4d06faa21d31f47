/*
 * Shows either the about page or the help pages from one layer, with showLayer choosing the layout
 * and wiring its controls; on the help pages a page turn then updates the counter.
 */
#include "src/misc/AboutLayer.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

void AboutLayer::showLayer(bool about) {
    loadLayout(about ? "UI/ui_about.json" : "UI/ui_help.json", 2, 2);
    bindTouchEnded(findWidget("background/close"), 0, &AboutLayer::clickButtonBack);
    // The about page stops here, so pageLabel_ stays null for it.
    if (about) return;
    pageLabel_ = findWidget<eng::ui::Text>("background/Label");
    if (auto* pages = findWidget<eng::ui::PageView>("background/PageView")) {
        pages->addEventListener([this](eng::Ref* sender, eng::ui::PageView::EventType) { pageviewCallBack(sender); });
    }
}

void AboutLayer::clickButtonBack(eng::Ref*, WidgetTouch) {
    removeAfter(0.1f);
}

void AboutLayer::pageviewCallBack(eng::Ref* sender) {
    auto* pages = static_cast<eng::ui::PageView*>(sender);
    // The index starts at 0 and the counter at 1: index 2 reads "3/3", with the total fixed in the
    // text.
    int page = pages->getCurPageIndex() + 1;
    eng::log("about", "当前第几页----->%d", page);
    if (!pageLabel_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d/3", page);
    pageLabel_->setString(text);
}
