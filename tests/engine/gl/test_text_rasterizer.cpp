// SDL_ttf text: CJK glyphs come out as pixels, lines wrap to the width at
// spaces or between CJK characters, and the block aligns inside its dimensions.
#include <numeric>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace {

// Each test gets its own rasterizer and style, so the dimensions, alignment or font it changes do
// not reach the next test.
class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setSearchPaths({BL_TEST_DATA_DIR "/gl/"});
        style.fontFile = BL_TEST_FONT;
        style.fontSize = 24;
        ASSERT_TRUE(text.isReady());
    }
    // Columns [from, to) of the bitmap that hold any coverage.
    static bool anyInk(const eng::TextBitmap& b, int from, int to) {
        // Pixels are four bytes each, row after row without padding, and byte 3 is alpha. The
        // threshold of 64 skips faint smoothed edges. The caller must keep the column range within
        // the width, or the index runs into the next row.
        for (int y = 0; y < b.height; ++y)
            for (int x = from; x < to; ++x)
                if (b.rgba[(std::size_t(y) * b.width + x) * 4 + 3] > 64) return true;
        return false;
    }
    // Counts the rows in [from, to) that hold at least one inked pixel, leaving each row at the
    // first one found. Rows past the bitmap's height would read beyond the buffer, so callers
    // check the height first.
    static int inkRows(const eng::TextBitmap& b, int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y) {
            bool ink = false;
            for (int x = 0; x < b.width && !ink; ++x) ink = b.rgba[(std::size_t(y) * b.width + x) * 4 + 3] > 64;
            rows += ink;
        }
        return rows;
    }
    eng::SdlTextRasterizer text;
    eng::TextStyle style;
};

TEST_F(TextRasterizerTest, ChineseRendersAsGlyphsOfPremultipliedWhite) {
    eng::TextBitmap b = text.render("勇者出发", style);
    ASSERT_GT(b.width, 0);
    const eng::Size size = text.measure("勇者出发", style);
    EXPECT_EQ(b.width, int(size.width));
    EXPECT_EQ(b.height, int(size.height));
    // Four full-width glyphs: ink in each quarter, a good share of covered pixels.
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(anyInk(b, q * b.width / 4, (q + 1) * b.width / 4)) << "glyph " << q;
    // In premultiplied white the three colour bytes equal alpha, at partly covered edge pixels
    // too. Straight alpha would leave 255 beside a smaller alpha and be counted in notWhite.
    std::size_t covered = 0, notWhite = 0;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
        notWhite += !(b.rgba[i] == b.rgba[i + 3] && b.rgba[i + 1] == b.rgba[i + 3] && b.rgba[i + 2] == b.rgba[i + 3]);
        covered += b.rgba[i + 3] > 128;
    }
    EXPECT_EQ(notWhite, 0u) << "premultiplied white";
    // At least a twentieth of the area must be more than half opaque, so a few stray pixels do not
    // pass for glyphs.
    EXPECT_GT(covered, std::size_t(b.width * b.height / 20));
}

TEST_F(TextRasterizerTest, WrappingBreaksCjkBetweenCharactersAndLatinAtSpaces) {
    struct Case {
        const char* text;
        float width;
        std::size_t minLines;
    };
    const Case cases[] = {
        {"每次进入关卡消耗十点体力，体力会随时间恢复。", 120, 3},
        {"the quick brown fox jumps over the lazy dog", 120, 3},
        {"混合 mixed 文字 text 一起", 90, 2},
    };
    for (const Case& c : cases) {
        style.dimensions = eng::Size(c.width, 0);
        auto lines = text.layoutLines(c.text, style);
        EXPECT_GE(lines.size(), c.minLines) << c.text;
        std::string joined;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            // The line is measured again with SDL_ttf itself, at the same font and size, so the
            // width check does not rely on the rasterizer's own figures.
            TTF_Font* font = TTF_OpenFont(BL_TEST_FONT, 24);
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            TTF_CloseFont(font);
            EXPECT_LE(w, int(c.width)) << "'" << line << "' of " << c.text;
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            // rfind with position 0 can match only at the start, which makes it a starts-with
            // test. The comma takes several bytes in UTF-8, so comparing front() would not do.
            EXPECT_NE(line.rfind("，", 0), 0u) << "closing punctuation never starts a line";
            joined += line;
        }
        std::string expected = c.text;
        // Spaces at a break may be dropped from the lines, so they are removed from both sides and
        // only the other characters are compared, in order.
        std::erase(expected, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected) << "nothing lost or repeated";
    }
    style.dimensions = eng::Size(70, 0);
    for (const std::string& line : text.layoutLines("the quick brown fox", style)) {
        std::size_t start = 0;
        // end runs one past the last character so that the final word is checked too. For "quick
        // brown" the words are cut at 5 and 11. A leading or doubled space would give an empty
        // word and fail.
        for (std::size_t end = 0; end <= line.size(); ++end) {
            if (end == line.size() || line[end] == ' ') {
                const std::string word = line.substr(start, end - start);
                EXPECT_TRUE(word == "the" || word == "quick" || word == "brown" || word == "fox") << "'" << word << "'";
                start = end + 1;
            }
        }
    }
}

