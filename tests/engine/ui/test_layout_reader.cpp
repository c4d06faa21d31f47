/*
 * Checks turning a JSON layout into a widget tree and playing the animations stored beside it.
 * Most tests load one shared screen that the fixture writes to disk for each test, while the
 * failure tests pass small JSON strings straight to the reader. Animation tests start a named
 * animation on the built root, advance frames with step(), and compare widget state at the key
 * times. The rest pin what is refused with a null and a log line, what is only logged, and the
 * text dump of a layout.
 */
#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// The numbers here are repeated as expected values in the tests below, so change both together.
// Widgets that leave out a size, a tag or a position do so to exercise the defaults: background
// takes 200 x 20 from its picture, and root reports tag -1. The close button sets tag 0
// explicitly, which differs from that default. Animation targets are paths from the root, such as
// "background/close", and an empty target means the root itself.
const char* SCREEN = R"({
  "root": { "type": "Panel", "name": "root", "size": [960, 540],
    "children": [
      { "type": "ImageView", "name": "background", "image": "UI/bar.png", "position": [480, 270], "tag": 3,
        "children": [
          { "type": "Button", "name": "close", "tag": 0, "normal": "UI/btn.png", "pressed": "frame:btn_p.png",
            "position": [180, 10], "title": "关闭", "fontSize": 18, "titleColor": [255, 255, 0] },
          { "type": "Text", "name": "Label", "text": "1/3", "fontSize": 20, "hAlign": "center", "position": [20, 10] }
        ] },
      { "type": "DigitAtlasText", "name": "tiliNum", "text": "90<100", "charMap": "UI/digits.png",
        "itemWidth": 10, "itemHeight": 16, "startChar": "0", "position": [100, 500], "anchor": [0, 0.5] },
      { "type": "LoadingBar", "name": "jingyan", "image": "UI/bar.png", "percent": 40, "direction": "left",
        "visible": false },
      { "type": "ScrollView", "name": "ScrollView", "size": [300, 200], "innerSize": [300, 600],
        "direction": "vertical", "bounce": true,
        "children": [ { "type": "Panel", "name": "hero_1", "size": [300, 100], "position": [0, 500] } ] },
      { "type": "PageView", "name": "PageView", "size": [400, 300], "page": 1,
        "children": [ { "type": "Panel", "name": "p0" }, { "type": "Panel", "name": "p1" } ] }
    ] },
  "animations": {
    "Animation0": [
      { "target": "background", "keys": [
          { "time": 0, "scale": 0.2, "opacity": 0, "position": [480, 0] },
          { "time": 0.1, "scale": 1.1, "opacity": 200 },
          { "time": 0.3, "scale": 1, "opacity": 255, "position": [480, 270] } ] },
      { "target": "background/close", "keys": [
          { "time": 0, "visible": false, "rotation": 0 }, { "time": 0.2, "visible": true, "rotation": 90 } ] }
    ],
    "Animation1": [
      { "target": "", "keys": [ { "time": 0, "opacity": 255 }, { "time": 0.06, "opacity": 0 } ] }
    ],
    "instant": [ { "target": "tiliNum", "keys": [ { "time": 0, "position": [1, 2] } ] } ]
  }
})";

class LayoutReaderTest : public UiTest {
protected:
    // The base SetUp has to run first, because it writes btn.png and sets the search path through
    // which addImage finds it. The frame must be registered before a test loads the screen, since
    // the close button refers to it as "frame:btn_p.png". It covers the whole 80 x 40 picture.
    void SetUp() override {
        UiTest::SetUp();
        Texture* sheet = TextureCache::getInstance().addImage("UI/btn.png");
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::create(sheet, Rect(0, 0, 80, 40), false, Vec2(), Size(80, 40)), "btn_p.png");
        testsupport::writeText((dir / "UI/screen.json").string(), SCREEN);
    }
    // The frame cache is a singleton that outlives the test, so it is emptied here to keep
    // btn_p.png from reaching later tests.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeAll();
        UiTest::TearDown();
    }
};

