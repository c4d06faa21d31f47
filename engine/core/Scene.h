#pragma once
#include "engine/core/Node.h"

namespace eng {

// The root of a running scene graph; its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-screen container; screens derive from it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (opacity included).
class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Rgba& color);
    static ColorLayer* create(const Rgba& color, float width, float height);
    bool initWithColor(const Rgba& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}   // namespace eng
