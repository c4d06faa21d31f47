#pragma once
// Rows of the shipped tables that rules of several screens name by number: the
// sound table's effects (Info/MusicInfo.csv, addressed by row) and the items
// (Info/ItemInfo.csv). A number that one screen alone uses stays a constant
// beside its rule.

// Every button's click, preloaded with the music rather than with the effects.
inline constexpr int BUTTON_SOUND = 11;
// A screen or pop-up closing.
inline constexpr int CLOSE_SOUND = 12;

// The assist hero card: the hub gives three with the starter kit, a summon in
// the run uses one up.
inline constexpr int ASSIST_CARD = 31;