TEST_F(LayoutReaderTest, BuildsEveryWidgetKindWithItsFields) {
    Widget* root = LayoutReader::createWidget("UI/screen.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(960, 540));

    auto* bg = root->getChildByName<ImageView>("background");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(200, 20));   // follows its picture
    EXPECT_EQ(bg->getTag(), 3);
    EXPECT_EQ(bg->getPosition(), Vec2(480, 270));

    auto* close = bg->getChildByName<Button>("close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTag(), 0);
    EXPECT_EQ(close->getContentSize(), Size(80, 40));
    // The "frame:" prefix selects the sprite frame cache as the source and is not part of the
    // stored name.
    EXPECT_EQ(close->getPressedFile(), "btn_p.png");
    EXPECT_EQ(close->getTitleText(), "关闭");
    EXPECT_EQ(close->getTitleColor(), (Rgb{255, 255, 0}));
    // The layout says nothing about touch, so this pins the default for a button.
    EXPECT_TRUE(close->isTouchEnabled());

    auto* label = bg->getChildByName<Text>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1/3");
    EXPECT_EQ(label->getTextHorizontalAlignment(), TextHAlign::CENTER);

    auto* digits = root->getChildByName<DigitAtlasText>("tiliNum");
    ASSERT_NE(digits, nullptr);
    // Six characters of 10 x 16 give 60 x 16. The "<" is the 12th code after the start character
    // "0", so it uses glyph 12, the last of the 13 in the picture.
    EXPECT_EQ(digits->getContentSize(), Size(60, 16));
    EXPECT_EQ(digits->getAnchorPoint(), Vec2(0, 0.5f));

    auto* bar = root->getChildByName<LoadingBar>("jingyan");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_FALSE(bar->isVisible());

    auto* list = root->getChildByName<ScrollView>("ScrollView");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), Size(300, 200));
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 600));
    EXPECT_TRUE(list->isBounceEnabled());
    // The child is found through the scroll view itself, so callers need not know about the inner
    // container.
    EXPECT_NE(list->getChildByName("hero_1"), nullptr);

    auto* pages = root->getChildByName<PageView>("PageView");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPages().size(), 2u);
    // Page indexes start at 0, so "page": 1 selects p1, and it is already current before any frame
    // has run.
    EXPECT_EQ(pages->getCurPageIndex(), 1);
}

