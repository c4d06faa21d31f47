#pragma once
// A panel: a container widget with an optional solid background colour or
// background image, that can clip its children to its rectangle.
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Panel : public Widget {
public:
    static Panel* create();
    bool init() override;

    void setBackGroundColorEnabled(bool on) { backgroundColorEnabled_ = on; }
    bool isBackGroundColorEnabled() const { return backgroundColorEnabled_; }
    void setBackGroundColor(const Rgb& color);   // also turns the colour on
    const Rgb& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    // Stretched over the whole panel; an empty name removes it.
    void setBackGroundImage(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    const std::string& getBackGroundImageFile() const { return backgroundImageFile_; }
    ImageSource getBackGroundImageResType() const { return backgroundImageType_; }

    // Children outside the panel are neither drawn nor touchable.
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    const char* getTypeName() const override { return "Panel"; }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    bool backgroundColorEnabled_ = false;
    Rgb backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    std::string backgroundImageFile_;
    ImageSource backgroundImageType_ = ImageSource::IMAGE_FILE;
    Sprite* backgroundImage_ = nullptr;   // protected child
    bool clipping_ = false;
};

}   // namespace eng::ui
