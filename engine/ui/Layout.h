#pragma once
// A panel: a container widget with an optional solid background colour or
// background image, that can clip its children to its rectangle.
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setBackGroundColorEnabled(bool on) { backgroundColorEnabled_ = on; }
    bool isBackGroundColorEnabled() const { return backgroundColorEnabled_; }
    void setBackGroundColor(const Color3B& color);   // also turns the colour on
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    // Stretched over the whole panel; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return backgroundImageFile_; }
    TextureResType getBackGroundImageResType() const { return backgroundImageType_; }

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
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    std::string backgroundImageFile_;
    TextureResType backgroundImageType_ = TextureResType::LOCAL;
    Sprite* backgroundImage_ = nullptr;   // protected child
    bool clipping_ = false;
};

}  // namespace eng::ui
