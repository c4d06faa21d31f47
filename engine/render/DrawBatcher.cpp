/*
 * Merges mesh commands that share texture, blend, program and scissor into fewer batches without
 * changing what ends up on top. add() checks a command, drops batches it hides, then joins an
 * earlier batch or opens a new one and appends the geometry. Every batch records the rectangles it
 * has drawn to, and findBatchToJoin() uses them to tell whether a command may move ahead of later
 * batches. The first count_ entries of batches_ are live; the rest are emptied storage for reuse.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Program.h"

namespace eng {

namespace {

constexpr std::size_t NONE = SIZE_MAX;
constexpr std::size_t MAX_RUNS = 512;   // per batch; past it, rectangles merge

// Overlap of interiors: rectangles that only touch share no pixel.
bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

bool sameState(const DrawBatch& batch, const MeshDraw& cmd, const Rect* scissor) {
    // Scissors are compared by value, programs by pointer first and then by whether they draw
    // alike. A joined command is drawn with the batch's program.
    if (batch.scissored != (scissor != nullptr) || (scissor && !(batch.scissor == *scissor))) return false;
    if (batch.texture != cmd.texture || !(batch.blend == cmd.blend)) return false;
    return batch.program == cmd.program || (batch.program && cmd.program && batch.program->drawsLike(*cmd.program));
}

}   // namespace

Rect DrawBatcher::boundsOf(const MeshDraw& cmd) {
    if (cmd.vertexCount == 0) return Rect();
    // Starts from the first vertex, not from zero, which would stretch the bounds to the origin.
    float minX = cmd.vertices[0].pos.x, maxX = minX, minY = cmd.vertices[0].pos.y, maxY = minY;
    for (std::size_t i = 1; i < cmd.vertexCount; ++i) {
        const Vec2& p = cmd.vertices[i].pos;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void DrawBatcher::clear() {
    // Entries past count_ were already emptied when they were dropped or cleared. The vectors keep
    // their capacity for the next round.
    for (std::size_t i = 0; i < count_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].indices.clear();
        batches_[i].runs.clear();
    }
    count_ = 0;
    last_ = NONE;
}

bool DrawBatcher::add(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool covers) {
    // True means the command is dealt with, even if dropped. False is returned only when a new
    // batch is needed and the pool is full; the command is then not stored and has to be added
    // again once there is room.
    if (!cmd.vertices || !cmd.indices || cmd.vertexCount == 0 || cmd.indexCount == 0) return true;
    if (cmd.vertexCount > MAX_VERTICES) {
        log("gl", "dropped a draw command of %zu vertices (at most %zu)", cmd.vertexCount, MAX_VERTICES);
        return true;
    }
    const uint16_t highest = *std::max_element(cmd.indices, cmd.indices + cmd.indexCount);
    if (highest >= cmd.vertexCount) {
        log("gl", "dropped a draw command with index %u past its %zu vertices", unsigned(highest), cmd.vertexCount);
        return true;
    }
    // Comes after the checks, so a rejected command hides nothing, and before the search, because
    // dropping batches shifts their positions.
    if (covers) dropHiddenBy(bounds);
    std::size_t target = findBatchToJoin(cmd, bounds, scissor);
    if (target == NONE) {
        if (isFull()) return false;
        open(cmd, scissor);
        target = count_ - 1;
    }
    DrawBatch& batch = batches_[target];
    const std::size_t base = batch.vertices.size();
    const std::size_t firstIndex = batch.indices.size();
    batch.indices.resize(firstIndex + cmd.indexCount);
    uint16_t* out = batch.indices.data() + firstIndex;
    // Indices count from the command's own first vertex, so they move by what the batch already
    // holds: with 100 vertices there, index 2 becomes 102.
    for (std::size_t i = 0; i < cmd.indexCount; ++i) out[i] = uint16_t(base + cmd.indices[i]);
    batch.vertices.insert(batch.vertices.end(), cmd.vertices, cmd.vertices + cmd.vertexCount);
    // Consecutive overlapping commands share one rectangle (a skeleton's parts);
    // apart ones keep their own, so that little is blocked needlessly.
    const bool extend = target == last_ && !batch.runs.empty() &&
                        (overlaps(batch.runs.back(), bounds) || batch.runs.size() >= MAX_RUNS);
    if (extend) {
        batch.runs.back() = batch.runs.back().unionWith(bounds);
    } else {
        batch.runs.push_back(bounds);
    }
    // A reused batch still has the bounds of its earlier contents, so the first command replaces
    // them.
    batch.bounds = base == 0 ? bounds : batch.bounds.unionWith(bounds);
    last_ = target;
    return true;
}

// The latest batch with the command's state, unless something drawn after it
// overlaps the command, or it has no room left.
std::size_t DrawBatcher::findBatchToJoin(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor) const {
    // Searches from newest to oldest. With batches A then B, a command in A's state joins A only
    // if it touches none of B's rectangles; otherwise B would wrongly paint over it. The overall
    // bounds are tested first to skip most rectangle checks. A matching batch without room ends
    // the search as well.
    for (std::size_t i = count_; i-- > 0;) {
        const DrawBatch& batch = batches_[i];
        if (sameState(batch, cmd, scissor)) {
            return batch.vertices.size() + cmd.vertexCount <= MAX_VERTICES ? i : NONE;
        }
        if (overlaps(batch.bounds, bounds)) {
            for (const Rect& run : batch.runs) {
                if (overlaps(run, bounds)) return NONE;
            }
        }
    }
    return NONE;
}

// Batches whose every pixel the cover paints over are never seen: they go,
// keeping their storage at the end of the pool.
void DrawBatcher::dropHiddenBy(const Rect& cover) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        if (cover.containsRect(batches_[i].bounds)) {
            batches_[i].vertices.clear();
            batches_[i].indices.clear();
            batches_[i].runs.clear();
            // Another batch may take over this slot, and add() must not mistake it for the one
            // last written to.
            if (last_ == i) last_ = NONE;
            continue;
        }
        if (kept != i) {
            // Survivors move forward in order. If B of A, B, C is hidden, C takes slot 1, B's
            // emptied storage goes to slot 2 and count_ becomes 2.
            std::swap(batches_[kept], batches_[i]);
            if (last_ == i) last_ = kept;
        }
        ++kept;
    }
    count_ = kept;
}

DrawBatch& DrawBatcher::open(const MeshDraw& cmd, const Rect* scissor) {
    // Growing the pool can move the batches, so references taken earlier must not be used
    // afterwards.
    if (count_ == batches_.size()) batches_.emplace_back();
    DrawBatch& batch = batches_[count_++];
    batch.scissored = scissor != nullptr;
    batch.scissor = scissor ? *scissor : Rect();
    batch.texture = cmd.texture;
    batch.program = cmd.program;
    batch.blend = cmd.blend;
    return batch;
}

}   // namespace eng
