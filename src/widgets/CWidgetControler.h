#pragma once
// The "pressed" look for widgets anchored at (0, 0): shrink about the centre
// while held, back to full size on release. Reached through
// CSingleton<CWidgetControler>::getInstance(); it keeps no state.
namespace eng {
class Node;
}

class CWidgetControler {
public:
    // Scales to s and shifts the position so that, starting from scale 1, the
    // widget's centre stays put.
    void setScaleWithZeroAnchorPoint(eng::Node* widget, float s);
    // Back to scale 1, undoing the shift of a press that started from scale 1.
    void recoverScaleWithZeroAnchorPoint(eng::Node* widget);
};
