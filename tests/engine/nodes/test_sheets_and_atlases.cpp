/*
 * Writes small sheets and pictures into a temporary directory and checks how the frame cache,
 * sprites and digit labels read them. SheetTest prepares the files, the search path and empty
 * caches, and the tests start from there. The first three cover one sheet being loaded, removed
 * and refused. The fourth loads an index, after which a picture's file name leads to a rectangle
 * on a shared page, so frames and glyph cells have to be offset and limited by that rectangle. The
 * last follows label text through cell lookup and quad count to the recorded vertices.
 */
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/nodes/DigitAtlasLabel.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

using namespace eng;

namespace {

// The turned frame is also trimmed, and its numbers have to agree: 40 x 20 centred in 48 x 24
// leaves margins of 4 and 2, and the offset (3,-2) shifts that to 4 + 3 = 7 from the left and 2 +
// 2 = 4 from the top, which is the origin in sourceColorRect. Offset y therefore counts upwards.
// Change these values together.
const char* SHEET = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{2,2},{64,32}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{64,32}}</string>
      <key>sourceSize</key><string>{64,32}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{70,2},{40,20}}</string>
      <key>offset</key><string>{3,-2}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{7,4},{40,20}}</string>
      <key>sourceSize</key><string>{48,24}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>icons.png</string>
    <key>size</key><string>{128,64}</string>
  </dict>
</dict></plist>)";

// The frame and texture caches are single instances that outlive a test, so the fixture empties
// them around the files it writes.
class SheetTest : public EngineTest {
protected:
    testsupport::TempDir dir{"bl_sheets"};
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();

    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dir / "UI/Icon");
        testsupport::writePngHeader((dir / "UI/Icon/icons.png").string(), 128, 64);
        // 130 pixels make 13 cells of 10, which is enough for the characters '0' to '<'.
        testsupport::writePngHeader((dir / "digits.png").string(), 130, 16);
        testsupport::writeText((dir / "UI/Icon/icon.plist").string(), SHEET);
        FileUtils::getInstance().setSearchPaths({dir.str() + "/"});
        // The same file names are written again for each test, so a texture cached by name must
        // not survive from the test before.
        TextureCache::getInstance().removeAllTextures();
        cache.removeAll();
    }
    void TearDown() override {
        cache.removeAll();
        EngineTest::TearDown();
    }
};

TEST_F(SheetTest, ReadsPlainRotatedAndTrimmedFrames) {
    ASSERT_TRUE(cache.addSheet("UI/Icon/icon.plist"));
    EXPECT_TRUE(cache.isSheetLoaded("UI/Icon/icon.plist"));
    SpriteFrame* plain = cache.getFrame("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(2, 2, 64, 32));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 128);   // textureFileName, next to the sheet

    SpriteFrame* turned = cache.getFrame("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getRect(), Rect(70, 2, 40, 20));   // unrotated size
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Vec2(3, -2));
    EXPECT_EQ(turned->getOriginalSize(), Size(48, 24));
    Sprite* sprite = Sprite::createWithFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(48, 24));   // the untrimmed size
}

TEST_F(SheetTest, RemovingASheetRemovesOnlyItsFrames) {
    ASSERT_TRUE(cache.addSheet("UI/Icon/icon.plist"));
    // This frame shares the sheet's texture but did not come from the sheet. Removal must go by
    // the frames the sheet added; going by texture would take this one too.
    cache.addSpriteFrame(
        SpriteFrame::create(cache.getFrame("plain.png")->getTexture(), Rect(0, 0, 1, 1), false, Vec2(), Size()),
        "other.png");
    cache.removeSheet("UI/Icon/icon.plist");
    EXPECT_EQ(cache.getFrame("plain.png"), nullptr);
    EXPECT_EQ(cache.getFrame("turned.png"), nullptr);
    EXPECT_NE(cache.getFrame("other.png"), nullptr);
    EXPECT_FALSE(cache.isSheetLoaded("UI/Icon/icon.plist"));
    EXPECT_TRUE(cache.addSheet("UI/Icon/icon.plist"));   // and it can come back
    EXPECT_NE(cache.getFrame("turned.png"), nullptr);
}

// A refused sheet must leave nothing behind: each case checks the return value, a log line with
// the file and the cause, and that neither a frame nor the loaded mark remains.
TEST_F(SheetTest, BrokenSheetsLogAndAddNothing) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const std::string good(SHEET);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        // Only the first match is replaced. If the text is not found, find returns npos and
        // replace throws, so a case that no longer fits SHEET fails loudly instead of testing the
        // good sheet.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const Case cases[] = {
        {"not XML", "<plist>\n<dict>\n<key>frames</key>\n</plist>", "line 2: XML error"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"bad rectangle", replaced("{{70,2},{40,20}}", "{{70,2},{40}}"), "turned.png"},
        {"letters in a rectangle", replaced("{{70,2},{40,20}}", "{{70,2},{forty,20}}"), "turned.png"},
        {"empty frame", replaced("{{70,2},{40,20}}", "{{70,2},{0,20}}"), "turned.png"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>", "has no value"},
        {"unsupported format", replaced("<integer>2</integer>", "<integer>9</integer>"), "format 9"},
        {"format past any int", replaced("<integer>2</integer>", "<integer>1e30</integer>"), "format 1e30"},
        {"negative format", replaced("<integer>2</integer>", "<integer>-1</integer>"), "format -1"},
        {"missing texture", replaced("icons.png", "nothing.png"), "nothing.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeText((dir / "broken.plist").string(), c.text);
        testsupport::LogCapture log;
        EXPECT_FALSE(cache.addSheet("broken.plist"));
        EXPECT_TRUE(log.contains("broken.plist"));
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines.empty() ? "" : log.lines.back());
        // In the rectangle cases plain.png is valid and stands before the broken turned.png, so
        // this catches a loader that adds frames while it is still reading.
        EXPECT_EQ(cache.getFrame("plain.png"), nullptr);
        EXPECT_FALSE(cache.isSheetLoaded("broken.plist"));
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(cache.addSheet("absent.plist"));
    EXPECT_TRUE(log.contains("absent.plist"));
}

