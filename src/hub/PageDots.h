#pragma once
// A row of dots under a paged view, one per page, the current page's lit: it
// tells the player how many pages there are and which one is shown.
#include <vector>

#include "engine/core/Node.h"

namespace eng {
class Sprite;
}

class PageDots : public eng::Node {
public:
    static constexpr float SPACING = 26;   // between the dots' middles

    // Null when the dots' pictures are missing; the row is centred on the node's position.
    static PageDots* create(int pages);
    bool initWithPages(int pages);

    void setCurrent(int page);   // a page out of range leaves it as it is
    int getCurrent() const { return current_; }
    int getPageCount() const { return static_cast<int>(dots_.size()); }
    eng::Sprite* getLitDot() const { return lit_; }
    eng::Sprite* getDot(int page) const { return page >= 0 && page < getPageCount() ? dots_[page] : nullptr; }

private:
    std::vector<eng::Sprite*> dots_;   // children
    eng::Sprite* lit_ = nullptr;       // a child, over the current page's dot
    int current_ = 0;
};
