/*
 * Shows text through a LabelAtlas that is rebuilt whenever setProperty() is called. The text and
 * map settings are also kept in the widget, so a clone can build its own atlas from them. Until a
 * usable map is set atlas_ is null, and the methods here allow for that.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/nodes/LabelAtlas.h"

namespace eng::ui {

TextAtlas* TextAtlas::create() { return createAutoreleased<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
    TextAtlas* widget = create();
    if (widget) widget->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return widget;
}

bool TextAtlas::init() {
    ignoreSize_ = true;
    return Widget::init();
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    text_ = text;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Removal drops the list's reference, so the pointer is cleared at once; create() below may
    // leave it null.
    if (atlas_) {
        removeProtectedChild(atlas_);
        atlas_ = nullptr;
    }
    // Only the first byte counts, and an empty string means '0'. The cast keeps bytes above 127
    // positive: 0xE9 gives 233 even where char is signed.
    const int first = startChar.empty() ? '0' : static_cast<unsigned char>(startChar[0]);
    atlas_ = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, first);   // logs when unusable
    if (atlas_) addProtectedChild(atlas_, -1, -1);
    updateContentSize();
}

void TextAtlas::setString(const std::string& text) {
    // Stored even without an atlas, so getString() still returns it.
    text_ = text;
    if (atlas_) atlas_->setString(text);
    updateContentSize();
}

Size TextAtlas::getVirtualRendererSize() const { return atlas_ ? atlas_->getContentSize() : Size(); }

// Centres the glyphs without scaling them to the widget's size.
void TextAtlas::onSizeChanged() {
    if (!atlas_) return;
    const Size& size = getContentSize();
    atlas_->setAnchorPoint(Vec2(0.5f, 0.5f));
    atlas_->setPosition(size.width / 2, size.height / 2);
}

Widget* TextAtlas::createCloneInstance() const { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(const Widget* source) {
    auto* atlas = dynamic_cast<const TextAtlas*>(source);
    if (!atlas) return;
    // Without a map there is no atlas to build, so just the text is carried over.
    if (atlas->charMapFile_.empty()) {
        text_ = atlas->text_;
        return;
    }
    setProperty(atlas->text_, atlas->charMapFile_, atlas->itemWidth_, atlas->itemHeight_, atlas->startChar_);
}

}  // namespace eng::ui
