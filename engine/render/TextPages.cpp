#include "engine/render/TextPages.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Texture.h"

namespace eng {

TextPages& TextPages::getInstance() {
    // Lives until the process ends, like the other caches: destroyed at exit
    // its retained pages would be released after the texture store has gone.
    static TextPages* pages = new TextPages();
    return *pages;
}

bool TextPages::place(TextPlace& place, const TextBitmap& bitmap) {
    if (place.page && (place.width != bitmap.width || place.height != bitmap.height)) release(place);
    if (!place.page && !allocate(bitmap.width, bitmap.height, place)) return false;
    write(place, bitmap);
    return true;
}

void TextPages::release(TextPlace& place) {
    if (place.page && place.pageIndex >= 0 && std::size_t(place.pageIndex) < pages_.size()) {
        Page& page = pages_[std::size_t(place.pageIndex)];
        if (--page.live == 0) page.shelfY = page.shelfHeight = page.shelfX = 0;   // empty: from the start again
    }
    place = TextPlace();
}

// First fit in the open shelves of the pages there are, then a new page.
bool TextPages::allocate(int width, int height, TextPlace& place) {
    if (width <= 0 || height <= 0 || width + 2 > PAGE_SIDE || height + 2 > PAGE_SIDE) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (allocateIn(i, width, height, place)) return true;
    }
    if (pages_.size() >= std::size_t(MAX_PAGES)) return false;
    Page page;
    page.texture = Texture::createWithPixels(std::vector<uint8_t>(std::size_t(PAGE_SIDE) * PAGE_SIDE * 4, 0), PAGE_SIDE,
                                             PAGE_SIDE);
    page.texture->retain();
    pages_.push_back(page);
    return allocateIn(pages_.size() - 1, width, height, place);
}

bool TextPages::allocateIn(std::size_t index, int width, int height, TextPlace& place) {
    Page& page = pages_[index];
    const int w = width + 2, h = height + 2;   // with the border
    const bool fitsOpenShelf = page.shelfHeight > 0 && page.shelfX + w <= PAGE_SIDE && h <= page.shelfHeight;
    if (!fitsOpenShelf) {
        // A new shelf under the open one, as tall as this bitmap.
        const int top = page.shelfY + page.shelfHeight;
        if (top + h > PAGE_SIDE) return false;
        page.shelfY = top;
        page.shelfX = 0;
        page.shelfHeight = h;
    }
    place.page = page.texture;
    place.pageIndex = int(index);
    place.x = page.shelfX + 1;
    place.y = page.shelfY + 1;
    place.width = width;
    place.height = height;
    page.shelfX += w;
    ++page.live;
    return true;
}

// The bitmap's rows, each with its edge pixels repeated left and right, and
// its first and last rows repeated above and below.
void TextPages::write(const TextPlace& place, const TextBitmap& bitmap) {
    uint8_t* pixels = place.page->editPixels();
    const std::size_t stride = std::size_t(PAGE_SIDE) * 4;
    for (int row = -1; row <= place.height; ++row) {
        const int from = std::clamp(row, 0, place.height - 1);
        const uint8_t* src = bitmap.rgba.data() + std::size_t(from) * std::size_t(place.width) * 4;
        uint8_t* dst = pixels + std::size_t(place.y + row) * stride + std::size_t(place.x - 1) * 4;
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, std::size_t(place.width) * 4);
        std::memcpy(dst + std::size_t(place.width + 1) * 4, src + std::size_t(place.width - 1) * 4, 4);
    }
    place.page->markRowsChanged(place.y - 1, place.y + place.height + 1);
}

}   // namespace eng
