/*
 * Draws a solid rectangle of the layer's own size as one quad with no texture, tinted by the
 * displayed colour and opacity that Node keeps up to date.
 */
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The size is set after Layer::init(), which would otherwise overwrite it with the visible size.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t a = displayedOpacity_;
    // The blend mode expects colour already multiplied by alpha: red 200 at alpha 128 becomes 200
    // * 128 / 255 = 100.
    const Color4B c{uint8_t(displayedColor_.r * a / 255), uint8_t(displayedColor_.g * a / 255),
                    uint8_t(displayedColor_.b * a / 255), a};
    const float w = contentSize_.width, h = contentSize_.height;
    // Corners run bottom left, bottom right, top left, top right, with v = 1 at the bottom edge.
    const Vertex quad[4] = {{nodeToWorld.apply({0, 0}), c, {0, 1}},
                            {nodeToWorld.apply({w, 0}), c, {1, 1}},
                            {nodeToWorld.apply({0, h}), c, {0, 0}},
                            {nodeToWorld.apply({w, h}), c, {1, 0}}};
    renderer.drawQuad(nullptr, programState_, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

}  // namespace eng
