#pragma once
// One 960 x 540 window and GL renderer shared by the GL tests, plus small
// helpers to draw raw geometry and look at the pixels that came out.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/RgbaImage.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/DesktopGLView.h"

namespace gltest {

constexpr int WIDTH = 960, HEIGHT = 540;

// Null when no window opens (the test then fails with the reason in the log).
eng::GLRenderer* renderer();
eng::DesktopGLView* view();

// Draws one frame with the given commands and reads it back.
eng::RgbaImage drawFrame(const std::function<void(eng::Renderer&)>& draw);
// The same with every command drawn (no still picture, nothing dropped under a
// cover): what a saving frame's pixels must equal.
eng::RgbaImage drawFrameInFull(const std::function<void(eng::Renderer&)>& draw);

// A quad over the design rectangle; uv covers the whole texture, v = 0 at the top.
void quad(eng::Renderer& r, const eng::Rect& rect, const eng::Rgba& premultiplied,
          const eng::Texture* texture = nullptr, eng::ProgramState* program = nullptr,
          const eng::BlendMode& blend = eng::BlendMode::ALPHA_PREMULTIPLIED);
// A filled circle as a triangle fan.
void disc(eng::Renderer& r, const eng::Vec2& centre, float radius, const eng::Rgba& premultiplied);

// The pixel at a design point (origin bottom left).
eng::Rgba pixel(const eng::RgbaImage& image, float x, float y);

// A texture filled with one straight-alpha colour per pixel, given row by row from the top.
eng::Texture* texture(int width, int height, const std::vector<eng::Rgba>& topRowsFirst);

// A fixture running an empty scene on the shared window; frame() steps the
// Director once and reads the frame back.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    eng::RgbaImage frame();

    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = nullptr;
};

}   // namespace gltest

// Channels within a tolerance, with a readable failure.
::testing::AssertionResult colorNear(const eng::Rgba& actual, const eng::Rgba& expected, int tolerance);
