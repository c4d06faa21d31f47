/*
 * Supplies the actions that take effect in a single execute() call. Except for CallBack, they pass
 * on or change target_, which must be set before execute() runs. clone() builds a new action from
 * the stored parameters and copies no target.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace eng {

Show* Show::create() {
    return autoreleased(new Show());
}
Show* Show::clone() const {
    return create();
}
// The reverse is a plain Hide, not a return to the former state: a node that was visible before
// Show is hidden by the reverse.
InstantAction* Show::reverse() const {
    return Hide::create();
}
void Show::execute() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
Hide* Hide::clone() const {
    return create();
}
InstantAction* Hide::reverse() const {
    return Show::create();
}
void Hide::execute() {
    target_->setVisible(false);
}

Place* Place::create(const Vec2& p) {
    return autoreleased(new Place(p));
}
Place* Place::clone() const {
    return create(position_);
}
void Place::execute() {
    target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}
RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}
void RemoveSelf::execute() {
    target_->removeFromParentAndCleanup(cleanup_);
}

CallBack* CallBack::create(std::function<void()> fn) {
    return autoreleased(new CallBack(std::move(fn)));
}
CallBack* CallBack::clone() const {
    // Copies the function object, so values captured by copy are duplicated while captured
    // pointers still lead to the same objects.
    return create(fn_);
}
void CallBack::execute() {
    // Calling an empty std::function would throw, so an action without a function does nothing.
    if (fn_) fn_();
}

CallBackWithNode* CallBackWithNode::create(std::function<void(Node*)> fn) {
    return autoreleased(new CallBackWithNode(std::move(fn)));
}
CallBackWithNode* CallBackWithNode::clone() const {
    return create(fn_);
}
void CallBackWithNode::execute() {
    if (fn_) fn_(target_);
}

}   // namespace eng
