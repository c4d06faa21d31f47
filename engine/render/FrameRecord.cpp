/*
 * Collects a frame's commands in three flat arrays and answers questions about them before
 * drawing. addDraw, addStencil and addClipStep append in scene order while clipDepth_ tracks the
 * open clips, which decides what may count as a cover. Once the frame is complete, markHidden sets
 * the hidden flags; changedAreas and boundsArea read them, so it has to run first. changedAreas
 * compares two records and gathers the differences in a ChangedAreas, and commandOf turns an op
 * back into a drawable command.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <variant>

#include "engine/core/Texture.h"
#include "engine/render/Program.h"

namespace eng {

namespace {

// Covers kept while looking back through a frame; past it, the smallest gives way.
constexpr std::size_t MAX_COVERS = 16;

float areaOf(const Rect& r) {
    return r.size.width * r.size.height;
}

bool touches(const Rect& a, const Rect& b) {
    return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
           b.getMinY() <= a.getMaxY();
}

// A quick 64-bit mix of bytes, eight at a time: tells uniform values apart, not for security.
uint64_t mixBytes(uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; size > 0; --size, ++p) h = (h ^ *p) * 0x100000001B3ull;
    return h;
}

// The uniforms' values, whatever their order in the map.
uint64_t uniformsHash(const ProgramState& state) {
    uint64_t sum = uint64_t(reinterpret_cast<uintptr_t>(state.getProgram()));
    for (const auto& [name, value] : state.getUniforms()) {
        uint64_t h = mixBytes(0xCBF29CE484222325ull, name.data(), name.size());
        // The value's mix starts from its name's, which ties the two together: swapping the values
        // of two uniforms changes the sum.
        std::visit([&h](const auto& v) { h = mixBytes(h, &v, sizeof v); }, value);
        // Addition ignores order, and an unordered_map may list equal contents in different
        // orders.
        sum += h;
    }
    return sum;
}

}   // namespace

FrameRecord::FrameRecord() {
    ops_.reserve(1024);
    vertices_.reserve(16384);
    indices_.reserve(24576);
}

void FrameRecord::clear() {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    // A clip left open in one frame must not keep the next frame's draws from being covers.
    clipDepth_ = 0;
}

void FrameRecord::addDraw(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool stencilShape, bool fills) {
    RecordedOp& op = ops_.emplace_back();
    op.texture = cmd.texture;
    op.program = cmd.program;
    op.blend = cmd.blend;
    // Offsets rather than pointers, because the arrays may move as they grow. Indices are copied
    // unchanged and still count from the command's own first vertex.
    op.firstVertex = uint32_t(vertices_.size());
    op.vertexCount = uint32_t(cmd.vertexCount);
    op.firstIndex = uint32_t(indices_.size());
    op.indexCount = uint32_t(cmd.indexCount);
    op.bounds = bounds;
    op.scissored = scissor != nullptr;
    if (scissor) op.scissor = *scissor;
    op.stencilShape = stencilShape;
    op.fills = fills;
    // Inside a clip the stencil may hold back part of the rectangle, so such a draw cannot be
    // relied on to hide what lies below.
    op.covers = fills && clipDepth_ == 0;
    // Version and uniform hash are taken now: the texture and the program state can change while
    // this record is kept for comparison.
    op.textureVersion = cmd.texture ? cmd.texture->getVersion() : 0;
    op.uniforms = cmd.program ? uniformsHash(*cmd.program) : 0;
    vertices_.insert(vertices_.end(), cmd.vertices, cmd.vertices + cmd.vertexCount);
    indices_.insert(indices_.end(), cmd.indices, cmd.indices + cmd.indexCount);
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
    // CONTENT leaves the depth alone, since the clip stays open until END_CLIP. An END_CLIP with
    // no clip open is recorded without taking the depth below zero.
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
            for (std::size_t c = 0; c < count && !op.hidden; ++c) op.hidden = covers[c].containsRect(op.bounds);
            // A hidden draw need not become a cover itself: the cover that contains it already
            // hides everything it could.
            if (op.hidden) continue;
        }
        if (!op.covers) continue;
        if (count < MAX_COVERS) {
            covers[count++] = op.bounds;
            continue;
        }
        // With the list full, only a larger rectangle replaces the smallest. Forgetting a cover
        // may leave some unseen draws unmarked, but the picture stays the same.
        std::size_t smallest = 0;
        for (std::size_t c = 1; c < count; ++c) {
            if (areaOf(covers[c]) < areaOf(covers[smallest])) smallest = c;
        }
        if (areaOf(op.bounds) > areaOf(covers[smallest])) covers[smallest] = op.bounds;
    }
}

// For DRAW, STENCIL, DRAW, CONTENT, DRAW, END_CLIP, DRAW, index 4 falls inside the clip and gives
// 1, the position of STENCIL; index 6 gives 6, because the clip has closed by then.
std::size_t FrameRecord::outsideClipsAt(std::size_t index) const {
    std::size_t outside = 0;
    int depth = 0;
    for (std::size_t i = 0; i < index && i < ops_.size(); ++i) {
        if (ops_[i].kind == RecordedOp::Kind::STENCIL) ++depth;
        if (ops_[i].kind == RecordedOp::Kind::END_CLIP && depth > 0) --depth;
        if (depth == 0) outside = i + 1;
    }
    return outside;
}

// Keeps the stored rectangles from touching one another, shared edges included, so no pixel
// belongs to two of them. Empty areas are ignored.
void ChangedAreas::add(Rect area) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    for (std::size_t i = 0; i < count;) {
        if (touches(rects[i], area)) {
            area = area.unionWith(rects[i]);
            rects[i] = rects[--count];
            // The grown area may now touch rectangles that were already passed, so the search
            // starts over.
            i = 0;
            continue;
        }
        ++i;
    }
    if (count < MAX) {
        rects[count++] = area;
        return;
    }
    std::size_t closest = 0;
    float least = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The cost of a merge is the area it adds. For 10x10 squares at x = 0 and x = 100, a new
        // one at x = 20 adds 200 to the first and 800 to the second, so it joins the first.
        const float grown = areaOf(rects[i].unionWith(area)) - areaOf(rects[i]);
        if (i == 0 || grown < least) {
            closest = i;
            least = grown;
        }
    }
    area = area.unionWith(rects[closest]);
    rects[closest] = rects[--count];
    // The merged rectangle may touch others, hence the full insertion again. One slot has just
    // been freed, so this call cannot end up here a second time.
    add(area);
}

// Ops that draw the same; a draw hidden in both frames draws nothing either time.
bool FrameRecord::alike(const RecordedOp& op, const FrameRecord& other, const RecordedOp& otherOp) const {
    if (op.kind != otherOp.kind) return false;
    switch (op.kind) {
        case RecordedOp::Kind::DRAW:
            return (op.hidden && otherOp.hidden) || drawsAlike(op, other, otherOp);
        case RecordedOp::Kind::STENCIL:
            return op.inverted == otherOp.inverted && op.alphaThreshold == otherOp.alphaThreshold;
        default:
            return true;
    }
}

// Op for op when the counts are equal; else the ops between the longest
// alike start and end are the changed ones.
bool FrameRecord::changedAreas(const FrameRecord& previous, std::size_t count, std::size_t previousCount,
                               ChangedAreas& areas) const {
    count = std::min(count, ops_.size());
    previousCount = std::min(previousCount, previous.ops_.size());
    areas.count = 0;
    areas.first = count;
    auto add = [&areas](const RecordedOp& op) {
        // A clip op has no bounds to report. Once this makes changedAreas return false, the areas
        // gathered so far are incomplete.
        if (op.kind != RecordedOp::Kind::DRAW) return false;
        if (!op.hidden) areas.add(op.bounds);
        return true;
    };
    if (count == previousCount) {
        for (std::size_t i = 0; i < count; ++i) {
            if (alike(ops_[i], previous, previous.ops_[i])) continue;
            // Both places count: the old bounds where the earlier draw has to go, the new ones
            // where its successor appears.
            if (!add(ops_[i]) || !add(previous.ops_[i])) return false;
            areas.first = std::min(areas.first, i);
        }
        return true;
    }
    const std::size_t shorter = std::min(count, previousCount);
    std::size_t head = 0, tail = 0;
    while (head < shorter && alike(ops_[head], previous, previous.ops_[head])) ++head;
    // The tail stops where the head ended, so no op is matched twice. From A B C to A X B C the
    // head is 1 and the tail 2, which leaves only X as changed.
    while (tail < shorter - head && alike(ops_[count - 1 - tail], previous, previous.ops_[previousCount - 1 - tail])) {
        ++tail;
    }
    areas.first = head;
    for (std::size_t i = head; i < count - tail; ++i) {
        if (!add(ops_[i])) return false;
    }
    for (std::size_t i = head; i < previousCount - tail; ++i) {
        if (!add(previous.ops_[i])) return false;
    }
    return true;
}

// Two draws alike down to their vertices' bytes (as the picture would be).
bool FrameRecord::drawsAlike(const RecordedOp& op, const FrameRecord& other, const RecordedOp& otherOp) const {
    if (op.kind != RecordedOp::Kind::DRAW || otherOp.kind != RecordedOp::Kind::DRAW) return false;
    if (op.texture != otherOp.texture || op.textureVersion != otherOp.textureVersion || op.program != otherOp.program ||
        op.uniforms != otherOp.uniforms || !(op.blend == otherOp.blend) || op.hidden != otherOp.hidden ||
        op.scissored != otherOp.scissored || (op.scissored && !(op.scissor == otherOp.scissor)) ||
        op.vertexCount != otherOp.vertexCount || op.indexCount != otherOp.indexCount) {
        return false;
    }
    // Each side uses its own offsets, so a draw whose data merely moved within the arrays, after
    // an earlier draw grew, still counts as alike.
    return std::memcmp(vertices_.data() + op.firstVertex, other.vertices_.data() + otherOp.firstVertex,
                       op.vertexCount * sizeof(Vertex)) == 0 &&
           std::memcmp(indices_.data() + op.firstIndex, other.indices_.data() + otherOp.firstIndex,
                       op.indexCount * sizeof(uint16_t)) == 0;
}

double FrameRecord::boundsArea(std::size_t from, std::size_t to, const Rect* within) const {
    double area = 0;
    for (std::size_t i = from; i < to && i < ops_.size(); ++i) {
        const RecordedOp& op = ops_[i];
        if (op.kind != RecordedOp::Kind::DRAW || op.hidden) continue;
        // Overlapping draws are added up separately, so the sum can exceed the area of the
        // rectangle given.
        area += double(areaOf(within ? op.bounds.intersection(*within) : op.bounds));
    }
    return area;
}

// The pointers hold only until the record is next added to or cleared, as addDraw may move the
// arrays.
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

}   // namespace eng
