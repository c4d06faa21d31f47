#pragma once
// A bar picture shown from one end up to a percentage of its width.
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };   // the end the bar grows from
    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE, float percent = 0);
    bool init() override;

    void loadTexture(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    const std::string& getTextureFile() const { return textureFile_; }
    void setPercent(float percent);   // clamped to 0-100
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Sprite* getRenderer() const { return bar_; }

    Size getVirtualRendererSize() const override { return barSize_; }
    const char* getTypeName() const override { return "LoadingBar"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    void updateBar();
    Sprite* bar_ = nullptr;   // protected child
    std::string textureFile_;
    ImageSource imageSource_ = ImageSource::IMAGE_FILE;
    Rect fullRect_;   // the whole picture in its texture
    bool fullRectRotated_ = false;
    Size barSize_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
};

}   // namespace eng::ui
