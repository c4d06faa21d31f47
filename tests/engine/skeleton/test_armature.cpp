// The frame-based armature: file info, frames from its sheet, keyed poses.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureCache.h"
#include "engine/skeleton/ArmatureData.h"

using namespace eng;

namespace {

// Loads the marker armature afresh for each test. The armature is not in a scene unless a test
// adds it, so it moves only through frames().
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTesting();
        FileUtils::getInstance().setSearchPaths({std::string(BL_TEST_DATA_DIR) + "/"});
        // The file must be registered before create can find "marker" by name. A fatal failure in
        // SetUp keeps the test body from running with null bones.
        ASSERT_TRUE(ArmatureCache::getInstance().addFile("skeleton/marker.ExportJson"));
        armature = Armature::create("marker");
        glow = armature->getBone("glow");
        arrow = armature->getBone("arrow");
        ASSERT_TRUE(glow && arrow);
    }
    void TearDown() override {
        Director::getInstance()->resetForTesting();
        ArmatureCache::getInstance().removeAll();
        SpriteFrameCache::getInstance().removeAll();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) armature->update(0.02f);
    }
    Armature* armature = nullptr;
    Sprite* glow = nullptr;
    Sprite* arrow = nullptr;
};

TEST_F(ArmatureTest, RestPoseShowsEachBonesFirstFrameFromTheSheet) {
    // No test code loads this sheet: it comes in with the armature file.
    EXPECT_TRUE(SpriteFrameCache::getInstance().isSheetLoaded("skeleton/marker.plist"));
    EXPECT_EQ(armature->getAnimation()->getAnimationCount(), 2);
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->getTextureRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(arrow->getPosition(), Vec2(10, 4));
    EXPECT_FLOAT_EQ(arrow->getRotation(), 30);
    EXPECT_EQ(arrow->getOpacity(), 200);
}

// "spin": 12 frames at 60 per second, so one 0.02 s step is 1.2 frames.
struct SpinCase {
    // What to expect after a number of steps. glowSecondFrame selects which 16 x 16 rectangle of
    // the sheet is shown.
    int steps;
    bool glowSecondFrame;
    float glowOpacity, glowScaleX, arrowX, arrowRotation;
};

class ArmatureSpin : public ArmatureTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(ArmatureSpin, KeysInterpolateOrHold) {
    armature->getAnimation()->playAt(0);
    frames(GetParam().steps);
    const SpinCase& c = GetParam();
    EXPECT_EQ(glow->getTextureRect(), c.glowSecondFrame ? Rect(16, 0, 16, 16) : Rect(0, 0, 16, 16));
    // Opacity gets a tolerance of a whole unit, which leaves room for rounding; the other values
    // are compared closely.
    EXPECT_NEAR(glow->getOpacity(), c.glowOpacity, 1);
    EXPECT_NEAR(glow->getScaleX(), c.glowScaleX, 1e-4f);
    EXPECT_NEAR(arrow->getPositionX(), c.arrowX, 1e-4f);
    EXPECT_NEAR(arrow->getRotation(), c.arrowRotation, 1e-3f);
    EXPECT_EQ(arrow->getOpacity(), 200);   // not keyed: the bone's own
}

// From frame 0 to 6 the glow goes from 255 to 55, so at 2.4, or 0.4 of the way, it is 255 - 80 =
// 175. From 6 to 12 it returns: at 8.4 it is 55 + 80 = 135, while the arrow keeps its values of
// frame 6. Ten steps make 12 frames and wrap to 0; twelve make 14.4, which is 2.4 again.
INSTANTIATE_TEST_SUITE_P(Steps, ArmatureSpin,
                         ::testing::Values(SpinCase{0, false, 255, 1, 10, 30},
                                           SpinCase{2, false, 175, 1.4f, 12.4f, 66},   // frame 2.4
                                           SpinCase{5, true, 55, 2, 16, 120},          // frame 6
                                           SpinCase{7, true, 135, 1.6f, 16, 120},      // 8.4: held
                                           SpinCase{10, false, 255, 1, 10, 30},        // looped to 0
                                           SpinCase{12, false, 175, 1.4f, 12.4f, 66}));