// A shared sheet whose frames are named by picture files: a digit map and
// the icon sheet's own picture, as the asset generator packs them.
const char* SHARED = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>digits.png</key><dict><key>frame</key><string>{{200,2},{130,16}}</string></dict>
    <key>UI/Icon/icons.png</key><dict><key>frame</key><string>{{2,100},{128,64}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>shared_0.png</string></dict>
</dict></plist>)";

TEST_F(SheetTest, PicturesNamedByFileAreDrawnFromTheSharedSheetOnceItsIndexIsLoaded) {
    std::filesystem::create_directories(dir / "Sheets");
    testsupport::writePngHeader((dir / "Sheets/shared_0.png").string(), 512, 256);
    testsupport::writeText((dir / "Sheets/shared_0.plist").string(), SHARED);
    // The second entry does not exist. It has to be logged with its line number in the index,
    // while the call still succeeds with the first entry.
    testsupport::writeText((dir / "Sheets/index.txt").string(), "Sheets/shared_0.plist\nSheets/gone.png\n");
    EXPECT_EQ(Sprite::create("digits.png")->getTexture()->getPixelsWide(), 130) << "before: the file itself";
    {
        testsupport::LogCapture log;
        EXPECT_TRUE(cache.addSheetsFromIndex("Sheets/index.txt"));
        EXPECT_TRUE(log.contains("Sheets/index.txt:2"));
    }
    // Asks for the page by name to get the cached texture, so that the checks below can compare
    // pointers.
    const Texture* shared = TextureCache::getInstance().addImage("Sheets/shared_0.png");

    Sprite* sprite = Sprite::create("digits.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), shared);
    EXPECT_EQ(sprite->getTextureRect(), Rect(200, 2, 130, 16));
    // The shared sheet gives only a frame rectangle, so the untrimmed size falls back to that of
    // the frame.
    EXPECT_EQ(sprite->getContentSize(), Size(130, 16));

    // Digit cells are counted within the frame, not across the whole page.
    DigitAtlasLabel* label = DigitAtlasLabel::create("9<", "digits.png", 10, 16, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), shared);
    // '<' is cell 60 - 48 = 12, the last of the 130 / 10 = 13 in the frame. '=' would be cell 13,
    // which a page 512 pixels wide has room for, so it is refused only if the frame sets the
    // limit.
    int column = -1, row = -1;
    EXPECT_TRUE(label->glyphCell('<', column, row));
    EXPECT_FALSE(label->glyphCell('=', column, row));

    // A sheet whose picture was packed: its frames lie inside that picture's frame.
    ASSERT_TRUE(cache.addSheet("UI/Icon/icon.plist", "UI/Icon/icons.png"));
    SpriteFrame* plain = cache.getFrame("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), shared);
    // The icon sheet's own origin (2,2) is added to the packed picture's origin (2,100), giving
    // (4,102). The size does not change.
    EXPECT_EQ(plain->getRect(), Rect(4, 102, 64, 32));
}

TEST_F(SheetTest, DigitAtlasMapsCharactersFromTheStartCharacter) {
    // 13 glyphs of 10 x 16: "0123456789:;<".
    DigitAtlasLabel* label = DigitAtlasLabel::create("90<100", "digits.png", 10, 16, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(60, 16));
    int column = -1, row = -1;
    ASSERT_TRUE(label->glyphCell('<', column, row));
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(label->glyphCell('/', column, row));   // before the start character
    EXPECT_FALSE(label->glyphCell('=', column, row));   // past the last glyph
    EXPECT_EQ(label->getQuadCount(), 6u);
    label->setString("1/2");
    EXPECT_EQ(label->getQuadCount(), 2u);   // the slash leaves a blank cell
    // The width counts characters, not quads: three cells of 10 although only two are drawn.
    EXPECT_EQ(label->getContentSize(), Size(30, 16));

    testsupport::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    label->setString("<");
    // With the anchor at the bottom left the quad starts at the label's origin, so its top-right
    // vertex is exactly one cell, (10,16).
    label->setAnchorPoint(Vec2(0, 0));
    scene->addChild(label);
    step();
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& v = renderer.draws[0].vertices;
    // Glyph 12 runs from 12 * 10 = 120 to 130 on a picture 130 wide, so its right edge is at u =
    // 1.
    EXPECT_NEAR(v[0].uv.x, 120.f / 130, 1e-5);   // bottom left of glyph 12
    EXPECT_NEAR(v[3].uv.x, 1.f, 1e-5);
    EXPECT_EQ(v[3].pos, Vec2(10, 16));

    testsupport::LogCapture log;
    EXPECT_EQ(DigitAtlasLabel::create("1", "nope.png", 10, 16, '0'), nullptr);
    // A cell width of zero gives no column count, so it is refused like a missing picture.
    EXPECT_EQ(DigitAtlasLabel::create("1", "digits.png", 0, 16, '0'), nullptr);
    EXPECT_TRUE(log.contains("nope.png"));
}

}   // namespace
