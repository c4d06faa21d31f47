// A label's pixels follow the window's pixels per design point: made at twice
// the font size in a window twice the design size, again when the window
// changes, never below the design size; its size in points stays the same.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GLView.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Label.h"
#include "engine/render/TextRasterizer.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/support/RecordingRenderer.h"

using namespace eng;

namespace {

// Every character a square of the font size; remembers the sizes it was asked to draw at.
class SquareGlyphs : public TextRasterizer {
public:
    explicit SquareGlyphs(std::vector<float>& asked) : asked_(asked) {}
    Size measure(const std::string& utf8, const TextStyle& style) override {
        return Size(style.fontSize * float(utf8.size()), style.fontSize);
    }
    TextBitmap render(const std::string& utf8, const TextStyle& style) override {
        asked_.push_back(style.fontSize);
        TextBitmap bitmap;
        bitmap.width = int(style.fontSize) * int(utf8.size());
        bitmap.height = int(style.fontSize);
        bitmap.rgba.assign(std::size_t(bitmap.width) * std::size_t(bitmap.height) * 4, 255);
        return bitmap;
    }

private:
    std::vector<float>& asked_;
};

class LabelPixelsTest : public EngineTest {
protected:
    testsupport::RecordingRenderer renderer;
    std::vector<float> asked;
    GLView* view = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        view = GLView::create("label");
        view->setDesignSize(960, 540, ScreenFit::EXACT_FIT);
        director->setGLView(view);
        director->setRenderer(&renderer);
        TextRasterizer::setInstance(std::make_unique<SquareGlyphs>(asked));
    }
    void TearDown() override {
        TextRasterizer::setInstance(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(LabelPixelsTest, AreMadeAtTheWindowsPixelsPerPoint) {
    Label* label = Label::createWithFont("abc", "any.ttf", 20);
    label->setPosition(480, 270);
    scene->addChild(label);
    const struct {
        float wide, high;
        float fontPixels;   // the size the text is rasterised at
    } CASES[] = {{960, 540, 20}, {1920, 1080, 40}, {1440, 810, 30}, {480, 270, 20}};
    for (const auto& c : CASES) {
        view->setFrameSize(c.wide, c.high);
        asked.clear();
        step();
        ASSERT_EQ(asked, std::vector<float>{c.fontPixels}) << c.wide << " x " << c.high;
        EXPECT_EQ(label->getPictureSize().width, c.fontPixels * 3);
        EXPECT_EQ(label->getContentSize(), Size(60, 20)) << "the size in points";
    }
    asked.clear();
    step();
    EXPECT_TRUE(asked.empty()) << "an unchanged window draws the same pixels again";
}

}   // namespace
