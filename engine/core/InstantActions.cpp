/*
 * Actions that do their whole work in a single execute() on target_, which must be set by then.
 * Each create() returns an autoreleased object, and clone() builds a fresh one from the same
 * parameters, without the target.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace eng {

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
// Show and Hide undo each other by type alone; the visibility the node had before is not
// remembered.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() { target_->setVisible(false); }

Place* Place::create(const Vec2& p) { return autoreleased(new Place(p)); }
Place* Place::clone() const { return create(position_); }
void Place::execute() { target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
// Removal can drop the parent's reference to the node, so nothing here touches target_ afterwards.
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }
// Copies the function object: values it captured are duplicated, while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::execute() {
    // An empty function makes the action do nothing instead of throwing.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return autoreleased(new CallFuncN(std::move(fn))); }
CallFuncN* CallFuncN::clone() const { return create(fn_); }
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

}  // namespace eng
