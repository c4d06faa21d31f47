// Whole frames through the Director: sprites land where the scene graph puts
// them, and the grey-capable sprite draws grey levels, also after the programs
// were rebuilt on coming back to the foreground.
#include <gtest/gtest.h>

#include "GLTestWindow.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "widgets/GreySprite.h"

using eng::Color4B;

namespace {

const Color4B RED{255, 0, 0, 255};
const Color4B BLACK{0, 0, 0, 255};

class GLSceneTest : public gltest::SceneTest {
protected:
    static bool grey(const Color4B& c) { return c.r > 30 && std::abs(c.r - c.g) <= 1 && std::abs(c.g - c.b) <= 1; }
};

TEST_F(GLSceneTest, RedSpriteSitsAtItsPositionWithItsScale) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(gltest::texture(4, 4, std::vector<Color4B>(16, RED)));
    sprite->setPosition(200, 300);   // anchored at its centre
    sprite->setScale(16);            // 64 x 64 points
    scene->addChild(sprite);
    auto image = frame();
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 300), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 170, 270), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 230, 330), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 165, 300), BLACK, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 335), BLACK, 2));
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 1u);
}

TEST_F(GLSceneTest, GreySpriteDrawsGreyLevelsAndBackInColour) {
    GreySprite* sprite = GreySprite::create();
    ASSERT_NE(sprite, nullptr);
    sprite->setTexture(gltest::texture(1, 1, {Color4B{230, 120, 20, 255}}));
    sprite->setTextureRect(eng::Rect(0, 0, 1, 1));
    sprite->setScale(100);
    sprite->setPosition(480, 270);
    scene->addChild(sprite);

    EXPECT_TRUE(colorNear(gltest::pixel(frame(), 480, 270), Color4B{230, 120, 20, 255}, 3));
    sprite->setGrey(true);
    const Color4B greyed = gltest::pixel(frame(), 480, 270);
    EXPECT_TRUE(grey(greyed)) << int(greyed.r) << "," << int(greyed.g) << "," << int(greyed.b);
    sprite->setGrey(false);
    EXPECT_TRUE(colorNear(gltest::pixel(frame(), 480, 270), Color4B{230, 120, 20, 255}, 3));
}

TEST_F(GLSceneTest, GreySpriteStaysGreyAfterTheForegroundRebuild) {
    GreySprite* sprite = GreySprite::create();
    sprite->setTexture(gltest::texture(1, 1, {Color4B{20, 200, 90, 255}}));
    sprite->setTextureRect(eng::Rect(0, 0, 1, 1));
    sprite->setScale(100);
    sprite->setPosition(480, 270);
    sprite->setGrey(true);
    scene->addChild(sprite);
    const Color4B before = gltest::pixel(frame(), 480, 270);

    // What the window host does when the app comes back.
    gltest::renderer()->rebuildPrograms();
    director->getEventDispatcher()->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
    const Color4B after = gltest::pixel(frame(), 480, 270);
    EXPECT_TRUE(grey(after));
    EXPECT_TRUE(colorNear(after, before, 0));
}

}  // namespace
