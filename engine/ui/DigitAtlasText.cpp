/*
 * Wraps a digit atlas label in a widget that sizes itself from the label and keeps it centred.
 * setProperty() builds the label anew from the map's settings, while setString() changes the text
 * of the existing one. Text set before there is a label is only remembered.
 */
#include "engine/ui/DigitAtlasText.h"

#include "engine/nodes/DigitAtlasLabel.h"

namespace eng::ui {

DigitAtlasText* DigitAtlasText::create() {
    return createInitialized<DigitAtlasText>();
}

DigitAtlasText* DigitAtlasText::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                       int itemHeight, const std::string& startChar) {
    DigitAtlasText* widget = create();
    if (widget) widget->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return widget;
}

bool DigitAtlasText::init() {
    ignoreSize_ = true;
    return Widget::init();
}

void DigitAtlasText::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                 const std::string& startChar) {
    text_ = text;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    if (atlas_) {
        removeProtectedChild(atlas_);
        atlas_ = nullptr;
    }
    // Only the first byte counts: "0" or an empty string gives 48. The unsigned cast keeps bytes
    // above 127 from turning negative.
    const int first = startChar.empty() ? '0' : static_cast<unsigned char>(startChar[0]);
    atlas_ = DigitAtlasLabel::create(text, charMapFile, itemWidth, itemHeight, first);   // logs when unusable
    // With an unusable map there is no label: the text is still kept, and getVirtualRendererSize()
    // reports an empty size.
    if (atlas_) addProtectedChild(atlas_, -1, -1);
    updateContentSize();
}

void DigitAtlasText::setString(const std::string& text) {
    text_ = text;
    if (atlas_) atlas_->setString(text);
    updateContentSize();
}

Size DigitAtlasText::getVirtualRendererSize() const {
    return atlas_ ? atlas_->getContentSize() : Size();
}

void DigitAtlasText::onSizeChanged() {
    if (!atlas_) return;
    const Size& size = getContentSize();
    atlas_->setAnchorPoint(Vec2(0.5f, 0.5f));
    atlas_->setPosition(size.width / 2, size.height / 2);
}

Widget* DigitAtlasText::createCloneInstance() const {
    return DigitAtlasText::create();
}

void DigitAtlasText::copySpecialProperties(const Widget* source) {
    auto* atlas = dynamic_cast<const DigitAtlasText*>(source);
    if (!atlas) return;
    // The source never got a map, so only its text is copied; setProperty() would try to build a
    // label from an empty file name.
    if (atlas->charMapFile_.empty()) {
        text_ = atlas->text_;
        return;
    }
    setProperty(atlas->text_, atlas->charMapFile_, atlas->itemWidth_, atlas->itemHeight_, atlas->startChar_);
}

}   // namespace eng::ui
