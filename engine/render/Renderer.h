#pragma once
// What nodes draw through. The core only emits commands in scene order; a
// backend (engine/sdl) turns them into batched GL draw calls, the headless
// host uses the counting base class as it is.
#include <cstddef>
#include <cstdint>

#include "engine/core/Types.h"

namespace eng {

class Texture2D;
class ProgramState;

struct Vertex {
    Vec2 pos;        // world (design) coordinates
    Color4B color;   // premultiplied by alpha
    Vec2 uv;
};

struct TrianglesCommand {
    const Texture2D* texture = nullptr;   // null = untextured (solid colour)
    ProgramState* program = nullptr;      // null = the default sprite program
    BlendFunc blend;
    const Vertex* vertices = nullptr;
    std::size_t vertexCount = 0;
    const uint16_t* indices = nullptr;    // triangles list
    std::size_t indexCount = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() { drawCommands_ = 0; }
    virtual void endFrame() {}

    virtual void drawTriangles(const TrianglesCommand& cmd) { ++drawCommands_; }
    // A quad is 4 vertices: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const Texture2D* texture, ProgramState* program, const BlendFunc& blend, const Vertex quad[4]);

    // Stencil clipping, nested: beginStencil(); <draw the stencil>; beginClippedContent();
    // <draw the content>; endClip(). Stencil pixels with alpha above the threshold
    // count; inverted shows the content outside the stencil instead.
    virtual void beginStencil(bool inverted, float alphaThreshold) { ++clipDepth_; }
    virtual void beginClippedContent() {}
    virtual void endClip() { --clipDepth_; }
    // Rectangular clipping in world coordinates (scroll views), nested by intersection.
    virtual void pushScissor(const Rect& worldRect) {}
    virtual void popScissor() {}

    std::size_t getDrawCommandCount() const { return drawCommands_; }
    int getClipDepth() const { return clipDepth_; }

    // Numbers nodes in drawing order during one scene visit (touch priority).
    void resetVisitOrder() { visitCounter_ = 0; }
    uint32_t nextVisitOrder() { return ++visitCounter_; }

protected:
    std::size_t drawCommands_ = 0;
    int clipDepth_ = 0;

private:
    uint32_t visitCounter_ = 0;
};

}  // namespace eng
