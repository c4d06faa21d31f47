#pragma once
// Text drawn from a character map: an image of equally sized glyphs for
// consecutive character codes starting at the start character, left to right,
// then top to bottom (see docs/formats.md, "Digit atlases"). Characters the
// map does not hold leave a blank cell.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class Texture;

class DigitAtlasLabel : public Node {
public:
    static DigitAtlasLabel* create();
    // Null (and a log line) when the map image is missing or the item size is not positive.
    static DigitAtlasLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                   int itemHeight, int startChar);
    ~DigitAtlasLabel() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    // Glyph cell of a character in the map (column, row), or false when the map has none.
    bool glyphCell(unsigned char c, int& column, int& row) const;
    std::size_t getQuadCount() const { return quads_.size() / 4; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void rebuild();
    std::string text_;
    Texture* texture_ = nullptr;
    Rect mapRect_;   // the character map within the texture (a shared sheet holds it, or all of it)
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    std::vector<Vertex> quads_;           // local positions, four per glyph
    std::vector<Vertex> worldVertices_;   // reused every frame
    std::vector<uint16_t> indices_;
};

}   // namespace eng
