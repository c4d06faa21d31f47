#pragma once
// Checks that the asset tree's font draws every character its texts hold: each
// cell of the tables and each string of the layouts, read as UTF-8. The font is
// cut down to the game's characters when the tree is built, so a text that
// gains a character the cut missed (or one the font never had) shows up here,
// not as an empty box on a player's screen.
#include <filesystem>
#include <string>
#include <vector>

class GlyphChecker {
public:
    static constexpr const char* FONT = "fonts/Marker Felt.ttf";

    explicit GlyphChecker(std::filesystem::path root);
    // One line per character and file: the file, the text, the character.
    std::vector<std::string> check() const;

private:
    std::filesystem::path root_;
};
