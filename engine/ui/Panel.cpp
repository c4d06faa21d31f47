/*
 * Draws an optional colour and image behind a container's contents and can clip the container to
 * its rectangle. The colour is a quad emitted in draw, while the image is a protected child sprite
 * that onSizeChanged stretches to fit. Clipping wraps the whole Widget visit in a scissor, so it
 * covers the panel's own drawing as well as its children.
 */
#include "engine/ui/Panel.h"

#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImageLoading.h"

namespace eng::ui {

Panel* Panel::create() {
    return createInitialized<Panel>();
}

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

void Panel::setBackGroundColor(const Rgb& color) {
    backgroundColor_ = color;
    backgroundColorEnabled_ = true;
}

void Panel::setBackGroundImage(const std::string& name, ImageSource type) {
    if (backgroundImage_) {
        removeProtectedChild(backgroundImage_);
        backgroundImage_ = nullptr;
    }
    // Stored before loading, so the name and type are kept even when the image cannot be loaded.
    backgroundImageFile_ = name;
    backgroundImageType_ = type;
    if (name.empty()) return;
    Sprite* image = Sprite::create();
    if (!image || !loadImageInto(*image, name, type, "Panel")) return;
    backgroundImage_ = image;
    addProtectedChild(image, -1);
    // The panel's size has not changed here, so the new image is stretched by a direct call.
    onSizeChanged();
}

void Panel::onSizeChanged() {
    if (!backgroundImage_) return;
    const Size& size = getContentSize();
    const Size& image = backgroundImage_->getContentSize();
    backgroundImage_->setAnchorPoint(Vec2(0.5f, 0.5f));
    backgroundImage_->setPosition(size.width / 2, size.height / 2);
    // Guards the division for an image without a size. A 50 by 50 image in a 200 by 100 panel is
    // scaled by 4 and 2.
    if (image.width > 0 && image.height > 0) {
        backgroundImage_->setScale(size.width / image.width, size.height / image.height);
    }
}

void Panel::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // A hidden or unclipped panel needs no scissor and takes the plain path.
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const Size& size = getContentSize();
    // The scissor is set before Widget::visit, so this panel's world transform is worked out here
    // from its parent's.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.pushScissor(toWorld.applyToRect(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parentDirty);
    // Must match the push above, or the clip would stay on for whatever is drawn next.
    renderer.popScissor();
}

void Panel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (backgroundColorEnabled_) {
        const Size& size = getContentSize();
        // The panel's own background opacity times the displayed one, as a fraction: 128 and 255
        // give about 0.5. The colours below are multiplied by it because the quad is blended as
        // premultiplied; a red of 200 under a white tint becomes about 100.
        const float a = float(backgroundOpacity_) * float(getDisplayedOpacity()) / (255.f * 255.f);
        const Rgb& tint = getDisplayedColor();
        const Rgba c{uint8_t(backgroundColor_.r * tint.r / 255.f * a), uint8_t(backgroundColor_.g * tint.g / 255.f * a),
                     uint8_t(backgroundColor_.b * tint.b / 255.f * a), uint8_t(255 * a)};
        const Vertex quad[4] = {
            {nodeToWorld.apply(Vec2(0, 0)), c, {}},
            {nodeToWorld.apply(Vec2(size.width, 0)), c, {}},
            {nodeToWorld.apply(Vec2(0, size.height)), c, {}},
            {nodeToWorld.apply(Vec2(size.width, size.height)), c, {}},
        };
        // An alpha that truncates to 0 would leave nothing to see, so no quad is sent.
        if (c.a > 0) renderer.drawQuad(nullptr, nullptr, BlendMode::ALPHA_PREMULTIPLIED, quad);
    }
    Widget::draw(renderer, nodeToWorld);
}

Widget* Panel::createCloneInstance() const {
    return Panel::create();
}

void Panel::copySpecialProperties(const Widget* source) {
    auto* layout = dynamic_cast<const Panel*>(source);
    if (!layout) return;
    // Copied as fields, because setBackGroundColor would turn the colour on even when the source
    // has it off.
    backgroundColorEnabled_ = layout->backgroundColorEnabled_;
    backgroundColor_ = layout->backgroundColor_;
    backgroundOpacity_ = layout->backgroundOpacity_;
    clipping_ = layout->clipping_;
    // Goes through the setter so that the copy gets a sprite of its own instead of sharing the
    // source's.
    setBackGroundImage(layout->backgroundImageFile_, layout->backgroundImageType_);
}

}   // namespace eng::ui
