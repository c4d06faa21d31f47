/*
 * Moves a widget as it scales, because scaling about a (0, 0) anchor would otherwise shift its
 * centre.
 */
#include "src/widgets/CWidgetControler.h"

#include "engine/core/Node.h"

void CWidgetControler::setScaleWithZeroAnchorPoint(eng::Node* widget, float s) {
    // Read before setScale() changes it: from 1 to 0.8, a widget 100 wide moves right by 10.
    float d = widget->getScale() - s;
    const eng::Size& size = widget->getContentSize();
    eng::Vec2 p = widget->getPosition();
    widget->setScale(s);
    widget->setPosition(p + eng::Vec2(d * size.width * 0.5f, d * size.height * 0.5f));
}

void CWidgetControler::recoverScaleWithZeroAnchorPoint(eng::Node* widget) {
    float e = (1 - widget->getScale()) * 0.5f;
    const eng::Size& size = widget->getContentSize();
    widget->setPosition(widget->getPosition() - eng::Vec2(e * size.width, e * size.height));
    widget->setScale(1.0f);
}
