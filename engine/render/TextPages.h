#pragma once
// Shared pages for the pictures of text: every label's bitmap is packed into a
// few large textures instead of one texture each, so that a screen's labels
// batch into a call or two. Each bitmap gets a border of copies of its edge
// pixels, so that sampling next to its edges gives what a texture of its own
// (clamped at its edges) would: the pixels drawn are the same. A page whose
// labels are all gone is used again from the start; with every page full, a
// label keeps a texture of its own. Changed bitmaps upload only their rows.
#include <cstdint>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace eng {

class Texture;

// Where a bitmap sits: its page and its pixels' rectangle inside it (border excluded).
struct TextPlace {
    Texture* page = nullptr;   // null: not placed
    int pageIndex = -1;
    int x = 0, y = 0, width = 0, height = 0;
};

class TextPages {
public:
    static constexpr int PAGE_SIDE = 1024;
    static constexpr int MAX_PAGES = 4;

    static TextPages& getInstance();

    // Puts the bitmap in a page; a place of the same size is written over
    // where it is. False (the place emptied) when it fits in no page.
    bool place(TextPlace& place, const TextBitmap& bitmap);
    // The place is free for others.
    void release(TextPlace& place);

private:
    struct Page {
        Texture* texture = nullptr;
        int shelfY = 0, shelfHeight = 0, shelfX = 0;   // the open shelf
        int live = 0;                                  // places in use
    };
    bool allocate(int width, int height, TextPlace& place);
    bool allocateIn(std::size_t index, int width, int height, TextPlace& place);
    void write(const TextPlace& place, const TextBitmap& bitmap);

    std::vector<Page> pages_;
};

}   // namespace eng
