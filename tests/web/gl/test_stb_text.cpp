// The browser's stb_truetype text against the desktop's SDL_ttf text with the
// same font: the same block sizes (what layouts and traces see), the same
// lines, and about the same ink where it is drawn.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/web/StbTextRasterizer.h"

namespace {

long inkSum(const eng::TextBitmap& b) {
    long sum = 0;
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) sum += b.rgba[i];
    return sum;
}

TEST(StbTextRasterizer, MeasuresWrapsAndDrawsAsTheDesktopDoes) {
    eng::FileUtils::getInstance().setSearchPaths({BL_TEST_DATA_DIR "/gl/"});
    eng::SdlTextRasterizer desktop;
    eng::StbTextRasterizer web;
    ASSERT_TRUE(desktop.isReady());
    const struct {
        const char* text;
        float size;
        float wrapWidth;
    } cases[] = {
        {"欢迎来到英雄的世界！点击英雄祭坛", 24, 0},
        {"100/100", 16, 0},
        {"Brisk Lander, score 12345", 20, 0},
        {"恭喜你获得荣耀冲锋，下一关更难了。", 22, 150},
        {"first line\nsecond, longer line", 18, 0},
        {"a long English sentence that has to wrap at spaces", 20, 160},
        {"领取成功", 36, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        eng::TextStyle style;
        style.fontFile = BL_TEST_FONT;
        style.fontSize = c.size;
        style.dimensions = eng::Size(c.wrapWidth, 0);
        const eng::Size expected = desktop.measure(c.text, style);
        const eng::Size got = web.measure(c.text, style);
        // Kerning pairs may move a Latin line by a pixel; lines and line skips are exact.
        EXPECT_NEAR(got.width, expected.width, 1.0f);
        EXPECT_NEAR(got.height, expected.height, 1.0f);
        const eng::TextBitmap a = desktop.render(c.text, style);
        const eng::TextBitmap b = web.render(c.text, style);
        ASSERT_GT(inkSum(a), 0);
        EXPECT_NEAR(double(inkSum(b)), double(inkSum(a)), 0.1 * double(inkSum(a)));
    }
}

TEST(StbTextRasterizer, AMissingFontMeasuresByEstimateAndDrawsNothing) {
    eng::StbTextRasterizer web;
    eng::TextStyle style;
    style.fontFile = "no-such-font.ttf";
    EXPECT_GT(web.measure("abc", style).width, 0);
    EXPECT_TRUE(web.render("abc", style).rgba.empty());
}

}   // namespace
