/*
 * Shows a string through a Label held as a protected child and keeps the sizes of widget and label
 * in step. Setters that can alter the text's extent change the label and then call
 * updateContentSize, which either takes the label's size or, for a fixed text area, passes the
 * widget's size to the label through onSizeChanged. The accessors use the label directly, so
 * initRenderer must have run before them.
 */
#include "engine/ui/Text.h"

#include "engine/nodes/Label.h"

namespace eng::ui {

Text* Text::create() {
    return createInitialized<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* widget = create();
    if (!widget) return nullptr;
    widget->setFontName(fontFile);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    ignoreSize_ = true;
    return Widget::init();
}

void Text::initRenderer() {
    label_ = Label::create();
    addProtectedChild(label_, -1, -1);
}

Size Text::getVirtualRendererSize() const {
    return label_ ? label_->getContentSize() : Size();
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    updateContentSize();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    updateContentSize();
}

const std::string& Text::getFontName() const {
    return label_->getFontFile();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    updateContentSize();
}

float Text::getFontSize() const {
    return label_->getFontSize();
}
void Text::setTextColor(const Rgba& color) {
    label_->setTextColor(color);
}
const Rgba& Text::getTextColor() const {
    return label_->getTextColor();
}
TextHAlign Text::getTextHorizontalAlignment() const {
    return label_->getHorizontalAlignment();
}
TextVAlign Text::getTextVerticalAlignment() const {
    return label_->getVerticalAlignment();
}

void Text::setTextHorizontalAlignment(TextHAlign align) {
    label_->setHorizontalAlignment(align);
    updateContentSize();
}

void Text::setTextVerticalAlignment(TextVAlign align) {
    label_->setVerticalAlignment(align);
    updateContentSize();
}

void Text::setTextAreaSize(const Size& size) {
    // The flag has to change first: setContentSize ends in updateContentSize, which would
    // otherwise still choose the text's own size.
    ignoreSize_ = false;
    setContentSize(size);
}

void Text::onSizeChanged() {
    if (!label_) return;
    const Size& size = getContentSize();
    if (!ignoreSize_) label_->setDimensions(size);
    // With its anchor in the middle the label is centred: a widget of 120 by 20 places it at (60,
    // 10).
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    label_->setPosition(size.width / 2, size.height / 2);
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

// Writes to the label without a size update for each property, because Widget::copyProperties does
// one afterwards, when ignoreSize_ and customSize_ are already copied.
void Text::copySpecialProperties(const Widget* source) {
    auto* text = dynamic_cast<const Text*>(source);
    if (!text) return;
    const Label* from = text->label_;
    label_->setFontFile(from->getFontFile());
    label_->setFontSize(from->getFontSize());
    label_->setDimensions(from->getDimensions());
    label_->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
    label_->setTextColor(from->getTextColor());
    label_->setString(from->getString());
}

}   // namespace eng::ui