TEST_F(TextRasterizerTest, NewlinesStartLinesAndAWordWiderThanTheBoxIsCut) {
    // The blank line between the two newlines counts as a line of its own, hence three.
    EXPECT_EQ(text.layoutLines("一\n\n二", style).size(), 3u);
    style.dimensions = eng::Size(30, 0);
    auto lines = text.layoutLines("abcdefghijklmnop", style);
    EXPECT_GT(lines.size(), 2u);
    // With no space to break at, the word is cut between letters. The pieces must join to exactly
    // the input, so no hyphen or space may be added.
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string()), "abcdefghijklmnop");
}

TEST_F(TextRasterizerTest, DimensionsWinAndAlignmentPlacesTheInk) {
    style.dimensions = eng::Size(300, 100);
    EXPECT_EQ(text.measure("金币", style), eng::Size(300, 100));
    struct Case {
        eng::TextHAlign h;
        eng::TextVAlign v;
        int inkFrom, inkTo;       // columns that must hold ink
        int emptyFrom, emptyTo;   // columns that must not
        bool inkAtTop;
    };
    // Two full-width glyphs at size 24 take about 48 columns: roughly 0 to 48 at the left, 126 to
    // 174 in the centre and 252 to 300 at the right. The ranges leave some slack around those.
    const Case cases[] = {
        {eng::TextHAlign::LEFT, eng::TextVAlign::TOP, 0, 40, 100, 300, true},
        {eng::TextHAlign::CENTER, eng::TextVAlign::CENTER, 130, 170, 0, 100, false},
        {eng::TextHAlign::RIGHT, eng::TextVAlign::BOTTOM, 260, 300, 0, 200, false},
    };
    for (const Case& c : cases) {
        style.hAlign = c.h;
        style.vAlign = c.v;
        eng::TextBitmap b = text.render("金币", style);
        // These must be fatal, since the column and row ranges below index into a 300 x 100
        // bitmap.
        ASSERT_EQ(b.width, 300);
        ASSERT_EQ(b.height, 100);
        EXPECT_TRUE(anyInk(b, c.inkFrom, c.inkTo)) << int(c.h);
        EXPECT_FALSE(anyInk(b, c.emptyFrom, c.emptyTo)) << int(c.h);
        // Row 0 is the top of the bitmap, so only the TOP case may have ink in the first 30 rows.
        EXPECT_EQ(inkRows(b, 0, 30) > 0, c.inkAtTop) << int(c.v);
        if (c.v == eng::TextVAlign::BOTTOM) {
            EXPECT_GT(inkRows(b, 70, 100), 0);
        }
    }
}

TEST_F(TextRasterizerTest, MissingFontFallsBackToAnEstimateAndDrawsNothing) {
    style.fontFile = "fonts/NoSuchFont.ttf";
    // Without the font, measure still gives a width for layout to work with, while render returns
    // an empty bitmap.
    EXPECT_GT(text.measure("hello", style).width, 0);
    EXPECT_EQ(text.render("hello", style).width, 0);
    style.fontFile = BL_TEST_FONT;
    EXPECT_EQ(text.render("", style).rgba.size(), 0u);
}

}   // namespace
