#pragma once
// A fixed pool of run actors, all made at set-up: a member is idle while it
// is hidden, and is parked off screen at x = -2000 when it is done.
#include <array>
#include <cstddef>

#include "engine/core/Node.h"

constexpr float ACTOR_PARK_X = -2000;

// Hidden and out of the way until it is wanted again.
inline void parkActor(eng::Node* actor) {
    if (!actor) return;
    actor->setPosition(eng::Vec2(ACTOR_PARK_X, 0));
    actor->setVisible(false);
}

inline bool isParked(const eng::Node* actor) {
    return actor && int(actor->getPositionX()) == int(ACTOR_PARK_X);
}

// Read through a const pool, the members are const too: whoever only watches
// the run (RunView) cannot move its actors.
template <class T, std::size_t N>
class ActorPool {
public:
    std::array<T*, N> members{};

    T*& operator[](std::size_t i) { return members[i]; }
    const T* operator[](std::size_t i) const { return members[i]; }
    static constexpr std::size_t size() { return N; }
    T** begin() { return members.data(); }
    T** end() { return members.data() + N; }
    const T* const* begin() const { return members.data(); }
    const T* const* end() const { return members.data() + N; }

    // The first hidden member in [from, to); null when all of them are busy.
    T* firstIdle(std::size_t from = 0, std::size_t to = N) { return idleIn(members, from, to); }
    const T* firstIdle(std::size_t from = 0, std::size_t to = N) const { return idleIn(members, from, to); }
    // The first member standing at the park x, however it got there.
    T* firstParked() { return parkedIn(members); }
    const T* firstParked() const { return parkedIn(members); }

private:
    static T* idleIn(const std::array<T*, N>& pool, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < N; ++i) {
            if (pool[i] && !pool[i]->isVisible()) return pool[i];
        }
        return nullptr;
    }
    static T* parkedIn(const std::array<T*, N>& pool) {
        for (T* member : pool) {
            if (isParked(member)) return member;
        }
        return nullptr;
    }
};
