/*
 * Draws a plain coloured rectangle as one untextured quad. Creation splits the colour into the
 * node's colour and opacity, and draw() joins the displayed values again for each call.
 */
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace eng {

ColorLayer* ColorLayer::create(const Rgba& color) {
    // The size is read once here; the layer does not follow later changes of the visible size.
    Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

ColorLayer* ColorLayer::create(const Rgba& color, float width, float height) {
    auto* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(const Rgba& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Rgb{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Colour channels are multiplied by opacity to suit the premultiplied blend mode: red 200 at
    // opacity 128 becomes 200 * 128 / 255 = 100, rounded down.
    const uint8_t a = displayedOpacity_;
    const Rgba c{uint8_t(displayedColor_.r * a / 255), uint8_t(displayedColor_.g * a / 255),
                 uint8_t(displayedColor_.b * a / 255), a};
    const float w = contentSize_.width, h = contentSize_.height;
    const Vertex quad[4] = {{nodeToWorld.apply({0, 0}), c, {0, 1}},
                            {nodeToWorld.apply({w, 0}), c, {1, 1}},
                            {nodeToWorld.apply({0, h}), c, {0, 0}},
                            {nodeToWorld.apply({w, h}), c, {1, 0}}};
    renderer.drawQuad(nullptr, programState_, BlendMode::ALPHA_PREMULTIPLIED, quad);
}

}   // namespace eng
