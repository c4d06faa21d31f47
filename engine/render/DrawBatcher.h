#pragma once
// Collects a frame's triangles into as few draw calls as the picture allows.
// A command joins the latest batch of its texture, program (and uniform values), blend function and scissor box
// when nothing drawn since then overlaps it (so moving it earlier cannot change
// a pixel); a rectangle of opaque pixels drops the batches it hides entirely.
// Batches keep their storage from frame to frame: no allocation once warm.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

struct DrawBatch {
    const Texture* texture = nullptr;
    ProgramState* program = nullptr;
    BlendMode blend;
    bool scissored = false;   // drawn inside the scissor box
    Rect scissor;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    Rect bounds;              // union of everything in the batch
    std::vector<Rect> runs;   // bounds of the commands in it (overlapping consecutive ones merged)
};

class DrawBatcher {
public:
    DrawBatcher() { batches_.reserve(MAX_BATCHES); }
    static constexpr std::size_t MAX_VERTICES = 65535;   // 16-bit indices
    static constexpr std::size_t MAX_BATCHES = 64;

    // False when the command cannot be taken now: the batch list is full
    // (drain and add again), or the command is malformed or too large (log line).
    // `bounds` is what it can touch (inside the scissor box, when given);
    // `covers` marks a command whose pixels are opaque over all of `bounds`.
    bool add(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool covers);
    bool isFull() const { return count_ == MAX_BATCHES; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const DrawBatch& operator[](std::size_t i) const { return batches_[i]; }
    // Forgets the collected batches (their storage stays).
    void clear();

    // Axis-aligned bounds of the command's vertices.
    static Rect boundsOf(const MeshDraw& cmd);

private:
    DrawBatch& open(const MeshDraw& cmd, const Rect* scissor);
    std::size_t findBatchToJoin(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor) const;
    void dropHiddenBy(const Rect& cover);

    std::vector<DrawBatch> batches_;   // the first count_ are in use
    std::size_t count_ = 0;
    std::size_t last_ = SIZE_MAX;   // batch the previous command went into
};

}   // namespace eng
