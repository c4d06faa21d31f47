#pragma once
// Depths, tags and sound numbers shared by the run's source files.

namespace battle {

// Depths on the run's layer. Lane elements sit at 3, 5, 7 and the hero at 4, 6, 8
// (see BattleLanes), so the hero is drawn in front of its own lane's elements.
constexpr int kBackdropZ = 0, kGroundZ = 1, kDimZ = 2, kEffectZ = 10, kBladeZ = 10;
constexpr int kHudZ = 100, kHudButtonZ = 100, kResultZ = 100, kSettingsZ = 999;
constexpr int kFlashZ = 200;

// Tags.
constexpr int kFlashTag = 200;

// Animation tracks of the pickup effects; their listener tells them apart by track.
constexpr int kHealTrack = 102, kRoarTrack = 106, kStormTrack = 110, kMagnetTrack = 115;

// Sound numbers of the sound table.
constexpr int kButtonSound = 11;
constexpr int kHealSound = 5, kCoinSound = 6, kRoarSound = 15, kMagnetSound = 18, kStormSound = 19;
constexpr int kSprintSound = 20, kMonsterAttackSound = 48, kMonsterDieSound = 49;
constexpr int kBossSound = 54, kWarningSound = 55, kShieldSound = 56;

// Pickup records by id.
constexpr int kCoinItem = 0, kHealItem = 2, kRoarItem = 6, kStormItem = 10, kEmptyItem = 11, kMagnetItem = 15;

}  // namespace battle
