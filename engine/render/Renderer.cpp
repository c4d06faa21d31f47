#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/FillArea.h"
#include "engine/render/FrameRecord.h"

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

// A quad over exactly its bounds whose corners share one colour and one texel
// (or that has no texture and the plain program, which samples one white
// texel): it paints one colour all over, so cut to a rectangle it paints the
// same pixels inside it.
bool isFlatRectangle(const MeshDraw& cmd) {
    if (!fillsItsBounds(cmd, DrawBatcher::boundsOf(cmd))) return false;
    const bool oneTexel = !cmd.texture && !cmd.program;
    for (int i = 1; i < 4; ++i) {
        if (!(cmd.vertices[i].color == cmd.vertices[0].color)) return false;
        if (!oneTexel && !(cmd.vertices[i].uv == cmd.vertices[0].uv)) return false;
    }
    return true;
}

// The quad's corners moved onto the rectangle's, each to the sides it lies on.
void cutRectangle(const MeshDraw& cmd, const Rect& to, Vertex out[4]) {
    const Rect from = DrawBatcher::boundsOf(cmd);
    for (int i = 0; i < 4; ++i) {
        out[i] = cmd.vertices[i];
        out[i].pos.x = cmd.vertices[i].pos.x == from.getMinX() ? to.getMinX() : to.getMaxX();
        out[i].pos.y = cmd.vertices[i].pos.y == from.getMinY() ? to.getMinY() : to.getMaxY();
    }
}

// Strict comparisons mean shared edges do not count: a quad starting at x = 100 misses an area
// that ends at 100.
bool overlapsArea(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

}   // namespace

Renderer::Renderer() : batcher_(new DrawBatcher()), record_(new FrameRecord()), previous_(new FrameRecord()) {
    scissors_.reserve(16);
    clipShapes_.reserve(16);
}

Renderer::~Renderer() {
    delete batcher_;
    delete record_;
    delete previous_;
}

void Renderer::beginFrame() {
    drawCommands_ = 0;
    clipDepth_ = 0;
    std::swap(record_, previous_);
    record_->clear();
    scissors_.clear();
    clipShapes_.clear();
}

void Renderer::endFrame() {
    if (overlay_) overlay_->visit(*this, AffineTransform::identity(), true);
    if (!clipShapes_.empty() || !scissors_.empty()) {
        log("gl", "frame ended inside %zu clip(s) and %zu scissor box(es)", clipShapes_.size(), scissors_.size());
    }
    if (!drawsEverything_) record_->markHidden();
    drawCalls_ = 0;
    filledArea_ = 0;
    batcher_->clear();
    if (!useStillPicture()) playOps(0, record_->size());
}

double Renderer::getFillLayers() const {
    const double screen = double(visibleArea_.size.width) * visibleArea_.size.height;
    return screen > 0 ? filledArea_ / screen : 0;
}

void Renderer::drawTriangles(const MeshDraw& cmd) {
    ++drawCommands_;
    if (!cmd.vertices || cmd.vertexCount == 0) return;
    Rect bounds = DrawBatcher::boundsOf(cmd);
    const bool opaque = drawsOpaque(cmd);
    const bool fills = opaque && fillsItsBounds(cmd, bounds);
    if (visibleArea_.size.width > 0) {
        if (!overlapsArea(bounds, visibleArea_)) return;
        bounds = bounds.intersection(visibleArea_);
    }
    const Rect* scissor = scissors_.empty() ? nullptr : &scissors_.back();
    if (scissor) {
        if (!overlapsArea(bounds, *scissor)) return;
        bounds = bounds.intersection(*scissor);
    }
    const bool stencilShape = !clipShapes_.empty() && clipShapes_.back();
    MeshDraw placed = cmd;
    if (opaque) placed.blend = BlendMode::DISABLE;
    record_->addDraw(placed, bounds, scissor, stencilShape, fills);
}

