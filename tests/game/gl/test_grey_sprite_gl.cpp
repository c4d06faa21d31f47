// The grey-capable sprite through whole frames: grey levels and back in colour,
// also after the programs were rebuilt on coming back to the foreground.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Texture.h"
#include "src/widgets/GreySprite.h"
#include "tests/support/GLTestWindow.h"

using eng::Rgba;

namespace {

class GreySpriteGLTest : public gltest::SceneTest {
protected:
    void SetUp() override {
        gltest::SceneTest::SetUp();
        eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});   // the game's shaders
    }
    // Neighbouring channels may differ by 1 to allow for rounding. Red must exceed 30 because a
    // black or undrawn pixel has equal channels too. The sprite's own {230, 120, 20} fails at
    // once, since 230 - 120 is 110.
    static bool grey(const Rgba& c) { return c.r > 30 && std::abs(c.r - c.g) <= 1 && std::abs(c.g - c.b) <= 1; }
};

TEST_F(GreySpriteGLTest, GreySpriteDrawsGreyLevelsAndBackInColour) {
    GreySprite* sprite = GreySprite::create();
    ASSERT_NE(sprite, nullptr);
    // A single texel scaled by 100 gives a patch of one flat colour, so the sampled pixel does not
    // depend on blending between texels.
    sprite->setTexture(gltest::texture(1, 1, {Rgba{230, 120, 20, 255}}));
    sprite->setTextureRect(eng::Rect(0, 0, 1, 1));
    sprite->setScale(100);
    sprite->setPosition(480, 270);
    scene->addChild(sprite);

    EXPECT_TRUE(colorNear(gltest::pixel(frame(), 480, 270), Rgba{230, 120, 20, 255}, 3));
    sprite->setGrey(true);
    const Rgba greyed = gltest::pixel(frame(), 480, 270);
    EXPECT_TRUE(grey(greyed)) << int(greyed.r) << "," << int(greyed.g) << "," << int(greyed.b);
    sprite->setGrey(false);
    EXPECT_TRUE(colorNear(gltest::pixel(frame(), 480, 270), Rgba{230, 120, 20, 255}, 3));
}

TEST_F(GreySpriteGLTest, GreySpriteStaysGreyAfterTheForegroundRebuild) {
    GreySprite* sprite = GreySprite::create();
    sprite->setTexture(gltest::texture(1, 1, {Rgba{20, 200, 90, 255}}));
    sprite->setTextureRect(eng::Rect(0, 0, 1, 1));
    sprite->setScale(100);
    sprite->setPosition(480, 270);
    // Set before the sprite joins the scene, so its first frame is already grey.
    sprite->setGrey(true);
    scene->addChild(sprite);
    const Rgba before = gltest::pixel(frame(), 480, 270);

    // What the window host does when the app comes back.
    gltest::renderer()->rebuildPrograms();
    // Sent after the rebuild, so listeners that react to it find the new programs.
    director->getEventDispatcher()->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
    const Rgba after = gltest::pixel(frame(), 480, 270);
    EXPECT_TRUE(grey(after));
    // Tolerance 0 asks for the very same level; grey() alone would accept a lighter or darker one.
    EXPECT_TRUE(colorNear(after, before, 0));
}

}   // namespace
