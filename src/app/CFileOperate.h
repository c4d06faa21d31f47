#pragma once
// Whole-file reading through the engine's file search.
#include <string>

#include "engine/core/Ref.h"
#include "src/app/CSingleton.h"

class CFileOperate : public eng::Ref, public CSingleton<CFileOperate> {
public:
    CFileOperate() = default;
    // The file's bytes unchanged, "" when it cannot be found or read. The text
    // lives until the end of the current frame: callers copy it at once.
    const char* getFileString(const char* name) const;
    // The writable directory plus name when such a file exists, else name.
    std::string getFilePath(const char* name) const;
};

// Write callback of the form a transfer library expects: writes count items of
// size bytes to the FILE* stored where user points; returns the items written.
unsigned fileWrite(void* data, unsigned size, unsigned count, void* user);
