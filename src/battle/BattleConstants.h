#pragma once
// Depths, tags and sound numbers shared by the run's source files.
#include "src/data/FixedIds.h"

namespace battle {

// Depths on the run's layer. Lane elements sit at 3, 5, 7 and the hero at 4, 6, 8
// (see BattleLanes), so the hero is drawn in front of its own lane's elements.
constexpr int BACKDROP_Z = 0, GROUND_Z = 1, DIM_Z = 2, EFFECT_Z = 10, BLADE_Z = 10;
constexpr int HUD_Z = 100, HUD_BUTTON_Z = 100, RESULT_Z = 100, SETTINGS_Z = 999;
constexpr int FLASH_Z = 200, FEEDBACK_Z = 150;   // boss bar, sparks and scores: over the HUD, under the flash

// Tags.
constexpr int FLASH_TAG = 200, RESULT_TAG = 100;

// Animation tracks of the pickup effects; their listener tells them apart by track.
constexpr int HEAL_TRACK = 102, ROAR_TRACK = 106, STORM_TRACK = 110, MAGNET_TRACK = 115;

// Sound numbers of the sound table.
constexpr int HEAL_SOUND = 5, COIN_SOUND = 6, ROAR_SOUND = 15, MAGNET_SOUND = 18, STORM_SOUND = 19;
constexpr int SPRINT_SOUND = 20, MONSTER_ATTACK_SOUND = 48, MONSTER_DIE_SOUND = 49;
constexpr int BOSS_SOUND = 54, WARNING_SOUND = 55, SHIELD_SOUND = 56;

// Pickup records by id.
constexpr int COIN_ITEM = 0, HEAL_ITEM = 2, ROAR_ITEM = 6, STORM_ITEM = 10, EMPTY_ITEM = 11, MAGNET_ITEM = 15;

}   // namespace battle
