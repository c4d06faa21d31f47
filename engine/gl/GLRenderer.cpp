/*
 * Turns the sprite batches and clip calls of the base Renderer into OpenGL calls. setViewport and
 * setRenderScale fix the scene's size; a frame then runs from beginFrame through drawBatch to
 * endFrame, which stretches a scaled scene over the window and takes an armed capture. Input is in
 * design coordinates, mapped to clip space by the projection and to pixels by applyScissor.
 * Program, blending, scissor box and projection version are remembered to spare repeated GL calls,
 * so GL state changed behind these members' backs goes unnoticed until beginFrame sets it anew.
 * Clip levels form a stack from which the stencil state is derived.
 */
#include "engine/gl/GLRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <variant>

#include "engine/core/Log.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Program.h"

namespace eng {

namespace {

// Each clip level owns one bit: the outermost uses 1, the eighth 128. This is also why the full
// stencil mask is 0xFF.
constexpr int STENCIL_BITS = 8;
// Texture units 1 to 7 hold a program's own textures; unit 0 belongs to the batch's texture.
constexpr int MAX_EXTRA_TEXTURES = 7;

// Stencil pixels whose alpha is at or below the threshold are dropped.
const char* ALPHA_TEST_FRAGMENT = R"(varying vec4 fragColor;
varying vec2 fragUv;
uniform sampler2D spriteTexture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = fragColor * texture2D(spriteTexture, fragUv);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// Puts window coordinates' origin at the top (or back at the bottom), where the
// driver can: drawn so into a texture, every pixel comes out as it would in the
// window, whose rows lie top first. False where it cannot (the browser).
bool setUpperLeftOrigin(bool upperLeft) {
#ifdef __EMSCRIPTEN__
    (void)upperLeft;
    return false;
#else
    // Worked out once, at the first call, so a context must be current by then; the answer holds
    // for the rest of the process.
    static const bool desktop =
        epoxy_is_desktop_gl() && (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
    static const bool gles = !epoxy_is_desktop_gl() && epoxy_has_gl_extension("GL_EXT_clip_control");
    if (desktop) {
        glClipControl(upperLeft ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    } else if (gles) {
        glClipControlEXT(upperLeft ? GL_UPPER_LEFT_EXT : GL_LOWER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
    }
    // Tells setUpsideDown whether the origin was moved or the projection has to do the flipping
    // instead.
    return desktop || gles;
#endif
}

}   // namespace

// Needs a current context: the constructor queries the driver, creates buffers and builds
// programs.
GLRenderer::GLRenderer(bool gles)
    : shaders_(gles),
      defaultVertex_(Program::defaultVertexSource()),
      defaultFragment_(Program::defaultFragmentSource()),
      alphaTestFragment_(ALPHA_TEST_FRAGMENT),
      still_(gles),
      base_(gles),
      scaledScene_(gles) {
    // Whatever framebuffer is bound at construction counts as the window, since some platforms
    // give the window a framebuffer other than 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer_);
    setCpuStretchAllowed(true);
#ifdef __EMSCRIPTEN__
    copiesPictures_ = true;   // WebGL 2
#else
    copiesPictures_ = epoxy_is_desktop_gl() || epoxy_gl_version() >= 30;
#endif
    clips_.reserve(STENCIL_BITS * 2);
    firstDrawn_.reserve(DrawBatcher::MAX_BATCHES);
    if (!gles) {
        // Core profiles draw nothing without a vertex array object.
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Both buffers must be bound before the attribute pointers are set, because
    // glVertexAttribPointer records the array buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(ATTRIB_POSITION);
    glEnableVertexAttribArray(ATTRIB_COLOR);
    glEnableVertexAttribArray(ATTRIB_TEXCOORD);
    glVertexAttribPointer(ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, pos)));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    useBuiltInPrograms();
    // Runs with the members' default sizes, so that projection_, all zeros until now, is usable
    // before the host sets its own viewport.
    setViewport(pixelsWide_, pixelsHigh_, design_);
}

GLRenderer::~GLRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    if (vertexArray_) {
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

// Keeps pointers into shaders_ and a uniform location, so it has to run again whenever the
// programs are dropped.
void GLRenderer::useBuiltInPrograms() {
    defaultProgram_ = &shaders_.get(defaultVertex_, defaultFragment_);
    alphaTestProgram_ = &shaders_.get(defaultVertex_, alphaTestFragment_);
    alphaThresholdLocation_ = alphaTestProgram_->uniformLocation("u_alphaThreshold");
    // An id of 0 marks a program that did not build; drawArrays returns early on it.
    if (!defaultProgram_->id) {
        log("gl", "the built-in sprite program does not build; nothing will be drawn");
    }
}

void GLRenderer::setViewport(int pixelsWide, int pixelsHigh, const Size& designSize) {
    // At least one pixel each way, as getLowestRenderScale divides by these.
    windowWide_ = std::max(1, pixelsWide);
    windowHigh_ = std::max(1, pixelsHigh);
    // An empty design size leaves the former one in force, which keeps the divisions by design_
    // valid.
    if (designSize.width > 0 && designSize.height > 0) {
        design_ = designSize;
    }
    // Rebuilds the projection from design_, so it has to come after the new size is stored.
    setUpsideDown(false);
    setVisibleArea(Rect(0, 0, design_.width, design_.height));
    forgetStillPicture();
    applyRenderScale();
}

void GLRenderer::setRenderScale(float scale) {
    // Compared with the request, not with the scale in force: the two differ when the design-size
    // floor or a missing off-screen picture overrides the request. setViewport applies the same
    // request again for a new window size.
    if (scale == requestedScale_) return;
    requestedScale_ = scale;
    applyRenderScale();
}

void GLRenderer::setCpuStretchAllowed(bool allowed) {
    // endFrame clears this flag when a stretch is refused; allowing it again here gives the CPU
    // way another try.
    stretchesOnCpu_ = allowed && CpuStretch::pays();
    if (!stretchesOnCpu_) cpuStretch_.reset();
}

float GLRenderer::getLowestRenderScale() const {
    // The larger ratio wins, so neither side falls below the design size. A 960 x 540 design in a
    // 1920 x 1080 window gives 0.5; in a window of 960 x 1080 the width alone forces 1. The cap at
    // 1 covers windows smaller than the design and keeps the bounds of the clamp in
    // applyRenderScale in order.
    return std::min(1.0f, std::max(design_.width / float(windowWide_), design_.height / float(windowHigh_)));
}

// Derives the scene's pixel size from the requested scale. For a 960 x 540 design in a 1920 x 1080
// window, a request of 0.75 gives 1440 x 810, and one of 0.25 is raised to 0.5, giving 960 x 540.
void GLRenderer::applyRenderScale() {
    float scale = std::clamp(requestedScale_, getLowestRenderScale(), 1.0f);
    int wide = windowWide_, high = windowHigh_;
    if (scale < 1) {
        wide = std::max(1, int(std::lround(scale * float(windowWide_))));
        high = std::max(1, int(std::lround(scale * float(windowHigh_))));
        if (!scaledScene_.resize(wide, high)) {
            log("gl", "the scene is drawn at the window's size");
            scale = 1;
            wide = windowWide_;
            high = windowHigh_;
        }
    }
    // Tested afresh rather than as an else, so that the fallback after a failed resize also
    // releases the off-screen picture.
    if (scale >= 1) {
        scaledScene_.reset();
        cpuStretch_.reset();
    }
    // The still picture is kept at the scene's pixels, so a new size makes it useless. The
    // comparison has to precede the assignments below.
    if (wide != pixelsWide_ || high != pixelsHigh_) forgetStillPicture();
    renderScale_ = scale;
    pixelsWide_ = wide;
    pixelsHigh_ = high;
}

GLuint GLRenderer::sceneFramebuffer() const {
    return renderScale_ < 1 ? scaledScene_.framebuffer() : GLuint(windowFramebuffer_);
}

// Column-major orthographic projection of the design area onto clip space;
// upside down (the top row first) by the window coordinates' origin where the
// driver can move it, else by the projection.
void GLRenderer::setUpsideDown(bool upsideDown) {
    upsideDown_ = upsideDown;
    // The projection flips only when the origin could not be moved; doing both would cancel out.
    const bool flipped = upsideDown && !setUpperLeftOrigin(upsideDown);
    if (!upsideDown) setUpperLeftOrigin(false);
    std::fill(std::begin(projection_), std::end(projection_), 0.0f);
    // With a 960 x 540 design, x runs from 0 at -1 to 960 at +1, and y from 0 at -1 to 540 at +1.
    // Flipped, y = 0 lands on +1 and y = 540 on -1.
    projection_[0] = 2.0f / design_.width;
    projection_[5] = (flipped ? -2.0f : 2.0f) / design_.height;
    projection_[10] = -1.0f;
    projection_[12] = -1.0f;
    projection_[13] = flipped ? 1.0f : -1.0f;
    projection_[15] = 1.0f;
    // Each program holds its own copy of the matrix; drawArrays uploads it when the program's
    // version differs from this one.
    ++projectionVersion_;
}

void GLRenderer::beginFrame() {
    Renderer::beginFrame();
    // A frame that ended inside a clip must not clip the next one.
    clips_.clear();
    if (vertexArray_) {
        glBindVertexArray(vertexArray_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer());
    glViewport(0, 0, pixelsWide_, pixelsHigh_);
    // Skipped when nothing changes, since each call makes every program need the matrix again.
    if (upsideDown_ != sceneUpsideDown()) setUpsideDown(sceneUpsideDown());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    blending_ = true;
    // glClear obeys the colour mask and the scissor box, so both are opened up before the clear
    // below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    // No stencil clear: every clip level resets its own bit before use, and a
    // stencil-only clear of a packed depth-stencil buffer costs llvmpipe ~3 ms.
    glClear(GL_COLOR_BUFFER_BIT);
    // Forgets the blend function last set, so that the first blended batch with real factors sets
    // its own.
    currentBlend_ = BlendMode{0, 0};
    glUseProgram(0);
    // drawArrays refuses programs with id 0, so this value forces a glUseProgram at the first
    // draw.
    currentProgram_ = 0;
}

void GLRenderer::endFrame() {
    Renderer::endFrame();
    if (renderScale_ < 1) {
        // The scene's picture stretched over the window.
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        applyScissor(nullptr);
        // Has to precede drawOverScreen, whose quad is placed by this projection.
        setUpsideDown(false);   // the window's way up, left so for whoever draws next
        const GLuint window = GLuint(windowFramebuffer_);
        if (stretchesOnCpu_) {
            // Once the driver refuses it, every stretch is drawn.
            stretchesOnCpu_ = cpuStretch_.stretch(scaledScene_.framebuffer(), pixelsWide_, pixelsHigh_, window,
                                                  windowWide_, windowHigh_);
        }
        // Not an else: when the CPU stretch has just been refused, the same frame is still drawn,
        // as a quad.
        if (!stretchesOnCpu_) {
            glBindFramebuffer(GL_FRAMEBUFFER, window);
            glViewport(0, 0, windowWide_, windowHigh_);
            drawOverScreen(scaledScene_.texture(), true);
        }
        ++drawCalls_;
    }
    // Taken after the stretch, so the copy has the window's size. It waits in capture_ until
    // takeCapture; a later capture replaces one not fetched.
    if (captureArmed_) {
        capture_ = readPixels();
        captureArmed_ = false;
        captured_ = true;
    }
    textures_.collectUnused();
}

// Not the shape of a stencil we have no bit for.
bool GLRenderer::drawsNow() const {
    // Past the eighth level the shape is skipped, as it would otherwise be painted as a visible
    // sprite, while the content still draws, clipped only by the enclosing levels.
    return clips_.empty() || clips_.back().supported || clips_.back().phase != ClipPhase::STENCIL;
}

GLLinkedProgram& GLRenderer::programFor(ProgramState* state) {
    // While a clip's shape is drawn, the alpha test takes precedence over the sprite's own
    // program. A threshold of 1 or more means the whole quad counts, so no test is needed.
    if (!clips_.empty() && clips_.back().phase == ClipPhase::STENCIL && clips_.back().alphaThreshold < 1.0f) {
        return *alphaTestProgram_;
    }
    if (state && state->getProgram()) {
        GLLinkedProgram& linked = shaders_.get(*state->getProgram());
        // A program that failed to build falls through to the built-in one, so its sprites still
        // appear.
        if (linked.id) {
            return linked;
        }
    }
    return *defaultProgram_;
}

void GLRenderer::applyUniforms(GLLinkedProgram& linked, ProgramState* state) {
    if (&linked == alphaTestProgram_) {
        // clips_ cannot be empty here: programFor picks this program only inside a clip.
        glUniform1f(alphaThresholdLocation_, clips_.back().alphaThreshold);
        return;
    }
    if (!state) {
        return;
    }
    int unit = 1;
    for (const auto& [name, value] : state->getUniforms()) {
        GLint location = linked.uniformLocation(name);
        // The linked program has no such uniform in use. This also passes over a custom program's
        // names when the built-in one stands in for it.
        if (location < 0) {
            continue;
        }
        if (const float* f = std::get_if<float>(&value)) {
            glUniform1f(location, *f);
        } else if (const Vec2* v = std::get_if<Vec2>(&value)) {
            glUniform2f(location, v->x, v->y);
        } else if (const RgbaF* c = std::get_if<RgbaF>(&value)) {
            glUniform4f(location, c->r, c->g, c->b, c->a);
        } else if (const int* n = std::get_if<int>(&value)) {
            glUniform1i(location, *n);
        } else if (Texture* const* t = std::get_if<Texture*>(&value); t && unit <= MAX_EXTRA_TEXTURES) {
            GLuint extra = textures_.nameFor(*t);
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, extra);
            // Back to unit 0 after each extra texture. Those beyond the seventh are left unbound.
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(location, unit++);
        }
    }
}

// Pictures drawn without having been prepared are decoded side by side, not
// one after another as each batch comes.
void GLRenderer::willDrawBatches(const DrawBatcher& batches) {
    // Gathers each undecoded texture once, however many batches share it. A lone one is not
    // prepared here, as there is nothing to decode beside it; the lookup in drawArrays deals with
    // it.
    firstDrawn_.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Texture* t = batches[i].texture;
        const bool listed = std::find(firstDrawn_.begin(), firstDrawn_.end(), t) != firstDrawn_.end();
        if (t && !listed && GLTextureStore::needsDecoding(*t)) firstDrawn_.push_back(t);
    }
    if (firstDrawn_.size() > 1) textures_.prepare(firstDrawn_, true);
}

void GLRenderer::drawBatch(const DrawBatch& batch) {
    // Set for every batch, so a box left by the previous batch or by a picture's clearing never
    // carries over.
    applyScissor(batch.scissored ? &batch.scissor : nullptr);
    drawArrays(batch.texture, batch.program, batch.blend, batch.vertices.data(), batch.vertices.size(),
               batch.indices.data(), batch.indices.size());
}

void GLRenderer::drawArrays(const Texture* texture, ProgramState* program, const BlendMode& blend,
                            const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                            std::size_t indexCount) {
    drawArrays(textures_.nameFor(texture), program, blend, vertices, vertexCount, indices, indexCount);
}

// Every draw ends up here. The program is made current first, because glUniform calls act on the
// current program.
void GLRenderer::drawArrays(GLuint name, ProgramState* program, const BlendMode& blend, const Vertex* vertices,
                            std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount) {
    GLLinkedProgram& linked = programFor(program);
    if (!linked.id || indexCount == 0) return;
    if (linked.id != currentProgram_) {
        glUseProgram(linked.id);
        currentProgram_ = linked.id;
    }
    if (linked.projectionVersion != projectionVersion_) {
        glUniformMatrix4fv(linked.mvpLocation, 1, GL_FALSE, projection_);
        linked.projectionVersion = projectionVersion_;
    }
    applyUniforms(linked, program);
    glActiveTexture(GL_TEXTURE0);
    // Bound after applyUniforms, whose texture lookups may touch bindings, so that unit 0 surely
    // holds the batch's texture when drawing.
    glBindTexture(GL_TEXTURE_2D, name);
    // Replacing pixels needs no blending at all, which spares reading them back.
    const bool blends = !(blend == BlendMode::DISABLE);
    if (blends != blending_) {
        if (blends) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blending_ = blends;
    }
    // The function stays set in GL while blending is off, so an opaque batch between two alike
    // blended ones costs no glBlendFunc.
    if (blends && !(blend == currentBlend_)) {
        glBlendFunc(blend.src, blend.dst);
        currentBlend_ = blend;
    }
    // Uploads into whichever buffers are bound, which beginFrame sees to. Fresh storage for each
    // draw lets the driver avoid waiting for earlier draws still reading the old data. The 16-bit
    // indices limit one draw to 65536 vertices.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint16_t)), indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, nullptr);
}

bool GLRenderer::pictureBegun(Picture picture) {
    SceneTarget& target = picture == Picture::STILL ? still_ : base_;
    if (!target.resize(pixelsWide_, pixelsHigh_)) {
        log("gl", "no framebuffer for the still picture: every frame is drawn in full");
        return false;
    }
    // Texel for pixel: drawn back at the same size, nearest sampling gives each pixel its own texel.
    glBindTexture(GL_TEXTURE_2D, target.texture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    bindPicture(target);
    // The window's own start: the frame's clear colour.
    applyScissor(nullptr);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Repaints only the redraw areas; the rest of the still picture keeps its pixels.
bool GLRenderer::stillPictureRedrawBegun(bool fromBase) {
    bindPicture(still_);
    if (fromBase) {
        // Unblended, so the base's pixels replace the old ones. The base was drawn top row first,
        // hence the flag.
        drawScreenQuads(base_.texture(), true, redrawAreas(), BlendMode::DISABLE);
        return true;
    }
    glClearColor(0, 0, 0, 1);
    for (const Rect& area : redrawAreas()) {
        // glClear is confined to the scissor box, so each area is cleared alone.
        applyScissor(&area);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return true;
}

// Upside down, the picture's rows lie in memory as the window's do, and the
// rasteriser works out every pixel as it would in the window: the same
// pixels, to the last bit, where a texture is sampled between its texels.
void GLRenderer::bindPicture(const SceneTarget& target) {
    // The viewport needs no change, because the pictures have the scene's pixel size.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    setUpsideDown(true);
}

void GLRenderer::pictureEnded() {
    if (!clips_.empty()) {
        clips_.clear();   // a frame that ended inside a clip: the window starts without one
        // With the stack empty this turns the stencil test off and opens the colour mask again.
        applyStencil();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer());
    setUpsideDown(sceneUpsideDown());
}

void GLRenderer::drawStillPicture() {
    if (sceneUpsideDown() && copiesPictures_) {
        // The same pixels in the same row order: a copy, no pixel drawn.
        applyScissor(nullptr);
        // Only the read side changes; the blit writes to the draw framebuffer already bound, the
        // scene's.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer());
        glBlitFramebuffer(0, 0, pixelsWide_, pixelsHigh_, 0, 0, pixelsWide_, pixelsHigh_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // Binding GL_FRAMEBUFFER sets the read and draw sides together, so later reads do not come
        // from the still picture.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer());
        return;
    }
    // Reached when the scene is the window itself, whose rows run the other way, or when the
    // driver cannot copy. The quad's texture coordinates then turn the picture as needed.
    drawOverScreen(still_.texture(), true);
}

void GLRenderer::drawOverScreen(GLuint texture, bool upsideDown) {
    const Rect screen(0, 0, design_.width, design_.height);
    drawScreenQuads(texture, upsideDown, {&screen, 1}, BlendMode::DISABLE);
}

void GLRenderer::drawScreenQuads(GLuint texture, bool upsideDown, std::span<const Rect> areas, const BlendMode& blend) {
    // The arrays below are fixed in size. Callers pass either one screen rectangle or the redraw
    // areas.
    assert(areas.size() <= MAX_REDRAW_AREAS);
    const Rgba white{255, 255, 255, 255};
    Vertex quads[MAX_REDRAW_AREAS * 4];
    uint16_t indices[MAX_REDRAW_AREAS * 6];
    auto corner = [&](float x, float y) {
        const float v = y / design_.height;
        // With a design height of 540, a corner at y = 540 samples v = 1, or v = 0 when the
        // texture has its top row first. The flag describes the texture, not the framebuffer drawn
        // into.
        return Vertex{{x, y}, white, {x / design_.width, upsideDown ? 1 - v : v}};
    };
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Rect& a = areas[i];
        Vertex* q = quads + 4 * i;
        q[0] = corner(a.getMinX(), a.getMinY());
        q[1] = corner(a.getMaxX(), a.getMinY());
        q[2] = corner(a.getMinX(), a.getMaxY());
        q[3] = corner(a.getMaxX(), a.getMaxY());
        const auto base = uint16_t(4 * i);
        // Two triangles sharing the diagonal between corners 1 and 2. The second area has base 4
        // and gets 4, 5, 6, 6, 5, 7.
        const uint16_t quad[6] = {
            base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 3)};
        std::copy_n(quad, 6, indices + 6 * i);
    }
    // The quads already end at their areas' edges; a leftover box would cut them.
    applyScissor(nullptr);
    drawArrays(texture, nullptr, blend, quads, 4 * areas.size(), indices, 6 * areas.size());
}

int GLRenderer::supportedClipDepth() const {
    int depth = 0;
    for (const ClipLayer& layer : clips_) {
        depth += layer.supported ? 1 : 0;
    }
    return depth;
}

void GLRenderer::stencilBegun(bool inverted, float alphaThreshold) {
    // The depth before the push gives the new level's bit: with two levels open it is 1 << 2 = 4.
    // So the reset has to come before the push.
    const bool supported = supportedClipDepth() < STENCIL_BITS;
    if (!supported) {
        log("gl", "clipping nested deeper than %d levels draws unclipped", STENCIL_BITS);
    } else {
        // An inverted stencil starts with its bit set everywhere and clears it where it draws.
        resetStencilBit(1u << supportedClipDepth(), inverted);
    }
    // Pushed even when unsupported, so that clippedContentBegun and clipEnded still find their own
    // level.
    clips_.push_back({inverted, alphaThreshold, ClipPhase::STENCIL, supported});
    applyStencil();
}

// Sets or clears one stencil bit over the whole design area. A quad, not a
// clear: llvmpipe clears a stencil bit of a packed depth-stencil buffer several
// times slower than it fills a quad.
void GLRenderer::resetStencilBit(GLuint bit, bool set) {
    // Leaves the stencil state and colour mask altered; the caller follows with applyStencil.
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    // A test that never passes sends every fragment to the first operation below and writes no
    // colour. For bit 4, GL_REPLACE stores 4 through mask 4 and leaves the other bits alone.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    glStencilOp(set ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    const Rect screen(0, 0, design_.width, design_.height);
    // When only some areas are redrawn, the bit matters just there, and fewer pixels are filled.
    const std::span<const Rect> areas = redrawAreas().empty() ? std::span<const Rect>(&screen, 1) : redrawAreas();
    drawScreenQuads(textures_.nameFor(nullptr), false, areas, BlendMode::ALPHA_PREMULTIPLIED);
}

void GLRenderer::clippedContentBegun() {
    if (clips_.empty()) {
        log("gl", "clipped content begun outside a clip");
        return;
    }
    clips_.back().phase = ClipPhase::CONTENT;
    applyStencil();
}

void GLRenderer::clipEnded() {
    if (clips_.empty()) {
        log("gl", "clip ended that was never begun");
        return;
    }
    // The level's bit stays in the buffer; the next clip at this depth resets it before use.
    clips_.pop_back();
    applyStencil();
}

// Sets the stencil state for the innermost clip level with a stencil bit.
void GLRenderer::applyStencil() {
    // Levels without a bit are passed over, so their content is clipped by the nearest enclosing
    // level that has one.
    const ClipLayer* top = nullptr;
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it) {
        if (it->supported) {
            top = &*it;
            break;
        }
    }
    if (!top) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    const int depth = supportedClipDepth();
    const GLuint bit = 1u << (depth - 1);
    // Three levels deep, bit is 4 and this is 7; at eight levels it is 255.
    const GLuint levelAndBelow = (bit << 1) - 1;
    glEnable(GL_STENCIL_TEST);
    if (top->phase == ClipPhase::STENCIL) {
        // The stencil's pixels only write this level's bit, never a colour.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit);
        // The shape is written without regard to enclosing levels, which does no harm because the
        // content tests their bits as well.
        glStencilFunc(GL_NEVER, GLint(bit), bit);
        glStencilOp(top->inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    } else {
        // Content shows where this level and every enclosing one let it through.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        // At depth 3 a pixel shows only where the low three bits are all set. Higher bits may hold
        // leftovers from deeper clips and are masked out.
        glStencilFunc(GL_EQUAL, GLint(levelAndBelow), levelAndBelow);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

Rect GLRenderer::toWholePixels(const Rect& area) const {
    const float sx = float(pixelsWide_) / design_.width;
    const float sy = float(pixelsHigh_) / design_.height;
    // Rounds outward, so a partly covered pixel belongs to the area. With a 960 design drawn 1440
    // pixels wide, x from 1 to 3 is 1.5 to 4.5 in pixels, widened to 1 to 5, which is about 0.67
    // to 3.33 in design units.
    const float x0 = std::floor(area.getMinX() * sx), y0 = std::floor(area.getMinY() * sy);
    const float x1 = std::ceil(area.getMaxX() * sx), y1 = std::ceil(area.getMaxY() * sy);
    return Rect(x0 / sx, y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy);
}

void GLRenderer::applyScissor(const Rect* box) {
    if (!box) {
        if (scissorOn_) glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
        return;
    }
    const Rect& r = *box;
    const float sx = float(pixelsWide_) / design_.width;
    const float sy = float(pixelsHigh_) / design_.height;
    // The edges are rounded, not the width, so boxes that meet share a pixel edge without gap or
    // overlap. At 1.5 pixels per unit, 0 to 1 becomes 0 to 2 and 1 to 2 becomes 2 to 3.
    const int x0 = int(std::lround(r.getMinX() * sx)), x1 = int(std::lround(r.getMaxX() * sx));
    int y0 = int(std::lround(r.getMinY() * sy)), y1 = int(std::lround(r.getMaxY() * sy));
    // glScissor counts rows from the framebuffer's first row, whatever the clip origin. In a
    // picture 540 high, rows 100 to 200 become 340 to 440.
    if (upsideDown_) {
        const int top = y1;
        y1 = pixelsHigh_ - y0;
        y0 = pixelsHigh_ - top;
    }
    // A negative size is a GL error; an inverted box becomes an empty one that lets nothing
    // through.
    const int pixels[4] = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!scissorOn_) glEnable(GL_SCISSOR_TEST);
    if (!scissorOn_ || !std::equal(pixels, pixels + 4, scissorBox_))
        glScissor(pixels[0], pixels[1], pixels[2], pixels[3]);
    scissorOn_ = true;
    std::copy(pixels, pixels + 4, scissorBox_);
}

void GLRenderer::rebuildPrograms() {
    // Batches still waiting are drawn before their programs go.
    flushBatches();
    ProgramCache::getInstance().invalidateBackendHandles();
    shaders_.dropAll();
    glUseProgram(0);
    // A rebuilt program may get the number of a deleted one; without this, drawArrays could take
    // it for the current program and skip glUseProgram.
    currentProgram_ = 0;
    useBuiltInPrograms();
    forgetStillPicture();
    // Compile now rather than in the middle of the next frames.
    ProgramCache::getInstance().forEach([this](Program* program) { shaders_.get(*program); });
}

RgbaImage GLRenderer::readPixels() const {
    RgbaImage image;
    image.width = windowWide_;
    image.height = windowHigh_;
    image.pixels.resize(std::size_t(windowWide_) * windowHigh_ * 4);
    std::vector<uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from the framebuffer bound for reading at the time of the call.
    glReadPixels(0, 0, windowWide_, windowHigh_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = std::size_t(windowWide_) * 4;
    for (int y = 0; y < windowHigh_; ++y) {
        // GL delivers the bottom row first, the image wants the top one first: at a height of 540,
        // row 0 is taken from row 539.
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(std::size_t(windowHigh_ - 1 - y) * row), row,
                    image.pixels.begin() + std::ptrdiff_t(std::size_t(y) * row));
    }
    return image;
}

bool GLRenderer::takeCapture(RgbaImage& image) {
    if (!captured_) {
        return false;
    }
    // Hands the pixels over without copying them. Each capture can be taken once; with none
    // waiting, the caller's image is left untouched.
    image = std::move(capture_);
    captured_ = false;
    return true;
}

}   // namespace eng
