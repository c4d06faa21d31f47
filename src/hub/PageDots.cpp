/*
 * Lays out one plain dot per page and moves a single lit dot over the current one. initWithPages
 * must succeed before setCurrent is used, as that reads both the lit dot and the row.
 */
#include "src/hub/PageDots.h"

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"

namespace {

constexpr const char* DOT_PICTURE = "UI/stage/page_dot.png";
constexpr const char* LIT_PICTURE = "UI/stage/page_dot_lit.png";

}   // namespace

PageDots* PageDots::create(int pages) {
    auto* dots = new PageDots();
    if (dots->initWithPages(pages)) {
        dots->autorelease();
        return dots;
    }
    delete dots;
    return nullptr;
}

bool PageDots::initWithPages(int pages) {
    if (!init()) return false;
    lit_ = eng::Sprite::create(LIT_PICTURE);
    if (!lit_) {
        eng::log("PageDots", "%s: missing; the map shows no page dots", LIT_PICTURE);
        return false;
    }
    // Half the row's width to the left of the node, so the row is centred: 5 pages run from -52 to
    // 52, 4 pages from -39 to 39.
    const float first = -SPACING * float(pages - 1) / 2;
    for (int page = 0; page < pages; ++page) {
        eng::Sprite* dot = eng::Sprite::create(DOT_PICTURE);
        if (!dot) {
            eng::log("PageDots", "%s: missing; the map shows no page dots", DOT_PICTURE);
            return false;
        }
        dot->setPosition(first + SPACING * float(page), 0);
        addChild(dot, 0);
        dots_.push_back(dot);
    }
    // Drawn above the plain dots, so it covers the one it stands on.
    addChild(lit_, 1);
    setCurrent(0);
    return true;
}

void PageDots::setCurrent(int page) {
    // Also covers a row with no pages, where dots_ is empty and must not be indexed.
    if (page < 0 || page >= getPageCount()) return;
    current_ = page;
    lit_->setPosition(dots_[page]->getPosition());
}
