/*
 * Shows a picture cropped to a percentage of its width, using one sprite held as a protected
 * child. Loading a picture records its whole texture region, and updateBar derives the visible
 * crop, scale and anchor from that record whenever the percentage, direction or size changes.
 * Nothing is laid out until a picture name has been set.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/core/Sprite.h"
#include "engine/ui/ImageLoading.h"

namespace eng::ui {

LoadingBar* LoadingBar::create() {
    return createInitialized<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& name, ImageSource type, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    ignoreSize_ = true;
    if (!Widget::init()) return false;
    bar_ = Sprite::create();
    addProtectedChild(bar_, -1, -1);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, ImageSource type) {
    // An empty name keeps the current picture.
    if (name.empty() || !bar_) return;
    textureFile_ = name;
    imageSource_ = type;
    if (!loadImageInto(*bar_, name, type, "LoadingBar")) return;
    // Kept uncropped, because updateBar cuts each crop from this rectangle; cutting from the
    // previous crop would shrink the bar further each time.
    fullRect_ = bar_->getTextureRect();
    fullRectRotated_ = bar_->isTextureRectRotated();
    barSize_ = fullRect_.size;
    if (!ignoreSize_ && customSize_ == Size()) customSize_ = barSize_;
    updateContentSize();
}

void LoadingBar::setPercent(float percent) {
    percent = std::clamp(percent, 0.f, 100.f);
    // Compared after clamping, so 150 on a full bar changes nothing.
    if (percent == percent_) return;
    percent_ = percent;
    updateBar();
}

void LoadingBar::setDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    updateBar();
}

void LoadingBar::onSizeChanged() {
    updateBar();
}

void LoadingBar::updateBar() {
    if (!bar_ || textureFile_.empty()) return;
    const float part = percent_ / 100.f;
    // Crop the region along the picture's width; a region stored rotated runs
    // that width down the texture instead of across it.
    Rect crop = fullRect_;
    crop.size.width = fullRect_.size.width * part;
    if (direction_ == Direction::RIGHT) {
        // Growing from the right keeps the right end of the picture: at 25% of a 200 wide region
        // the crop is 50 wide and starts 150 further in.
        const float skipped = fullRect_.size.width - crop.size.width;
        if (fullRectRotated_) {
            crop.origin.y += skipped;
        } else {
            crop.origin.x += skipped;
        }
    }
    bar_->setTextureRect(crop, fullRectRotated_, crop.size);
    const Size& size = getContentSize();
    // Scaled by the whole picture's width, not the crop's: a 200 wide picture in a 400 wide bar
    // gets 2, so a 50 wide crop covers 100, still 25%.
    const float sx = barSize_.width > 0 && !ignoreSize_ ? size.width / barSize_.width : 1;
    const float sy = barSize_.height > 0 && !ignoreSize_ ? size.height / barSize_.height : 1;
    bar_->setScale(sx, sy);
    if (direction_ == Direction::LEFT) {
        bar_->setAnchorPoint(Vec2(0, 0.5f));
        bar_->setPosition(0, size.height / 2);
    } else {
        bar_->setAnchorPoint(Vec2(1, 0.5f));
        bar_->setPosition(size.width, size.height / 2);
    }
    bar_->setVisible(percent_ > 0);
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(const Widget* source) {
    auto* bar = dynamic_cast<const LoadingBar*>(source);
    if (!bar) return;
    // Set directly rather than through the setters, so the bar is laid out once the picture is
    // there too.
    direction_ = bar->direction_;
    percent_ = bar->percent_;
    loadTexture(bar->textureFile_, bar->imageSource_);
    updateBar();
}

}   // namespace eng::ui