// A frame here lasts 0.02 s, so the 0.3 s animation takes 15 steps, split below as 5 + 9 + 1.
TEST_F(LayoutReaderTest, ALayoutAnimationLeavesEveryWidgetAtItsLastKey) {
    Widget* root = LayoutReader::createWidget("UI/screen.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    Widget* bg = root->getChildByName("background");
    Widget* close = bg->getChildByName("close");
    int done = 0;
    ASSERT_TRUE(playLayoutAnimation(root, "Animation0", [&] { ++done; }));
    // The first keys show at once.
    EXPECT_EQ(bg->getScaleX(), 0.2f);
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_FALSE(close->isVisible());
    step(5);   // 0.1 s: the second key
    EXPECT_NEAR(bg->getScaleX(), 1.1f, 1e-4);
    EXPECT_EQ(bg->getOpacity(), 200);
    EXPECT_FALSE(close->isVisible());   // visibility holds until its next key
    EXPECT_EQ(done, 0);
    // This is frame 14, at 0.28 s. The track of the close button ended at 0.2 s, yet the callback
    // must wait for the longest track.
    step(9);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(isLayoutAnimationPlaying(root, "Animation0"));
    step(1);   // 0.3 s
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(isLayoutAnimationPlaying(root, "Animation0"));
    // These comparisons are exact, unlike the one halfway, so the end state has to be the last
    // key's own values and not a rounded interpolation.
    EXPECT_EQ(bg->getScaleX(), 1);
    EXPECT_EQ(bg->getScaleY(), 1);
    EXPECT_EQ(bg->getOpacity(), 255);
    EXPECT_EQ(bg->getPosition(), Vec2(480, 270));
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(close->getRotation(), 90);
    // Further frames must not fire the callback a second time.
    step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(LayoutReaderTest, RestartingPlaysFromTheStartAndUnknownNamesFail) {
    Widget* root = LayoutReader::createWidget("UI/screen.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    playLayoutAnimation(root, "Animation1");
    step(2);
    EXPECT_LT(root->getOpacity(), 255);
    playLayoutAnimation(root, "Animation1");
    // Restarting applies the first key at once, before any frame, and the three steps that follow
    // cover the full 0.06 s again.
    EXPECT_EQ(root->getOpacity(), 255);
    step(3);
    EXPECT_EQ(root->getOpacity(), 0);

    int loops = 0;   // a done callback may replay its own animation
    // The lambda refers to itself by reference, so it needs a named std::function that stays alive
    // until the last run ends.
    std::function<void()> again = [&] {
        if (++loops < 3) playLayoutAnimation(root, "Animation1", again);
    };
    playLayoutAnimation(root, "Animation1", again);
    step(2);
    // After 0.04 of 0.06 s a third of the fade is left: 255 / 3 = 85.
    EXPECT_EQ(root->getOpacity(), 85);
    // Nine frames in total make three runs of three. The callback replays at counts 1 and 2 and
    // stops at 3, so a restart from inside it must neither lose a frame nor be cleared as
    // finished.
    step(7);
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(isLayoutAnimationPlaying(root, "Animation1"));

    int done = 0;
    EXPECT_TRUE(playLayoutAnimation(root, "instant", [&] { ++done; }));
    // With its only key at time 0 the animation finishes inside the call, so the callback has run
    // before any step.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(root->getChildByName("tiliNum")->getPosition(), Vec2(1, 2));

    testsupport::LogCapture log;
    EXPECT_FALSE(playLayoutAnimation(root, "menu_open"));
    EXPECT_FALSE(playLayoutAnimation(nullptr, "Animation0"));
    EXPECT_TRUE(log.contains("menu_open"));
}

// The copy must carry the animations with it, and the empty target must resolve to the widget
// passed in, leaving the source root at 255.
TEST_F(LayoutReaderTest, AClonedRootPlaysTheSameAnimations) {
    Widget* root = LayoutReader::createWidget("UI/screen.json");
    ASSERT_NE(root, nullptr);
    Widget* copy = root->clone();
    scene->addChild(root);
    scene->addChild(copy);
    ASSERT_TRUE(playLayoutAnimation(copy, "Animation1"));
    step(3);
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_EQ(root->getOpacity(), 255);
}

TEST_F(LayoutReaderTest, BrokenLayoutsGiveNullAndALogLine) {
    struct Case {
        const char* what;
        const char* json;
        const char* logged;
    };
    // Syntax errors are located as file:line:column, counted from 1. The first text has 10
    // characters, so its error is at column 11, just past the end; the second points at the extra
    // comma, and the third at the first digit of the number. Later rows are valid JSON with wrong
    // content, where the log has to name the field or the path, as in "root/children[0]".
    const Case cases[] = {
        {"not JSON", "{ \"root\": ", "UI/broken.json:1:11: not valid JSON"},
        {"syntax error on a later line", "{\n  \"root\": {\n    \"type\": \"Panel\",,\n  }\n}",
         "UI/broken.json:3:21: not valid JSON"},
        {"number beyond a double", R"({"root": {"type": "Panel", "tag": 1e999}})",
         "UI/broken.json:1:35: not valid JSON (number overflow parsing '1e999')"},
        {"empty object", "{}", "no \"root\""},
        {"array at the top", "[1, 2]", "top level"},
        {"root not an object", R"({"root": 5})", "must be an object"},
        {"no type", R"({"root": {"name": "x"}})", "no \"type\""},
        {"unknown type", R"({"root": {"type": "Slider"}})", "unknown widget type \"Slider\""},
        {"bad position", R"({"root": {"type": "Panel", "position": [1]}})", "\"position\""},
        {"string tag", R"({"root": {"type": "Panel", "tag": "7"}})", "\"tag\""},
        {"huge tag", R"({"root": {"type": "Panel", "tag": 99999999999}})", "\"tag\""},
        {"children not an array", R"({"root": {"type": "Panel", "children": {}}})", "\"children\""},
        {"bad child", R"({"root": {"type": "Panel", "children": [{"type": "Button", "normal": 3}]}})",
         "root/children[0]"},
        {"bad colour", R"({"root": {"type": "Panel", "backgroundColor": [300, 0, 0]}})", "backgroundColor"},
        {"opacity out of range", R"({"root": {"type": "Panel", "opacity": 256}})", "opacity"},
        {"atlas without map", R"({"root": {"type": "DigitAtlasText", "itemWidth": 10, "itemHeight": 10}})", "charMap"},
        {"bad direction", R"({"root": {"type": "ScrollView", "direction": "diagonal"}})", "direction"},
        {"animations not an object", R"({"root": {"type": "Panel"}, "animations": []})", "animations"},
        {"keys out of order",
         R"({"root": {"type": "Panel"}, "animations": {"A": [{"keys": [{"time": 1}, {"time": 0.5}]}]}})", "time order"},
        {"key without time", R"({"root": {"type": "Panel"}, "animations": {"A": [{"keys": [{"opacity": 1}]}]}})",
         "\"time\""},
        {"empty keys", R"({"root": {"type": "Panel"}, "animations": {"A": [{"keys": []}]}})", "keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row keeps a message logged by an earlier row from satisfying this
        // one.
        testsupport::LogCapture log;
        EXPECT_EQ(LayoutReader::createWidgetFromString(c.json, "UI/broken.json"), nullptr);
        // This has to be an ASSERT, because the failure messages below call back(), which is
        // undefined on an empty vector.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_TRUE(log.contains("UI/broken.json")) << log.lines.back();
        EXPECT_TRUE(log.contains(c.logged)) << log.lines.back();
    }
}

TEST_F(LayoutReaderTest, DeepNestingAndMissingFilesAreRefused) {
    std::string deep = R"({"root": )";
    // The 200 opened panels are all closed again below, so the text is well formed and depth is
    // the only reason to refuse it.
    for (int i = 0; i < 200; ++i) deep += R"({"type": "Panel", "children": [)";
    deep += R"({"type": "Panel"})";
    for (int i = 0; i < 200; ++i) deep += "]}";
    deep += "}";
    testsupport::LogCapture log;
    EXPECT_EQ(LayoutReader::createWidgetFromString(deep, "deep.json"), nullptr);
    EXPECT_TRUE(log.contains("nested too deeply"));
    EXPECT_EQ(LayoutReader::createWidget("UI/missing.json"), nullptr);
    EXPECT_TRUE(log.contains("UI/missing.json"));
}

// The key "postion" is misspelt on purpose. An unknown key or a missing picture still yields a
// widget, whereas a known key with a bad value gives null.
TEST_F(LayoutReaderTest, MissingPicturesAndUnknownFieldsOnlyLog) {
    testsupport::LogCapture log;
    Widget* root = LayoutReader::createWidgetFromString(
        R"({"root": {"type": "ImageView", "image": "UI/none.png", "postion": [1, 2]}})", "UI/lenient.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("UI/none.png"));
    EXPECT_TRUE(log.contains("unknown field \"postion\""));
}

TEST_F(LayoutReaderTest, DescribeListsTheTreeAndTheAnimations) {
    const std::string text = describeLayout("UI/screen.json");
    EXPECT_NE(text.find("Panel \"root\" tag=-1 pos=(0,0) size=(960,540)"), std::string::npos) << text;
    // The leading newline pins the indent at two spaces per level. That puts hero_1 at four,
    // directly under the scroll view, with no line level for the inner container.
    EXPECT_NE(text.find("\n  ImageView \"background\" tag=3 pos=(480,270) size=(200,20)"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    Button \"close\" tag=0"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    Panel \"hero_1\""), std::string::npos) << text;   // inside the scroll view
    EXPECT_NE(text.find("LoadingBar \"jingyan\" tag=-1 pos=(0,0) size=(200,20) hidden"), std::string::npos) << text;
    // The length shown is the latest key over all tracks, 0.3 s from background rather than 0.2 s
    // from the button.
    EXPECT_NE(text.find("Animation0 0.30 s: background, background/close"), std::string::npos) << text;
    EXPECT_NE(text.find("Animation1 0.06 s: (root)"), std::string::npos) << text;
    EXPECT_EQ(describeLayout("UI/missing.json"), "");
}

}   // namespace
