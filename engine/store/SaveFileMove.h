#pragma once
// Saves made before the store had its own name lived in "UserDefault.sqlite".
// On the first launch that finds one, it is moved to the store's file,
// journal files and all, so that no progress stays behind under the old name.
#include <string>

namespace eng {

// The file the store opens in FOLDER (ends with '/'). Moves the old-named
// save there first when it can; while another connection holds the old save
// it is left alone and its path is returned, so this launch still reads it.
std::string settingsStorePath(const std::string& folder);

enum class SaveMove {
    NOTHING,   // no old save (or it was already moved and is only cleaned up)
    MOVED,     // the new file is complete; the old one and its journals are gone
    KEPT,      // another connection holds the old save, or a step failed: untouched
};

// The move itself. Interrupted at any instant it leaves either the old file
// intact (the new name absent, or a ".moving" copy that the next try discards)
// or the new file complete.
SaveMove moveOldSave(const std::string& oldPath, const std::string& newPath);

extern const char* const OLD_SAVE_NAME;
extern const char* const SAVE_NAME;

}   // namespace eng
