#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0 && "Ref::release: no reference left to release");
    if (refs_ == 0) {
        log("ref", "Ref: release of an object that has no references left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    FrameReleasePool::current().add(this);
    return this;
}

FrameReleasePool& FrameReleasePool::current() {
    static FrameReleasePool pool;
    return pool;
}

void FrameReleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void FrameReleasePool::drain() {
    // Releasing may free objects that autorelease others in their destructors;
    // those land in the next drain.
    std::vector<Ref*> pending;
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
    if (objects_.empty()) {
        pending.clear();
        objects_.swap(pending);   // keep the capacity: draining stays allocation-free
    }
}

bool FrameReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}   // namespace eng
