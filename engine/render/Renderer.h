#pragma once
// What nodes draw through. Nodes emit commands in scene order; the renderer
// collects them into batches (DrawBatcher: merged across the order only where
// that cannot change the picture) and hands each batch to the backend as one
// draw call. The base class only counts: the headless host uses it as it is,
// and its figures are the ones the GL backend would draw.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;
class Texture;
class ProgramState;
struct DrawBatch;

struct Vertex {
    Vec2 pos;     // world (design) coordinates
    Rgba color;   // premultiplied by alpha
    Vec2 uv;
};

struct MeshDraw {
    const Texture* texture = nullptr;   // null = untextured (solid colour)
    ProgramState* program = nullptr;    // null = the default sprite program
    BlendMode blend;
    const Vertex* vertices = nullptr;
    std::size_t vertexCount = 0;
    const uint16_t* indices = nullptr;   // triangles list
    std::size_t indexCount = 0;
};

class DrawBatcher;
class FrameRecord;
struct ChangedAreas;
struct RecordedOp;

class Renderer {
public:
    // The most places a frame is drawn into its still picture again at (past it, the closest merge).
    static constexpr std::size_t MAX_REDRAW_AREAS = 4;

    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A frame's commands are kept until its end, then drawn: what later opaque
    // rectangles paint over entirely is left out (see FrameRecord).
    virtual void beginFrame();
    virtual void endFrame();

    virtual void drawTriangles(const MeshDraw& cmd);
    // A quad is 4 vertices: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const Texture* texture, ProgramState* program, const BlendMode& blend, const Vertex quad[4]);

    // Gets textures ready to draw before their first frame (a backend decodes
    // and uploads them); the base class has nothing to do.
    virtual void prepareTextures(const std::vector<const Texture*>&) {}
    // Starts decoding the textures' files on a worker thread and returns at
    // once, for a screen that comes later: drawn or prepared then, a texture
    // takes its pixels from there, waiting only for a decode not yet done.
    // The base class has nothing to decode.
    virtual void decodeAhead(const std::vector<const Texture*>&) {}

    // Stencil clipping, nested: beginStencil(); <draw the stencil>; beginClippedContent();
    // <draw the content>; endClip(). Stencil pixels with alpha above the threshold
    // count; inverted shows the content outside the stencil instead.
    virtual void beginStencil(bool inverted, float alphaThreshold);
    virtual void beginClippedContent();
    virtual void endClip();
    // Rectangular clipping in world coordinates (scroll views), nested by intersection.
    // The box is part of each batch's state: it cuts no batch short.
    virtual void pushScissor(const Rect& worldRect);
    virtual void popScissor();

    // Commands of the frame being drawn (or of the last one after endFrame).
    std::size_t getDrawCommandCount() const { return drawCommands_; }
    // Draw calls of the last frame drawn.
    std::size_t getDrawCallCount() const { return drawCalls_; }
    // Pixels the last frame's draw calls painted, in visible areas (2.5: every
    // pixel two and a half times over); the visible area must be set.
    double getFillLayers() const;
    int getClipDepth() const { return clipDepth_; }

    // The area that reaches the screen, in world coordinates: commands wholly
    // outside it are not drawn. An empty area (the default) keeps everything.
    void setVisibleArea(const Rect& area) { visibleArea_ = area; }

    // For comparisons: draw every command in order, leaving out nothing that
    // is hidden and keeping no still picture (the picture must be the same either way).
    void setDrawsEverything(bool everything) { drawsEverything_ = everything; }

    // A node drawn over every frame after the scene (a host's on-screen
    // counter); not retained, null for none. Its draws count like the scene's.
    void setOverlay(Node* overlay) { overlay_ = overlay; }

    // Numbers nodes in drawing order during one scene visit (touch priority).
    void resetVisitOrder() { visitCounter_ = 0; }
    uint32_t nextVisitOrder() { return ++visitCounter_; }

protected:
    // While the frame is drawn at its end. Draws the batches collected so far,
    // in order; done before every clip change the batches must not cross.
    void flushBatches();
    // The batches about to be drawn, before the first of them (a backend
    // readies their textures together). The base class has nothing to do.
    virtual void willDrawBatches(const DrawBatcher&) {}
    // One draw call. The base class draws nothing.
    virtual void drawBatch(const DrawBatch&) {}
    // The clip changes, in drawing order, each after the batches before it.
    virtual void stencilBegun(bool /*inverted*/, float /*alphaThreshold*/) {}
    virtual void clippedContentBegun() {}
    virtual void clipEnded() {}
    // False while the backend cannot draw what comes (a stencil past its bits).
    virtual bool drawsNow() const { return true; }

