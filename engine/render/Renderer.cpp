#include "engine/render/Renderer.h"

#include "engine/core/Node.h"
#include "engine/core/Texture.h"
#include "engine/render/DrawBatcher.h"

namespace eng {

namespace {

// Two triangles over bottom-left, bottom-right, top-left, top-right.
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

// Opaque texels drawn at full opacity by the plain sprite program replace
// what lies below: blending them is wasted work.
bool drawsOpaque(const MeshDraw& cmd) {
    if (!cmd.texture || !cmd.texture->isOpaque() || cmd.program) return false;
    if (!(cmd.blend == BlendMode::ALPHA_PREMULTIPLIED || cmd.blend == BlendMode::ALPHA_NON_PREMULTIPLIED)) {
        return false;
    }
    for (std::size_t i = 0; i < cmd.vertexCount; ++i) {
        if (cmd.vertices[i].color.a != 255) return false;
    }
    return true;
}

// A quad whose corners are exactly its bounds' corners, split along a diagonal:
// it paints every pixel of its bounds.
bool fillsItsBounds(const MeshDraw& cmd, const Rect& b) {
    if (cmd.vertexCount != 4 || cmd.indexCount != 6) return false;
    for (int i = 0; i < 6; ++i) {
        if (cmd.indices[i] != QUAD_INDICES[i]) return false;
    }
    const Vertex* v = cmd.vertices;
    for (int i = 0; i < 4; ++i) {
        const bool cornerX = v[i].pos.x == b.getMinX() || v[i].pos.x == b.getMaxX();
        const bool cornerY = v[i].pos.y == b.getMinY() || v[i].pos.y == b.getMaxY();
        if (!cornerX || !cornerY) return false;
    }
    auto opposite = [](const Vertex& a, const Vertex& c) { return a.pos.x != c.pos.x && a.pos.y != c.pos.y; };
    return opposite(v[0], v[3]) && opposite(v[1], v[2]);
}

bool overlapsArea(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

}  // namespace

Renderer::Renderer() : batcher_(new DrawBatcher()) {}

Renderer::~Renderer() { delete batcher_; }

void Renderer::beginFrame() {
    drawCommands_ = 0;
    drawCalls_ = 0;
    clipDepth_ = 0;
    batcher_->clear();
}

void Renderer::endFrame() {
    if (overlay_) overlay_->visit(*this, AffineTransform::identity(), true);
    flushBatches();
}

void Renderer::drawTriangles(const MeshDraw& cmd) {
    ++drawCommands_;
    if (!cmd.vertices || cmd.vertexCount == 0) return;
    MeshDraw placed = cmd;
    const Rect bounds = DrawBatcher::boundsOf(cmd);
    if (visibleArea_.size.width > 0 && !overlapsArea(bounds, visibleArea_)) return;
    bool covers = false;
    if (drawsOpaque(cmd)) {
        placed.blend = BlendMode::DISABLE;
        covers = fillsItsBounds(cmd, bounds);
    }
    if (!batcher_->add(placed, bounds, covers)) {
        flushBatches();
        batcher_->add(placed, bounds, covers);
    }
}

void Renderer::drawQuad(const Texture* texture, ProgramState* program, const BlendMode& blend,
                        const Vertex quad[4]) {
    MeshDraw cmd;
    cmd.texture = texture;
    cmd.program = program;
    cmd.blend = blend;
    cmd.vertices = quad;
    cmd.vertexCount = 4;
    cmd.indices = QUAD_INDICES;
    cmd.indexCount = 6;
    drawTriangles(cmd);
}

void Renderer::flushBatches() {
    if (!batcher_->empty()) willDrawBatches(*batcher_);
    for (std::size_t i = 0; i < batcher_->size(); ++i) {
        drawBatch((*batcher_)[i]);
        ++drawCalls_;
    }
    batcher_->clear();
}

void Renderer::beginStencil(bool, float) {
    flushBatches();
    ++clipDepth_;
}

void Renderer::beginClippedContent() { flushBatches(); }

void Renderer::endClip() {
    flushBatches();
    --clipDepth_;
}

void Renderer::pushScissor(const Rect&) { flushBatches(); }

void Renderer::popScissor() { flushBatches(); }

}  // namespace eng
