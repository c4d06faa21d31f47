#pragma once
// A frame's drawing kept until its end: the commands (their vertices copied),
// clips and scissor boxes in the order the scene gave them. Kept whole, the
// frame can be looked at before a pixel is drawn: a draw that an opaque
// rectangle drawn later paints over entirely is never drawn, wherever batches
// would have been cut (a scissor box, a clip, a full batch list). The renderer
// keeps the previous frame's record beside it: compared with it, a record
// tells where the picture changed. Storage is kept from frame to frame: no
// allocation once warm.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

struct RecordedOp {
    enum class Kind : uint8_t { DRAW, STENCIL, CONTENT, END_CLIP };
    Kind kind = Kind::DRAW;
    // DRAW
    const Texture* texture = nullptr;
    ProgramState* program = nullptr;
    BlendMode blend;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Rect bounds;    // what it can touch: its vertices' bounds within the scissor box
    Rect scissor;   // the scissor box in force (when `scissored`)
    bool scissored = false;
    bool stencilShape = false;   // draws a clip's stencil, not colours
    bool fills = false;          // opaque over all of `bounds`
    bool covers = false;         // fills, and drawn outside any clip: hides what came before
    bool hidden = false;         // painted over by a later cover: skipped
    uint32_t textureVersion = 0;
    uint64_t uniforms = 0;   // a hash of the program's uniform values (0 without a program)
    // STENCIL
    bool inverted = false;
    float alphaThreshold = 1;
};

// Where a frame changed from the one before: a few rectangles, each the union
// of the changed draws' bounds near it (past the limit, the two closest merge),
// and the first op that changed.
struct ChangedAreas {
    static constexpr std::size_t MAX = Renderer::MAX_REDRAW_AREAS;
    std::array<Rect, MAX> rects;
    std::size_t count = 0;
    std::size_t first = 0;   // the ops' count when none changed
    void add(Rect area);
};

class FrameRecord {
public:
    FrameRecord();
    void clear();

    // Keeps a draw (with `bounds` its visible part) under the scissor box and clip state given.
    void addDraw(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool stencilShape, bool fills);
    void addStencil(bool inverted, float alphaThreshold);
    // CONTENT or END_CLIP.
    void addClipStep(RecordedOp::Kind kind);

    // Marks every draw that later covers paint over entirely.
    void markHidden();

    // The last index at or before `index` that lies outside every clip: the
    // ops before it can be drawn alone.
    std::size_t outsideClipsAt(std::size_t index) const;
    // Where the first `count` ops draw differently from the first `previousCount`
    // of the previous frame's (the record given): the bounds of every draw that
    // changed, came or went, before and after (none when nothing did); a draw
    // hidden in both frames changes nothing. False when a change cannot be put
    // in a place (a clip came, went or changed).
    bool changedAreas(const FrameRecord& previous, std::size_t count, std::size_t previousCount,
                      ChangedAreas& areas) const;
    // The area the ops from `from` to `to` paint (their bounds, within the
    // rectangle when given), a cheap estimate.
    double boundsArea(std::size_t from, std::size_t to, const Rect* within = nullptr) const;

    std::size_t size() const { return ops_.size(); }
    const RecordedOp& operator[](std::size_t i) const { return ops_[i]; }
    // The command of a draw, pointing into the record.
    MeshDraw commandOf(const RecordedOp& op) const;

private:
    bool alike(const RecordedOp& op, const FrameRecord& other, const RecordedOp& otherOp) const;
    bool drawsAlike(const RecordedOp& op, const FrameRecord& other, const RecordedOp& otherOp) const;

    std::vector<RecordedOp> ops_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    int clipDepth_ = 0;
};

}   // namespace eng
