/*
 * Shows one picture through a protected sprite that is kept fitted to the widget. Loading goes
 * through loadImageInto(), then imageTextureLoaded() records the picture's size, and
 * onSizeChanged() centres and scales the sprite from that size.
 */
#include "engine/ui/ImageView.h"

#include "engine/core/Sprite.h"
#include "engine/ui/ImageLoading.h"

namespace eng::ui {

ImageView* ImageView::create() {
    return createInitialized<ImageView>();
}

ImageView* ImageView::create(const std::string& name, ImageSource type) {
    ImageView* view = create();
    if (view) view->loadTexture(name, type);
    return view;
}

bool ImageView::init() {
    ignoreSize_ = true;
    return Widget::init();
}

void ImageView::initRenderer() {
    imageRenderer_ = Sprite::create();
    addProtectedChild(imageRenderer_, -1, -1);
}

void ImageView::loadTexture(const std::string& name, ImageSource type) {
    if (name.empty() || !imageRenderer_) return;
    // Stored before the load, so both fields name the requested picture even when it is missing
    // and the sprite keeps the old one.
    textureFile_ = name;
    imageSource_ = type;
    loadImageInto(*imageRenderer_, name, type, "ImageView");
    imageTextureLoaded();
}

void ImageView::imageTextureLoaded() {
    imageTextureSize_ = imageRenderer_->getContentSize();
    imageRenderer_->setFlippedX(flippedX_);
    imageRenderer_->setFlippedY(flippedY_);
    // A custom size that was already set survives a change of picture.
    if (!ignoreSize_ && customSize_ == Size()) customSize_ = imageTextureSize_;
    updateContentSize();
}

void ImageView::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    if (imageRenderer_) imageRenderer_->setFlippedX(flipped);
}

void ImageView::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    if (imageRenderer_) imageRenderer_->setFlippedY(flipped);
}

void ImageView::onSizeChanged() {
    if (!imageRenderer_) return;
    const Size& size = getContentSize();
    imageRenderer_->setAnchorPoint(Vec2(0.5f, 0.5f));
    imageRenderer_->setPosition(size.width / 2, size.height / 2);
    // The size test also keeps the division below from dividing by zero.
    if (ignoreSize_ || imageTextureSize_.width <= 0 || imageTextureSize_.height <= 0) {
        imageRenderer_->setScale(1, 1);
    } else {
        // A 50x50 picture in a 100x50 widget gets scale (2, 1).
        imageRenderer_->setScale(size.width / imageTextureSize_.width, size.height / imageTextureSize_.height);
    }
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* source) {
    auto* image = dynamic_cast<const ImageView*>(source);
    if (!image) return;
    // The flips are copied first because loadTexture() applies them to the sprite.
    flippedX_ = image->flippedX_;
    flippedY_ = image->flippedY_;
    loadTexture(image->textureFile_, image->imageSource_);
}

}   // namespace eng::ui
