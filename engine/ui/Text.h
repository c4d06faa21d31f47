#pragma once
// A text label in a TrueType font. The widget takes the text's size; with
// ignoreContentAdaptWithSize(false) its own size becomes the text area and
// long text wraps inside it.
#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Rgba& color);
    const Rgba& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlign align);
    TextHAlign getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlign align);
    TextVAlign getTextVerticalAlignment() const;
    // Sets a fixed text area (wrapping) and stops following the text's size.
    void setTextAreaSize(const Size& size);
    Label* getRenderer() const { return label_; }

    Size getVirtualRendererSize() const override;
    const char* getTypeName() const override { return "Text"; }

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    Label* label_ = nullptr;   // protected child
};

}   // namespace eng::ui
