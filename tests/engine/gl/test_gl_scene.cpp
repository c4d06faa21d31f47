// Whole frames through the Director: sprites land where the scene graph puts them.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "tests/support/GLTestWindow.h"

using eng::Rgba;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLACK{0, 0, 0, 255};

using GLSceneTest = gltest::SceneTest;

TEST_F(GLSceneTest, RedSpriteSitsAtItsPositionWithItsScale) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(gltest::texture(4, 4, std::vector<Rgba>(16, RED)));
    sprite->setPosition(200, 300);   // anchored at its centre
    sprite->setScale(16);            // 64 x 64 points
    scene->addChild(sprite);
    auto image = frame();
    // The 64-point square centred on (200, 300) spans x 168 to 232 and y 268 to 332. So (170, 270)
    // and (230, 330) lie 2 points inside opposite corners, while x 165 and y 335 lie 3 points
    // outside.
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 300), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 170, 270), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 230, 330), RED, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 165, 300), BLACK, 2));
    EXPECT_TRUE(colorNear(gltest::pixel(image, 200, 335), BLACK, 2));
    // The one sprite must cost exactly one draw call, so an extra draw anywhere in the frame fails
    // here.
    EXPECT_EQ(gltest::renderer()->getDrawCallCount(), 1u);
}

}   // namespace
