#pragma once
// The OpenGL renderer behind eng::Renderer: each batch the base class collects
// is one draw call (blending off for opaque ones); clipping nodes use one
// stencil bit per nesting level (8 levels), scroll views the scissor box.
// Runs on GL 3.3 core and GLES 2 alike.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gl/CpuStretch.h"
#include "engine/gl/GLApi.h"
#include "engine/gl/GLShaderLibrary.h"
#include "engine/gl/GLTextureStore.h"
#include "engine/gl/RgbaImage.h"
#include "engine/gl/SceneTarget.h"
#include "engine/render/Renderer.h"

namespace eng {

class GLRenderer : public Renderer {
public:
    explicit GLRenderer(bool gles);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The drawable's pixels and the design area stretched over them (exact fit).
    void setViewport(int pixelsWide, int pixelsHigh, const Size& designSize);
    // Below 1, frames are drawn at that share of the drawable's pixels across
    // and down into an off-screen picture, stretched over the window in one
    // pass; never at fewer pixels than the design size. At 1 frames are drawn
    // straight into the window.
    void setRenderScale(float scale);
    // The scale frames are drawn at (after the design-size floor; 1 when the
    // driver gives no off-screen picture).
    float getRenderScale() const { return renderScale_; }
    // The scale under which frames get no smaller at this window size.
    float getLowestRenderScale() const;
    // Below 1, the scene's picture is stretched by the CPU where that is the
    // cheaper way (a software rasteriser), else drawn as a quad: the same
    // pixels either way. Off draws it on any driver.
    void setCpuStretchAllowed(bool allowed);
    bool stretchesOnCpu() const { return stretchesOnCpu_; }

    void beginFrame() override;
    void endFrame() override;

    // Decodes the files on worker threads, then uploads (GL calls stay on this thread).
    void prepareTextures(const std::vector<const Texture*>& textures) override { textures_.prepare(textures); }
    void decodeAhead(const std::vector<const Texture*>& textures) override { textures_.decodeAhead(textures); }
    // Deletes and compiles again every program (the come-to-foreground path).
    void rebuildPrograms();
    // The drawn frame at the window's size; valid after endFrame and before the buffers are swapped.
    RgbaImage readPixels() const;
    // Keeps a copy of the next frame at its end (hosts swap right after drawing).
    void captureNextFrame() { captureArmed_ = true; }
    bool takeCapture(RgbaImage& image);

    GLShaderLibrary& getShaders() { return shaders_; }
    GLTextureStore& getTextures() { return textures_; }

private:
    enum class ClipPhase { STENCIL, CONTENT };
    struct ClipLayer {
        bool inverted;
        float alphaThreshold;
        ClipPhase phase;
        bool supported;   // false past the stencil buffer's 8 bits
    };

    void willDrawBatches(const DrawBatcher& batches) override;
    void drawBatch(const DrawBatch& batch) override;
    bool pictureBegun(Picture picture) override;
    bool stillPictureRedrawBegun(bool fromBase) override;
    void pictureEnded() override;
    void drawStillPicture() override;
    void bindPicture(const SceneTarget& target);
    // A texture over the whole design area, in one unblended draw (its top row first when upside down).
    void drawOverScreen(GLuint texture, bool upsideDown);
    // Quads over the areas (design coordinates, as many as the redraw areas) in one draw, each showing the
    // texture's part at the same place on the screen (its top row first when upside down).
    void drawScreenQuads(GLuint texture, bool upsideDown, std::span<const Rect> areas, const BlendMode& blend);
    void applyRenderScale();
    // Where the scene is drawn: the off-screen picture while scaled, else the window.
    GLuint sceneFramebuffer() const;
    // Scaled, the scene is drawn upside down (its top row first) as the pictures
    // kept of it are, so that the still picture is copied into it row for row.
    bool sceneUpsideDown() const { return renderScale_ < 1; }
    Rect toWholePixels(const Rect& area) const override;
    void stencilBegun(bool inverted, float alphaThreshold) override;
    void clippedContentBegun() override;
    void clipEnded() override;
    bool drawsNow() const override;
    void drawArrays(const Texture* texture, ProgramState* program, const BlendMode& blend, const Vertex* vertices,
                    std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    void drawArrays(GLuint textureName, ProgramState* program, const BlendMode& blend, const Vertex* vertices,
                    std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    void setUpsideDown(bool upsideDown);
    void useBuiltInPrograms();
    GLLinkedProgram& programFor(ProgramState* state);
    void applyUniforms(GLLinkedProgram& linked, ProgramState* state);
    void resetStencilBit(GLuint bit, bool set);
    void applyStencil();
    // The scissor box (design coordinates; null for none), set only when it changes.
    void applyScissor(const Rect* box);
    int supportedClipDepth() const;

    GLShaderLibrary shaders_;
    GLTextureStore textures_;
    std::string defaultVertex_, defaultFragment_, alphaTestFragment_;
    GLLinkedProgram* defaultProgram_ = nullptr;
    GLLinkedProgram* alphaTestProgram_ = nullptr;
    GLint alphaThresholdLocation_ = -1;

    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    // The still picture and its base, at the scene's pixels.
    SceneTarget still_, base_;
    GLint windowFramebuffer_ = 0;
    int pixelsWide_ = 960, pixelsHigh_ = 540;   // the scene's pixels: the window's times the render scale
    int windowWide_ = 960, windowHigh_ = 540;
    // The scene's picture while the render scale is below 1, and its stretch
    // by the CPU where that is the cheaper way (else a quad over the window).
    SceneTarget scaledScene_;
    CpuStretch cpuStretch_;
    bool stretchesOnCpu_ = false;
    bool copiesPictures_ = false;   // the driver copies between framebuffers (glBlitFramebuffer)
    float requestedScale_ = 1, renderScale_ = 1;
    Size design_{960, 540};
    uint64_t projectionVersion_ = 1;
    bool upsideDown_ = false;   // drawing into a picture kept of the scene, or into the scaled scene
    float projection_[16] = {};

    GLuint currentProgram_ = 0;
    BlendMode currentBlend_{0, 0};
    bool blending_ = true;
    std::vector<ClipLayer> clips_;
    std::vector<const Texture*> firstDrawn_;   // textures of the batches being drawn that have no GL copy yet
    bool scissorOn_ = false;
    int scissorBox_[4] = {};   // x, y, width, height in pixels, while on
    bool captureArmed_ = false;
    bool captured_ = false;
    RgbaImage capture_;
};

}   // namespace eng
