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

template <class T, std::size_t N>
class ActorPool {
public:
    std::array<T*, N> members{};

    T*& operator[](std::size_t i) { return members[i]; }
    T* operator[](std::size_t i) const { return members[i]; }
    static constexpr std::size_t size() { return N; }
    auto begin() { return members.begin(); }
    auto end() { return members.end(); }
    auto begin() const { return members.begin(); }
    auto end() const { return members.end(); }

    // The first hidden member in [from, to); null when all of them are busy.
    T* firstIdle(std::size_t from = 0, std::size_t to = N) const {
        for (std::size_t i = from; i < to && i < N; ++i) {
            if (members[i] && !members[i]->isVisible()) return members[i];
        }
        return nullptr;
    }
    // The first member standing at the park x, however it got there.
    T* firstParked() const {
        for (T* member : members) {
            if (isParked(member)) return member;
        }
        return nullptr;
    }
};
