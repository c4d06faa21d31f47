/*
 * Draws text from a picture cut into equal cells that follow the character codes. Initialising
 * picks the texture and the map's rectangle in it; each change of text then rebuilds a list of
 * quads in node space with their texture coordinates. Drawing only moves these to world space and
 * tints them, so a change of position or colour needs no rebuild.
 */
#include "engine/nodes/DigitAtlasLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/nodes/MeshDraw.h"

namespace eng {

DigitAtlasLabel* DigitAtlasLabel::create() {
    return createInitialized<DigitAtlasLabel>();
}

DigitAtlasLabel* DigitAtlasLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                         int itemHeight, int startChar) {
    // The label is deleted by hand on failure, as it joins the autorelease pool only once it is
    // initialised.
    auto* label = new DigitAtlasLabel();
    if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

DigitAtlasLabel::~DigitAtlasLabel() {
    if (texture_) texture_->release();
}

bool DigitAtlasLabel::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, int startChar) {
    if (!Node::init()) return false;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("label", "DigitAtlasLabel: item size %dx%d of '%s' is not positive", itemWidth, itemHeight,
            charMapFile.c_str());
        return false;
    }
    // A map packed into a shared sheet is drawn from there (rotated frames are not: cells run along x).
    SpriteFrame* packed = SpriteFrameCache::getInstance().getFrameForFile(charMapFile);
    if (packed && packed->isRotated()) packed = nullptr;
    Texture* texture = packed ? packed->getTexture() : TextureCache::getInstance().addImage(charMapFile);
    if (!texture) {
        log("label", "DigitAtlasLabel: character map '%s' not found", charMapFile.c_str());
        return false;
    }
    mapRect_ =
        packed ? packed->getRect() : Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    // Retained before the old one is released, as a second initialisation may pick the same
    // texture.
    texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    rebuild();
    return true;
}

void DigitAtlasLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

// Cells are numbered along the rows from startChar_. With a 320 x 64 map, 32 x 32 cells and
// startChar 48, there are 10 columns and 2 rows; '7' (55) is index 7, at column 7, row 0. Part
// cells at the right and bottom edges do not count.
bool DigitAtlasLabel::glyphCell(unsigned char c, int& column, int& row) const {
    if (!texture_) return false;
    const int columns = int(mapRect_.size.width) / itemWidth_;
    const int rows = int(mapRect_.size.height) / itemHeight_;
    const int index = int(c) - startChar_;
    // The column test comes before the divisions below: a map narrower than one cell has 0
    // columns.
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    column = index % columns;
    row = index / columns;
    return true;
}

void DigitAtlasLabel::rebuild() {
    quads_.clear();
    const float w = float(itemWidth_), h = float(itemHeight_);
    // The width counts every byte of the text, drawn or not.
    setContentSize(Size(w * float(text_.size()), text_.empty() ? 0 : h));
    if (!texture_) return;
    const float texW = float(texture_->getPixelsWide()), texH = float(texture_->getPixelsHigh());
    // Indices are 16 bits wide, so at most 65536 vertices fit: 16384 characters; the rest are not
    // drawn.
    for (std::size_t i = 0; i < text_.size() && quads_.size() + 4 <= 65536; ++i) {
        int column = 0, row = 0;
        // A character outside the map leaves a gap, since x follows i and not the number of quads.
        if (!glyphCell(static_cast<unsigned char>(text_[i]), column, row)) continue;
        const float x = w * float(i);
        const float left = mapRect_.origin.x + float(column) * w, top = mapRect_.origin.y + float(row) * h;
        const float u0 = left / texW, u1 = (left + w) / texW;
        const float v0 = top / texH, v1 = (top + h) / texH;
        const Rgba white;
        // Node y runs up while the picture's rows run down, so the lower corners take v1, the
        // cell's bottom edge.
        quads_.push_back({{x, 0}, white, {u0, v1}});
        quads_.push_back({{x + w, 0}, white, {u1, v1}});
        quads_.push_back({{x, h}, white, {u0, v0}});
        quads_.push_back({{x + w, h}, white, {u1, v0}});
    }
    indices_.clear();
    for (std::size_t q = 0; q < quads_.size() / 4; ++q) {
        const auto b = uint16_t(q * 4);
        // Two triangles per quad, 0 1 2 and 2 1 3, sharing the diagonal.
        indices_.insert(indices_.end(),
                        {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)});
    }
}

void DigitAtlasLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (quads_.empty()) return;
    const Rgb& c = getDisplayedColor();
    const float a = float(getDisplayedOpacity()) / 255.f;
    // Colours are premultiplied like the texture: red 200 at opacity 128 becomes 100.
    const Rgba color{uint8_t(c.r * a), uint8_t(c.g * a), uint8_t(c.b * a), uint8_t(255 * a)};
    worldVertices_.resize(quads_.size());
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        worldVertices_[i] = {nodeToWorld.apply(quads_[i].pos), color, quads_[i].uv};
    }
    renderer.drawTriangles(meshDraw(worldVertices_, indices_, texture_, getProgramState(), BlendMode()));
}

}   // namespace eng
