#pragma once
// Shows part of a sprite: a pie slice growing clockwise from twelve o'clock
// around the midpoint (radial), or a rectangle growing from the midpoint at the
// bar change rate (bar). Percentages run 0-100. The shape covers the sprite's
// whole content; a trimmed sprite frame is stretched over it, not offset.
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    static ProgressTimer* create(Sprite* sprite);   // null without a sprite
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);   // retained, not a child
    Sprite* getSprite() const { return sprite_; }
    void setType(Type type);
    Type getType() const { return type_; }
    void setPercentage(float percent);   // clamped to 0-100
    float getPercentage() const { return percent_; }
    // Normalised point in the sprite: the centre of the pie, or where the bar grows from.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis grows with the percentage (1,0 = horizontal bar).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial only: sweep counter-clockwise instead.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    // The shown shape in the sprite's normalised space, as a triangle list
    // (three points a triangle); for tests and tools.
    const std::vector<Vec2>& getShapeTriangles();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void rebuild();
    void buildRadial();
    void buildBar();
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    bool dirty_ = true;
    std::vector<Vec2> triangles_;    // normalised points, three per triangle
    std::vector<Vertex> vertices_;   // reused every frame
    std::vector<uint16_t> indices_;
};

}   // namespace eng
