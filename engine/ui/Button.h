/*
 * Declares a widget that swaps between three pictures and can grow while pressed. The load calls
 * keep the file names and sources, so that a clone can repeat them, and flags record whether the
 * optional pictures loaded. The protected overrides react to size and press changes by updating
 * the same sprites and label.
 */
#pragma once
// A button with normal, pressed and disabled pictures and an optional title.
// Pressed shows the pressed picture (the normal one when it has none);
// disabled or not bright shows the disabled picture (again falling back to
// normal). Zooming while pressed is off unless enabled.
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Label;
class Sprite;
}   // namespace eng

namespace eng::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          ImageSource type = ImageSource::IMAGE_FILE);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ImageSource type = ImageSource::IMAGE_FILE);
    void loadTextureNormal(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    void loadTexturePressed(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    void loadTextureDisabled(const std::string& name, ImageSource type = ImageSource::IMAGE_FILE);
    // The name last asked for, kept even when its picture could not be loaded.
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Rgb& color);
    Rgb getTitleColor() const;
    // Null until initRenderer() has run. The label stays a child of the button, which goes on
    // setting its position and scale.
    Label* getTitleRenderer() const { return title_; }

    void setPressedActionEnabled(bool on) {
        pressedZoom_ = on;
        // Applied at once, so a button that is being held grows or shrinks right away.
        onPressStateChanged();
    }
    bool isPressedActionEnabled() const { return pressedZoom_; }
    // Only stored: a button already pressed keeps its scale until the next press or size change.
    // The default 0.1 gives a pressed scale of 1.1.
    void setZoomScale(float scale) { zoomScale_ = scale; }   // pressed scale is 1 + this
    float getZoomScale() const { return zoomScale_; }

    // The normal picture's own size, before any stretching; the pressed and disabled pictures do
    // not affect it.
    Size getVirtualRendererSize() const override { return normalSize_; }
    const char* getTypeName() const override { return "Button"; }

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    void fitRenderer(Sprite* sprite, bool loaded, float zoom);
    Sprite* normal_ = nullptr;   // protected children
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    std::string normalFile_, pressedFile_, disabledFile_;
    ImageSource normalType_ = ImageSource::IMAGE_FILE, pressedType_ = ImageSource::IMAGE_FILE,
                disabledType_ = ImageSource::IMAGE_FILE;
    // The normal picture has no such flag, as it is the fallback whether or not it loaded.
    bool pressedLoaded_ = false, disabledLoaded_ = false;
    Size normalSize_;
    bool pressedZoom_ = false;
    float zoomScale_ = 0.1f;
};

}   // namespace eng::ui
