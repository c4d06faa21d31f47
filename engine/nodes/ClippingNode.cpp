/*
 * Draws the stencil node into a mask, then its children through that mask. The stencil is held by
 * reference outside the child list, so this class passes enter, exit and visit on to it.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create() {
    return createInitialized<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old one is released, which might hold the last other reference to it.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Node::visit takes the parent's transform, but the stencil needs this node's own one applied
    // as well.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.beginStencil(inverted_, alphaThreshold_);
    stencil_->visit(renderer, toWorld, true);
    renderer.beginClippedContent();
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.endClip();
}

}   // namespace eng
