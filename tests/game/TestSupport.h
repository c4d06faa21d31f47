#pragma once
// Small helpers for the game's tests: an asset root made of files written by the
// test (in a testsupport::TempDir) and a settings store that starts empty.
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// Relative asset names resolve inside dir only.
inline void useAssets(const std::string& dir) {
    eng::FileUtils::getInstance().setSearchPaths({dir});
}

// The next store access opens an empty store in dir.
inline void freshStore(const std::string& dir) {
    eng::SettingsStore::resetForTesting();
    eng::FileUtils::getInstance().setWritablePath(dir);
}

// Closes the store as a process end would; the next access reads it from disk.
inline void reopenStore() {
    eng::SettingsStore::resetForTesting();
}

}   // namespace testsupport
