#pragma once
// Shows its children only where the stencil node draws (or, inverted, only
// where it does not). The stencil is drawn in this node's space but is not a
// child: it is never shown itself.
#include "engine/core/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);   // retained; null shows nothing (everything when inverted)
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Stencil pixels count where their alpha is above the threshold; 1 = every drawn pixel.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}   // namespace eng
