/*
 * Draws a button from three stacked sprites and a label, and decides which sprite shows. Loading a
 * picture records its name and source, fills the matching sprite and lays the button out again.
 * onSizeChanged() centres the parts, then hands over to onPressStateChanged(), which sets
 * visibility and scale from the enabled, bright and highlighted flags. The sprites and the label
 * exist only once initRenderer() has run, and the loaders and title methods use them unchecked.
 */
#include "engine/ui/Button.h"

#include "engine/core/Sprite.h"
#include "engine/nodes/Label.h"
#include "engine/ui/ImageLoading.h"

namespace eng::ui {

Button* Button::create() {
    return createInitialized<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource type) {
    Button* button = create();
    // Empty names are skipped by the loaders, so a button can be made with a normal picture alone.
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    // Set before Widget::init() so that anything there that depends on it already sees the button
    // taking its picture's size.
    ignoreSize_ = true;
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::initRenderer() {
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    title_ = Label::create();
    addProtectedChild(normal_, -2, -1);
    addProtectedChild(pressed_, -2, -1);
    addProtectedChild(disabled_, -2, -1);
    addProtectedChild(title_, -1, -1);
    // No pressed or disabled picture is loaded yet, so this hides both sprites and leaves the
    // normal one visible.
    onPressStateChanged();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, ImageSource type) {
    // An empty name keeps the current picture; it does not clear it.
    if (name.empty()) return;
    normalFile_ = name;
    normalType_ = type;
    loadImageInto(*normal_, name, type, "Button");
    normalSize_ = normal_->getContentSize();
    // A button with a fixed size that was never given one adopts the picture's: a 120x40 picture
    // makes it 120x40. A size already chosen is kept, and the picture is stretched to it.
    if (!ignoreSize_ && customSize_ == Size()) customSize_ = normalSize_;
    updateContentSize();
}

void Button::loadTexturePressed(const std::string& name, ImageSource type) {
    if (name.empty()) return;
    pressedFile_ = name;
    pressedType_ = type;
    // The flag decides whether this sprite may stand in for the normal one; when loading fails,
    // the normal picture shows while pressed.
    pressedLoaded_ = loadImageInto(*pressed_, name, type, "Button");
    // Called directly because the button's size has not changed, yet the new picture still needs
    // centring and scaling.
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& name, ImageSource type) {
    if (name.empty()) return;
    disabledFile_ = name;
    disabledType_ = type;
    disabledLoaded_ = loadImageInto(*disabled_, name, type, "Button");
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
}
const std::string& Button::getTitleText() const {
    return title_->getString();
}
void Button::setTitleFontName(const std::string& fontFile) {
    title_->setFontFile(fontFile);
}
const std::string& Button::getTitleFontName() const {
    return title_->getFontFile();
}
void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
}
float Button::getTitleFontSize() const {
    return title_->getFontSize();
}

void Button::setTitleColor(const Rgb& color) {
    // The title is made fully opaque; any alpha set on the label itself is lost here, and
    // getTitleColor() leaves alpha out.
    title_->setTextColor(Rgba{color.r, color.g, color.b, 255});
}

Rgb Button::getTitleColor() const {
    const Rgba& c = title_->getTextColor();
    return Rgb{c.r, c.g, c.b};
}

void Button::onSizeChanged() {
    // The sprites and label are created together in initRenderer(), so testing one covers all
    // four.
    if (!normal_) return;
    const Size& size = getContentSize();
    for (Node* renderer : {static_cast<Node*>(normal_), static_cast<Node*>(pressed_), static_cast<Node*>(disabled_),
                           static_cast<Node*>(title_)}) {
        renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
        renderer->setPosition(size.width / 2, size.height / 2);
    }
    onPressStateChanged();
}

// Stretches a picture to the button only when the size is fixed: a 100x30 texture in a 200x60
// button scales by 2, or 2.2 with a zoom of 1.1. Otherwise the scale is the zoom alone. The test
// for positive texture sizes avoids dividing by zero.
void Button::fitRenderer(Sprite* sprite, bool loaded, float zoom) {
    const Size& size = getContentSize();
    const Size& texture = sprite->getContentSize();
    float sx = 1, sy = 1;
    if (loaded && !ignoreSize_ && texture.width > 0 && texture.height > 0) {
        sx = size.width / texture.width;
        sy = size.height / texture.height;
    }
    sprite->setScale(sx * zoom, sy * zoom);
}

void Button::onPressStateChanged() {
    if (!normal_) return;
    // Disabled wins over pressed, so a highlighted button that becomes disabled loses both its
    // pressed picture and its zoom.
    const bool disabled = !enabled_ || !bright_;
    const bool pressed = !disabled && highlighted_;
    // Exactly one of the three sprites ends up visible: disabled or pressed when that state holds
    // and its picture loaded, normal in the other cases.
    normal_->setVisible((!disabled || !disabledLoaded_) && (!pressed || !pressedLoaded_));
    pressed_->setVisible(pressed && pressedLoaded_);
    disabled_->setVisible(disabled && disabledLoaded_);
    // Zoom the pictures about the centre; the widget's own size and hit area stay.
    const float zoom = pressed && pressedZoom_ ? 1 + zoomScale_ : 1;
    fitRenderer(normal_, true, zoom);
    fitRenderer(pressed_, pressedLoaded_, zoom);
    fitRenderer(disabled_, disabledLoaded_, zoom);
    // The title follows the zoom but is never stretched to the button's size.
    title_->setScale(zoom);
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* source) {
    auto* button = dynamic_cast<const Button*>(source);
    // A source of another type copies nothing.
    if (!button) return;
    // Pictures are loaded again by name and source, because each button has sprites of its own.
    loadTextureNormal(button->normalFile_, button->normalType_);
    loadTexturePressed(button->pressedFile_, button->pressedType_);
    loadTextureDisabled(button->disabledFile_, button->disabledType_);
    title_->setFontFile(button->title_->getFontFile());
    title_->setFontSize(button->title_->getFontSize());
    title_->setTextColor(button->title_->getTextColor());
    title_->setString(button->title_->getString());
    pressedZoom_ = button->pressedZoom_;
    zoomScale_ = button->zoomScale_;
}

}   // namespace eng::ui
