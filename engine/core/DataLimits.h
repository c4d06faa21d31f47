#pragma once
// How much one data file may hold (docs/formats.md, "Limits"). The readers of
// layouts, skeletons, atlases, armatures, sprite sheets and pictures refuse a
// file beyond these with a log line naming the file, so no file, however it
// was made, can make loading or a frame take long or much memory. The shipped
// files stay far inside them (the largest figures today in the comments).
#include <cstddef>

namespace eng::limits {

// A layout, skeleton, atlas, armature, sprite sheet or sheet index (72 KB).
constexpr std::size_t TEXT_FILE_BYTES = 1 << 20;
// A picture file (1.7 MB), its sides (2704) and its pixels (5.5 million): decoded
// a picture takes 4 bytes a pixel however small its file, 32 MiB at the limit.
constexpr std::size_t PICTURE_FILE_BYTES = 16 << 20;
constexpr int PICTURE_SIDE = 4096;
constexpr long long PICTURE_PIXELS = 4096 * 2048;

// Layouts: widgets (63), nesting (6), animation keys, and the text they draw:
// the font size (28), the bytes of one text (200), the sides of a text area and the
// area of all the layout's texts together (each is a picture of its own).
constexpr int LAYOUT_WIDGETS = 1000;
constexpr int LAYOUT_DEPTH = 64;
constexpr int LAYOUT_ANIMATION_KEYS = 4096;
constexpr float FONT_SIZE = 200;
constexpr std::size_t TEXT_BYTES = 4096;
constexpr float TEXT_AREA_SIDE = 4096;
constexpr double LAYOUT_TEXT_AREA = 4.0 * 960 * 540;   // four screens' worth of points

// Skeletons: bones (15), slots (12), attachments, animations (9), keys (178).
constexpr std::size_t SKELETON_BONES = 256;
constexpr std::size_t SKELETON_SLOTS = 256;
constexpr std::size_t SKELETON_ATTACHMENTS = 1024;
constexpr std::size_t SKELETON_ANIMATIONS = 256;
constexpr std::size_t SKELETON_KEYS = 20000;

// Atlases: pages (1) and regions.
constexpr std::size_t ATLAS_PAGES = 16;
constexpr std::size_t ATLAS_REGIONS = 4096;

// Sprite sheets: frames (236).
constexpr std::size_t SHEET_FRAMES = 4096;

// Armatures: bones, frames they show, animations, keys.
constexpr std::size_t ARMATURE_BONES = 256;
constexpr std::size_t ARMATURE_DISPLAYS = 1024;
constexpr std::size_t ARMATURE_ANIMATIONS = 256;
constexpr std::size_t ARMATURE_KEYS = 20000;

}   // namespace eng::limits