TEST_F(ArmatureTest, OnceAnimationStopsOnItsLastFrame) {
    ArmaturePlayer* anim = armature->getAnimation();
    anim->play("blink");   // 3 frames at half speed: 0.1 s
    // play applies the first frame at once: the glow is hidden before any update has run.
    EXPECT_FALSE(glow->isVisible());
    frames(4);
    EXPECT_TRUE(anim->isPlaying());
    frames(1);
    EXPECT_TRUE(anim->isComplete());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->getTextureRect(), Rect(16, 0, 16, 16));
    EXPECT_EQ(anim->getCurrentName(), "blink");

    anim->play("blink", 1);   // forced to repeat
    // Each step is 0.6 frames here, so six make 3.6. Past the end at 3 this wraps to 0.6, back in
    // the hidden first frame.
    frames(6);
    EXPECT_FALSE(anim->isComplete());
    EXPECT_FALSE(glow->isVisible());
}

TEST_F(ArmatureTest, AdvancesWithTheFrameUnlessPaused) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(armature);
    armature->getAnimation()->play("spin");
    for (int i = 0; i < 5; ++i) Director::getInstance()->mainLoop();
    // Five loops of 1.2 frames each; the armature is not updated by hand here.
    EXPECT_NEAR(armature->getAnimation()->getCurrentFrame(), 6, 1e-4f);
    // The two pauses are tested in turn: the first loop runs with the director paused, the second
    // with only the animation paused. Neither may move the frame.
    Director::getInstance()->pause();
    Director::getInstance()->mainLoop();
    armature->getAnimation()->pause();
    Director::getInstance()->resume();
    Director::getInstance()->mainLoop();
    EXPECT_NEAR(armature->getAnimation()->getCurrentFrame(), 6, 1e-4f);
    armature->getAnimation()->resume();
    Director::getInstance()->mainLoop();
    EXPECT_NEAR(armature->getAnimation()->getCurrentFrame(), 7.2f, 1e-4f);
}

TEST_F(ArmatureTest, UnknownNamesAndBrokenFilesChangeNothing) {
    armature->getAnimation()->play("spin");
    armature->getAnimation()->play("nope");
    // The armature has two animations, so index 7 is out of range. Like an unknown name, it must
    // leave the current one playing.
    armature->getAnimation()->playAt(7);
    EXPECT_EQ(armature->getAnimation()->getCurrentName(), "spin");

    // An unknown armature still gives a usable node without bones, on which playing and updating
    // have no effect.
    Armature* empty = Armature::create("nope");
    empty->getAnimation()->playAt(0);
    empty->getAnimation()->play("spin");
    empty->update(0.02f);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_FALSE(empty->getAnimation()->isPlaying());

    EXPECT_FALSE(ArmatureCache::getInstance().addFile("skeleton/missing.ExportJson"));
    EXPECT_FALSE(ArmatureCache::getInstance().addFile("skeleton/states.json"));   // no armature name
    // Each text is refused as a whole, with null and no partly filled armature: text that is not
    // JSON, a missing name, a word or an oversized number for a coordinate, and bone keys of the
    // wrong shape.
    const char* broken[] = {"nope", "{}", R"({"armature": "a", "bones": [{"x": "far"}]})",
                            R"({"armature": "a", "bones": [{"x": 1e300}]})",   // a float would hold infinity
                            R"({"armature": "a", "animations": [{"bones": {"b": {}}}], "bones": [{"name": "b"}]})"};
    for (const char* text : broken) EXPECT_EQ(ArmatureData::parse(text, "", "broken"), nullptr) << text;
}

}   // namespace
