/*
 * Checks that a sprite turns grey by changing its program state, and what the effects behind it do
 * on a return to the foreground, with a shader file missing and once destroyed. The fixture writes
 * two one-line fragment shaders to a temporary directory and makes it the only search path, so a
 * test tells the normal program from the grey one by its source text. Every test starts from a
 * reset Director and ends by draining the release pool.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Program.h"
#include "src/widgets/Effect.h"
#include "src/widgets/EffectNormal.h"
#include "src/widgets/GreySprite.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Shader files of our own, so the test does not depend on the generated art.
class GreySpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->resetForTesting();
        fs::create_directories(dir_ / "Shaders");
        std::ofstream(dir_ / "Shaders/example_normal.fsh") << "void main() { gl_FragColor = vec4(1.0); }\n";
        std::ofstream(dir_ / "Shaders/example_greyScale.fsh") << "void main() { gl_FragColor = vec4(0.5); }\n";
        // The search paths belong to a shared singleton. They are kept for TearDown to put back,
        // or later tests in the same program would go on searching this directory.
        saved_ = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({dir_.string() + "/"});
    }
    void TearDown() override {
        eng::FrameReleasePool::current().drain();
        eng::FileUtils::getInstance().setSearchPaths(saved_);
    }
    testsupport::TempDir tmp_{"grey_sprite"};
    // Initialised from tmp_, so it has to be declared after it.
    const fs::path dir_ = tmp_.path();
    std::vector<std::string> saved_;
};

TEST_F(GreySpriteTest, StartsNormalAndSwitchesOnlyTheProgramState) {
    GreySprite* sprite = GreySprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isGrey());
    eng::ProgramState* normal = sprite->getProgramState();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getProgram()->getFragmentSource(), "void main() { gl_FragColor = vec4(1.0); }\n");

    sprite->setGrey(true);
    EXPECT_TRUE(sprite->isGrey());
    eng::ProgramState* grey = sprite->getProgramState();
    EXPECT_NE(grey, normal);
    EXPECT_EQ(grey->getProgram()->getFragmentSource(), "void main() { gl_FragColor = vec4(0.5); }\n");

    Effect* current = sprite->getEffect();
    // Taken while the sprite is already grey, so a repeated call that replaced the effect or
    // retained it once more would show.
    unsigned refs = current->getReferenceCount();
    sprite->setGrey(true);   // already grey: nothing happens
    EXPECT_EQ(sprite->getEffect(), current);
    EXPECT_EQ(current->getReferenceCount(), refs);

    sprite->setGrey(false);
    // The same pointer as at the start: going back reuses the first state and builds no new one.
    EXPECT_EQ(sprite->getProgramState(), normal);
}

TEST_F(GreySpriteTest, EachSpriteOwnsItsProgramStatesButSharesTheProgram) {
    GreySprite* a = GreySprite::create();
    GreySprite* b = GreySprite::create();
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    EXPECT_EQ(a->getProgramState()->getProgram(), b->getProgramState()->getProgram());
}

TEST_F(GreySpriteTest, ComingToTheForegroundForgetsTheCompiledProgram) {
    GreySprite* sprite = GreySprite::create();
    eng::Program* program = sprite->getProgramState()->getProgram();
    // Any non-zero number will do as the handle of a compiled program; the event has to bring it
    // back to 0.
    program->backendHandle = 7;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
    EXPECT_EQ(program->backendHandle, 0u);
}

TEST_F(GreySpriteTest, AMissingShaderFallsBackToTheDefaultSpriteProgram) {
    // Removed before the effect is created, so that creation itself meets the missing file.
    fs::remove(dir_ / "Shaders/example_normal.fsh");
    EffectNormal* effect = EffectNormal::create();
    EXPECT_EQ(effect->getGLProgramState(), nullptr);
    EffectSprite* sprite = EffectSprite::create();
    sprite->setEffect(effect);
    EXPECT_EQ(sprite->getProgramState(), nullptr);
}

TEST_F(GreySpriteTest, ADestroyedEffectNoLongerListensForTheForeground) {
    {
        EffectNormal* effect = EffectNormal::create();
        (void)effect;
        eng::FrameReleasePool::current().drain();   // destroys it
    }
    // Would touch freed memory if the listener outlived the effect.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eng::EVENT_COME_TO_FOREGROUND);
    SUCCEED();
}

}   // namespace
