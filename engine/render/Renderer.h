#pragma once
// What nodes draw through. Nodes emit commands in scene order; the renderer
// collects them into batches (DrawBatcher: merged across the order only where
// that cannot change the picture) and hands each batch to the backend as one
// draw call. The base class only counts: the headless host uses it as it is,
// and its figures are the ones the GL backend would draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;
class Texture;
class ProgramState;
struct DrawBatch;

struct Vertex {
    Vec2 pos;        // world (design) coordinates
    Rgba color;   // premultiplied by alpha
    Vec2 uv;
};

struct MeshDraw {
    const Texture* texture = nullptr;   // null = untextured (solid colour)
    ProgramState* program = nullptr;      // null = the default sprite program
    BlendMode blend;
    const Vertex* vertices = nullptr;
    std::size_t vertexCount = 0;
    const uint16_t* indices = nullptr;    // triangles list
    std::size_t indexCount = 0;
};

class DrawBatcher;

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual void beginFrame();
    virtual void endFrame();

    virtual void drawTriangles(const MeshDraw& cmd);
    // A quad is 4 vertices: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const Texture* texture, ProgramState* program, const BlendMode& blend, const Vertex quad[4]);

    // Gets textures ready to draw before their first frame (a backend decodes
    // and uploads them); the base class has nothing to do.
    virtual void prepareTextures(const std::vector<const Texture*>&) {}

    // Stencil clipping, nested: beginStencil(); <draw the stencil>; beginClippedContent();
    // <draw the content>; endClip(). Stencil pixels with alpha above the threshold
    // count; inverted shows the content outside the stencil instead.
    virtual void beginStencil(bool inverted, float alphaThreshold);
    virtual void beginClippedContent();
    virtual void endClip();
    // Rectangular clipping in world coordinates (scroll views), nested by intersection.
    virtual void pushScissor(const Rect& worldRect);
    virtual void popScissor();

    // Commands of the frame being drawn (or of the last one after endFrame).
    std::size_t getDrawCommandCount() const { return drawCommands_; }
    // Draw calls of the frame being drawn (or of the last one after endFrame).
    std::size_t getDrawCallCount() const { return drawCalls_; }
    int getClipDepth() const { return clipDepth_; }

    // The area that reaches the screen, in world coordinates: commands wholly
    // outside it are not drawn. An empty area (the default) keeps everything.
    void setVisibleArea(const Rect& area) { visibleArea_ = area; }

    // A node drawn over every frame after the scene (a host's on-screen
    // counter); not retained, null for none. Its draws count like the scene's.
    void setOverlay(Node* overlay) { overlay_ = overlay; }

    // Numbers nodes in drawing order during one scene visit (touch priority).
    void resetVisitOrder() { visitCounter_ = 0; }
    uint32_t nextVisitOrder() { return ++visitCounter_; }

protected:
    // Draws the batches collected so far, in order; a backend calls it before
    // any change of state the batches must not cross (clips, scissor boxes).
    void flushBatches();
    // The batches about to be drawn, before the first of them (a backend
    // readies their textures together). The base class has nothing to do.
    virtual void willDrawBatches(const DrawBatcher&) {}
    // One draw call. The base class draws nothing.
    virtual void drawBatch(const DrawBatch&) {}

    std::size_t drawCommands_ = 0;
    std::size_t drawCalls_ = 0;
    int clipDepth_ = 0;

private:
    DrawBatcher* batcher_;
    Node* overlay_ = nullptr;
    Rect visibleArea_;
    uint32_t visitCounter_ = 0;
};

}  // namespace eng
