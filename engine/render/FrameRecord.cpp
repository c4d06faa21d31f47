#include "engine/render/FrameRecord.h"

#include <array>

namespace eng {

namespace {

// Covers kept while looking back through a frame; past it, the smallest gives way.
constexpr std::size_t MAX_COVERS = 16;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

float areaOf(const Rect& r) { return r.size.width * r.size.height; }

}  // namespace

FrameRecord::FrameRecord() {
    ops_.reserve(1024);
    vertices_.reserve(16384);
    indices_.reserve(24576);
}

void FrameRecord::clear() {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    clipDepth_ = 0;
}

void FrameRecord::addDraw(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool stencilShape,
                          bool fills) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::DRAW;
    op.texture = cmd.texture;
    op.program = cmd.program;
    op.blend = cmd.blend;
    op.firstVertex = uint32_t(vertices_.size());
    op.vertexCount = uint32_t(cmd.vertexCount);
    op.firstIndex = uint32_t(indices_.size());
    op.indexCount = uint32_t(cmd.indexCount);
    op.bounds = bounds;
    op.scissored = scissor != nullptr;
    if (scissor) op.scissor = *scissor;
    op.stencilShape = stencilShape;
    op.fills = fills;
    op.covers = fills && clipDepth_ == 0;
    vertices_.insert(vertices_.end(), cmd.vertices, cmd.vertices + cmd.vertexCount);
    indices_.insert(indices_.end(), cmd.indices, cmd.indices + cmd.indexCount);
    ops_.push_back(op);
}

void FrameRecord::addStencil(bool inverted, float alphaThreshold) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::STENCIL;
    op.inverted = inverted;
    op.alphaThreshold = alphaThreshold;
    ops_.push_back(op);
    ++clipDepth_;
}

void FrameRecord::addClipStep(RecordedOp::Kind kind) {
    RecordedOp op;
    op.kind = kind;
    ops_.push_back(op);
    if (kind == RecordedOp::Kind::END_CLIP && clipDepth_ > 0) --clipDepth_;
}

// From the last draw back to the first: a draw lying inside a cover drawn
// after it is never seen. A stencil shape stays: it shapes what follows.
void FrameRecord::markHidden() {
    std::array<Rect, MAX_COVERS> covers;
    std::size_t count = 0;
    for (std::size_t i = ops_.size(); i-- > 0;) {
        RecordedOp& op = ops_[i];
        if (op.kind != RecordedOp::Kind::DRAW) continue;
        if (!op.stencilShape) {
            for (std::size_t c = 0; c < count && !op.hidden; ++c) op.hidden = inside(op.bounds, covers[c]);
            if (op.hidden) continue;
        }
        if (!op.covers) continue;
        if (count < MAX_COVERS) {
            covers[count++] = op.bounds;
            continue;
        }
        std::size_t smallest = 0;
        for (std::size_t c = 1; c < count; ++c) {
            if (areaOf(covers[c]) < areaOf(covers[smallest])) smallest = c;
        }
        if (areaOf(op.bounds) > areaOf(covers[smallest])) covers[smallest] = op.bounds;
    }
}

MeshDraw FrameRecord::commandOf(const RecordedOp& op) const {
    MeshDraw cmd;
    cmd.texture = op.texture;
    cmd.program = op.program;
    cmd.blend = op.blend;
    cmd.vertices = vertices_.data() + op.firstVertex;
    cmd.vertexCount = op.vertexCount;
    cmd.indices = indices_.data() + op.firstIndex;
    cmd.indexCount = op.indexCount;
    return cmd;
}

}  // namespace eng
