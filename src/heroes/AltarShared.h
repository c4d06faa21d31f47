#pragma once
// What the altar's source files share: the stores they read and change, the
// gem types whose bonus the altar shows, the button sound and the number each button carries.
#include <cstdint>

#include "app/CSingleton.h"
#include "app/CTools.h"
#include "data/CHeroInfo.h"
#include "data/CItemInfo.h"
#include "data/CMusicInfo.h"
#include "data/CSkillInfo.h"
#include "data/FixedIds.h"
#include "engine/core/Node.h"
#include "progress/CPlayerInfo.h"

namespace altar {

// Gem types (item column 11) and what they raise.
constexpr int ATTACK_GEM = 1, SKILL_GEM = 2, HP_GEM = 4;

inline CHeroInfo& heroes() {
    return *CSingleton<CHeroInfo>::getInstance();
}
inline CItemInfo& items() {
    return *CSingleton<CItemInfo>::getInstance();
}
inline CSkillInfo& skills() {
    return *CSingleton<CSkillInfo>::getInstance();
}
inline CPlayerInfo& player() {
    return *CSingleton<CPlayerInfo>::getInstance();
}
inline CMusicInfo& music() {
    return *CSingleton<CMusicInfo>::getInstance();
}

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
