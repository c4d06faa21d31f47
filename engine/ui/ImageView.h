#pragma once
// A picture from an image file or a sprite frame. The widget takes the
// picture's size; with ignoreContentAdaptWithSize(false) the picture is
// stretched over the widget's own size instead. Subclasses may replace the
// renderer sprite in initRenderer() (for example with a sprite drawn grey).
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    bool init() override;

    // An empty name does nothing; a missing picture keeps the previous one (and logs).
    virtual void loadTexture(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    const std::string& getTextureFile() const { return textureFile_; }
    ImageSource getImageSource() const { return imageSource_; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    Sprite* getRenderer() const { return imageRenderer_; }

    Size getVirtualRendererSize() const override { return imageTextureSize_; }
    const char* getTypeName() const override { return "ImageView"; }

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    // After the renderer got a new picture: adopt its size, re-apply the flips,
    // and fit the renderer to the widget again.
    void imageTextureLoaded();
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

    Sprite* imageRenderer_ = nullptr;   // protected child, z -1
    std::string textureFile_;
    ImageSource imageSource_ = ImageSource::IMAGE_FILE;
    Size imageTextureSize_;
    bool flippedX_ = false, flippedY_ = false;
};

}   // namespace eng::ui