void Renderer::drawQuad(const Texture* texture, ProgramState* program, const BlendMode& blend, const Vertex quad[4]) {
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

void Renderer::beginStencil(bool inverted, float alphaThreshold) {
    ++clipDepth_;
    clipShapes_.push_back(1);
    record_->addStencil(inverted, alphaThreshold);
}

void Renderer::beginClippedContent() {
    if (!clipShapes_.empty()) clipShapes_.back() = 0;
    record_->addClipStep(RecordedOp::Kind::CONTENT);
}

void Renderer::endClip() {
    if (clipDepth_ > 0) --clipDepth_;
    if (!clipShapes_.empty()) clipShapes_.pop_back();
    record_->addClipStep(RecordedOp::Kind::END_CLIP);
}

void Renderer::pushScissor(const Rect& worldRect) {
    scissors_.push_back(scissors_.empty() ? worldRect : scissors_.back().intersection(worldRect));
}

void Renderer::popScissor() {
    if (scissors_.empty()) {
        log("gl", "scissor popped that was never pushed");
        return;
    }
    scissors_.pop_back();
}

Rect Renderer::toWholePixels(const Rect& area) const {
    const float x0 = std::floor(area.getMinX()), y0 = std::floor(area.getMinY());
    return Rect(x0, y0, std::ceil(area.getMaxX()) - x0, std::ceil(area.getMaxY()) - y0);
}

// Kept while it costs less than drawing the frame's commands: one screen, and
// the places that changed since the last frame drawn into it again, each a
// copy of the base and the commands above it where there is a base. The base
// is made anew where the changes start, once they start there two frames running.
bool Renderer::useStillPicture() {
    const double screen = double(visibleArea_.size.width) * visibleArea_.size.height;
    const std::size_t length = record_->size();
    ChangedAreas changed;
    const bool placed = record_->changedAreas(*previous_, length, previousLength_, changed);
    previousLength_ = length;
    const bool wasKept = stillKept_;
    stillKept_ = false;
    const bool changesInSamePlace = placed && changed.first == lastFirstChange_;
    lastFirstChange_ = changed.first;
    if (!placed || changed.first < baseLength_) baseLength_ = 0;   // something under the base's end changed
    if (drawsEverything_ || stillPicturesFail_ || screen <= 0 || length == 0 || !placed) return false;
    placeInWholePixels(changed);
    const std::size_t under = changed.count > 0 ? record_->outsideClipsAt(changed.first) : baseLength_;
    double cost = screen;
    for (std::size_t i = 0; i < changed.count; ++i) {
        const Rect& area = changed.rects[i];
        cost +=
            (under > 0 ? double(area.size.width) * area.size.height : 0) + record_->boundsArea(under, length, &area);
    }
    if (cost >= record_->boundsArea(0, length)) return false;
    if (!wasKept) {
        if (!drawIntoPicture(Picture::STILL, length)) return false;
    } else if (changed.count > 0) {
        if (under > 0 && under != baseLength_ && changesInSamePlace) {
            if (!drawIntoPicture(Picture::BASE, under)) return false;
            baseLength_ = under;
        }
        if (!redrawStillPicture(changed, length)) return false;
    }
    drawStillPicture();
    countLayer();
    stillKept_ = true;
    return true;
}

void Renderer::placeInWholePixels(ChangedAreas& changed) const {
    ChangedAreas placed;
    placed.first = changed.first;
    for (std::size_t i = 0; i < changed.count; ++i) {
        if (overlapsArea(changed.rects[i], visibleArea_)) {
            placed.add(toWholePixels(changed.rects[i].intersection(visibleArea_)));
        }
    }
    changed = placed;
}

bool Renderer::drawIntoPicture(Picture picture, std::size_t length) {
    if (!pictureBegun(picture)) {
        stillPicturesFail_ = true;
        baseLength_ = 0;
        return false;
    }
    playOps(0, length);
    pictureEnded();
    return true;
}

bool Renderer::redrawStillPicture(const ChangedAreas& changed, std::size_t length) {
    std::copy_n(changed.rects.begin(), changed.count, limits_.begin());
    limitCount_ = changed.count;
    const bool fromBase = baseLength_ > 0;
    if (!stillPictureRedrawBegun(fromBase)) {
        limitCount_ = 0;
        stillPicturesFail_ = true;
        baseLength_ = 0;
        return false;
    }
    if (fromBase) countLayer();   // the base copied into the areas
    playOps(baseLength_, length);
    limitCount_ = 0;
    pictureEnded();
    return true;
}

void Renderer::playOps(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const RecordedOp& op = (*record_)[i];
        const bool segmentStarts = i == from || (*record_)[i - 1].kind != RecordedOp::Kind::DRAW;
        if (limitCount_ > 0 && segmentStarts) findAreasDrawnUnboxed(i, to);
        switch (op.kind) {
            case RecordedOp::Kind::DRAW:
                if (op.hidden || !drawsNow()) break;
                if (limitCount_ > 0) {
                    submitInRedrawAreas(op);
                    break;
                }
                submit(record_->commandOf(op), op.bounds, op.scissored ? &op.scissor : nullptr,
                       op.fills && !drawsEverything_);
                break;
            case RecordedOp::Kind::STENCIL:
                flushBatches();
                stencilBegun(op.inverted, op.alphaThreshold);
                countLayer();
                break;
            case RecordedOp::Kind::CONTENT:
                flushBatches();
                clippedContentBegun();
                break;
            case RecordedOp::Kind::END_CLIP:
                flushBatches();
                clipEnded();
                break;
        }
    }
    flushBatches();
}