    // The still picture: a frame that changes little from the last is drawn
    // into a picture of the screen's size, which frames then draw in one call
    // (blending off); each frame draws into it again only where its commands
    // changed since the last (a building that breathes, a marker that bobs).
    // Under the commands that change a second picture, the base, holds the
    // frame up to the first of them, so that a changed place is a copy of the
    // base and the commands from there on. Between pictureBegun and
    // pictureEnded batches go to the picture, drawn all anew from the clear
    // colour; between stillPictureRedrawBegun and pictureEnded they go to the
    // still picture inside the areas given (redrawAreas()), each first cleared
    // or copied from the base. A backend that cannot keep a picture returns
    // false (and is not asked again).
    enum class Picture { STILL, BASE };
    virtual bool pictureBegun(Picture) { return true; }
    virtual bool stillPictureRedrawBegun(bool /*fromBase*/) { return true; }
    virtual void pictureEnded() {}
    virtual void drawStillPicture() {}
    // While the still picture is drawn into again: the areas drawn (in whole
    // pixels, apart); empty while a frame or picture is drawn all over.
    std::span<const Rect> redrawAreas() const { return {limits_.data(), limitCount_}; }
    // The rectangle grown to the nearest whole pixels, so that a draw outside it
    // touches no pixel inside. The base class takes a design unit for a pixel.
    virtual Rect toWholePixels(const Rect& area) const;
    // The pictures kept are no longer valid (the viewport or the context changed).
    void forgetStillPicture() {
        stillKept_ = false;
        baseLength_ = 0;
    }

    std::size_t drawCommands_ = 0;
    std::size_t drawCalls_ = 0;
    int clipDepth_ = 0;

private:
    // Whether the frame is drawn from the still picture (drawn into where it changed) instead of in full.
    bool useStillPicture();
    // The changed areas as whole pixels inside the screen, apart.
    void placeInWholePixels(ChangedAreas& changed) const;
    // The frame's first `length` ops drawn into the picture all anew.
    bool drawIntoPicture(Picture picture, std::size_t length);
    // The ops from the base's end on drawn into the still picture in the changed areas.
    bool redrawStillPicture(const ChangedAreas& changed, std::size_t length);
    void playOps(std::size_t from, std::size_t to);
    // Which redraw areas the ops from `from` to `to` can be drawn in without the area's scissor box.
    void findAreasDrawnUnboxed(std::size_t from, std::size_t to);
    // A draw in each redraw area it overlaps, cut to it.
    void submitInRedrawAreas(const RecordedOp& op);
    // One draw over the visible area (a clip clearing its stencil bit, a picture), or over the redraw areas.
    void countLayer();
    void submit(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool covers);

    DrawBatcher* batcher_;
    FrameRecord* record_;     // the frame being drawn
    FrameRecord* previous_;   // the frame before it, to tell what stayed the same
    Node* overlay_ = nullptr;
    Rect visibleArea_;
    std::vector<Rect> scissors_;        // while recording: the boxes in force, innermost last
    std::vector<uint8_t> clipShapes_;   // while recording: per clip level, 1 while its stencil is drawn
    double filledArea_ = 0;
    bool drawsEverything_ = false;
    std::size_t previousLength_ = 0;   // the ops of the frame before
    bool stillKept_ = false;           // the still picture holds the frame before
    bool stillPicturesFail_ = false;
    // The base holds the first baseLength_ ops of the frames since it was made (0: no base).
    std::size_t baseLength_ = 0;
    std::size_t lastFirstChange_ = 0;   // the frame before's first changed op
    std::array<Rect, MAX_REDRAW_AREAS> limits_;
    std::array<bool, MAX_REDRAW_AREAS> unboxed_{};
    std::size_t limitCount_ = 0;   // while the still picture is drawn again in limits_
    uint32_t visitCounter_ = 0;
};

}   // namespace eng
