#pragma once
// A pointer that does not own what it points at and passes its holder's
// const-ness on to it: through a const struct it gives only a const pointer,
// and it cannot be copied out of a const struct into a changeable one. The
// run's state holds its single actors and table rows this way, so that
// whoever reads the state through RunView cannot change them.
#include <cstddef>

template <class T>
class DeepConstPtr {
public:
    constexpr DeepConstPtr() = default;
    constexpr DeepConstPtr(std::nullptr_t) {}
    constexpr DeepConstPtr(T* pointer) : pointer_(pointer) {}
    DeepConstPtr(DeepConstPtr& other) : pointer_(other.pointer_) {}
    DeepConstPtr(const DeepConstPtr&) = delete;
    DeepConstPtr& operator=(DeepConstPtr& other) {
        pointer_ = other.pointer_;
        return *this;
    }
    DeepConstPtr& operator=(const DeepConstPtr&) = delete;
    DeepConstPtr& operator=(T* pointer) {
        pointer_ = pointer;
        return *this;
    }

    T* get() { return pointer_; }
    const T* get() const { return pointer_; }
    T* operator->() { return pointer_; }
    const T* operator->() const { return pointer_; }
    T& operator*() { return *pointer_; }
    const T& operator*() const { return *pointer_; }
    operator T*() { return pointer_; }
    operator const T*() const { return pointer_; }

private:
    T* pointer_ = nullptr;
};
