/*
 * Swaps the image widget's renderer for a GreySprite and forwards the grey switch to it.
 */
#include "src/widgets/GreyImageView.h"

#include "src/widgets/GreySprite.h"

GreyImageView* GreyImageView::create() {
    return eng::createInitialized<GreyImageView>();
}

void GreyImageView::initRenderer() {
    imageRenderer_ = GreySprite::create();
    addProtectedChild(imageRenderer_, -1, -1);
}

eng::ui::Widget* GreyImageView::createCloneInstance() const {
    return GreyImageView::create();
}

GreySprite* GreyImageView::getGreyRenderer() const {
    // The cast relies on initRenderer() having created the renderer as a GreySprite; a different
    // renderer there would break it.
    return static_cast<GreySprite*>(imageRenderer_);
}

void GreyImageView::setGrey(bool grey) {
    if (imageRenderer_) getGreyRenderer()->setGrey(grey);
}

bool GreyImageView::isGrey() const {
    return imageRenderer_ && getGreyRenderer()->isGrey();
}
