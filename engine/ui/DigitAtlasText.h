#pragma once
// Text drawn from a digit atlas (see DigitAtlasLabel and docs/formats.md).
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class DigitAtlasLabel;
}

namespace eng::ui {

class DigitAtlasText : public Widget {
public:
    static DigitAtlasText* create();
    static DigitAtlasText* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, const std::string& startChar);
    bool init() override;

    // startChar: the character of the map's first glyph ("0" for a digit map).
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    DigitAtlasLabel* getRenderer() const { return atlas_; }

    Size getVirtualRendererSize() const override;
    const char* getTypeName() const override { return "DigitAtlasText"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    DigitAtlasLabel* atlas_ = nullptr;   // protected child once a map is set
    std::string text_, charMapFile_, startChar_;
    int itemWidth_ = 0, itemHeight_ = 0;
};

}   // namespace eng::ui
