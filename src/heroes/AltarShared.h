#pragma once
// What the altar's source files share (besides the stores of screen/TableAccess.h): the
// gem types whose bonus the altar shows, the button sound and the number each button carries.
#include <cstdint>

#include "engine/core/Node.h"
#include "src/app/CTools.h"
#include "src/data/FixedIds.h"
#include "src/screen/TableAccess.h"

namespace altar {

// Gem types (item column 11) and what they raise.
constexpr int ATTACK_GEM = 1, SKILL_GEM = 2, HP_GEM = 4;

// A number as the digit labels show it.
inline const char* number(int n) {
    return CTools::getInstance()->intToChar(n, false);
}

// Buttons carry a number (hero id, socket, answer) as their user data.
inline void setUserNumber(eng::Node* node, int value) {
    if (node) node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}
inline int userNumberOf(eng::Ref* sender) {
    return static_cast<int>(reinterpret_cast<intptr_t>(static_cast<eng::Node*>(sender)->getUserData()));
}

}   // namespace altar