// A flat rectangle is cut to each area it overlaps and needs no box. In an
// area that every other draw touching it up to the next clip change lies
// inside of, those draws need no box of the area either: they join the
// batches of the other areas' draws like them. Elsewhere every draw in the
// area keeps to its box, so that they share one batch there.
void Renderer::findAreasDrawnUnboxed(std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < limitCount_; ++i) unboxed_[i] = true;
    for (std::size_t k = from; k < to && (*record_)[k].kind == RecordedOp::Kind::DRAW; ++k) {
        const RecordedOp& op = (*record_)[k];
        if (op.hidden) continue;
        const bool flat = isFlatRectangle(record_->commandOf(op));
        for (std::size_t i = 0; i < limitCount_; ++i) {
            const Rect& area = limits_[i];
            if (overlapsArea(op.bounds, area) && !flat && !area.containsRect(op.bounds)) unboxed_[i] = false;
        }
    }
}

void Renderer::submitInRedrawAreas(const RecordedOp& op) {
    const MeshDraw cmd = record_->commandOf(op);
    const bool flat = isFlatRectangle(cmd);
    for (std::size_t i = 0; i < limitCount_; ++i) {
        const Rect& area = limits_[i];
        if (!overlapsArea(op.bounds, area)) continue;
        const Rect inArea = op.bounds.intersection(area);
        if (flat) {
            Vertex cut[4];
            cutRectangle(cmd, inArea, cut);
            MeshDraw piece = cmd;
            piece.vertices = cut;
            submit(piece, inArea, nullptr, op.fills);
        } else if (!unboxed_[i]) {
            const Rect box = op.scissored ? op.scissor.intersection(area) : area;
            submit(cmd, inArea, &box, op.fills);
        } else {
            submit(cmd, op.bounds, op.scissored ? &op.scissor : nullptr, op.fills);
            return;   // inside this area, so in no other
        }
    }
}

void Renderer::submit(const MeshDraw& cmd, const Rect& bounds, const Rect* scissor, bool covers) {
    if (!batcher_->add(cmd, bounds, scissor, covers)) {
        flushBatches();
        batcher_->add(cmd, bounds, scissor, covers);
    }
}

void Renderer::flushBatches() {
    if (!batcher_->empty()) willDrawBatches(*batcher_);
    for (std::size_t i = 0; i < batcher_->size(); ++i) {
        const DrawBatch& batch = (*batcher_)[i];
        drawBatch(batch);
        ++drawCalls_;
        filledArea_ += filledAreaOf(batch, visibleArea_);
    }
    batcher_->clear();
}

void Renderer::countLayer() {
    ++drawCalls_;
    if (limitCount_ == 0) {
        filledArea_ += double(visibleArea_.size.width) * visibleArea_.size.height;
        return;
    }
    for (std::size_t i = 0; i < limitCount_; ++i) filledArea_ += double(limits_[i].size.width) * limits_[i].size.height;
}

}   // namespace eng
