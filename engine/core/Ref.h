#pragma once
// Intrusive reference counting. A new object starts with one reference owned by
// its creator; autorelease() hands that reference to the current pool, which
// releases it when the frame ends.
#include <cstddef>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();   // deletes the object when the count reaches 0
    Ref* autorelease();
    unsigned getReferenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    unsigned refs_ = 1;
};

class FrameReleasePool {
public:
    static FrameReleasePool& current();
    ~FrameReleasePool() { drain(); }   // at exit too: what a process made before its first frame is freed
    void add(Ref* object);
    void drain();   // releases every pending object once, in order of addition
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Typed create() helper for the common "new, init, autorelease or delete" pattern.
template <class T, class... Args>
T* createInitialized(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}   // namespace eng
