#pragma once
// Small helpers for the game's tests: a scratch directory, an asset root made of
// files written by the test, and a settings store that starts empty.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/store/UserDefault.h"

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bl-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes bytes exactly as given (no line-end conversion).
    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path full = file(relative);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

// Relative asset names resolve inside dir only.
inline void useAssets(const std::string& dir) { eng::FileUtils::getInstance().setSearchPaths({dir}); }

// The next store access opens an empty store in dir.
inline void freshStore(const std::string& dir) {
    eng::UserDefault::resetForTesting();
    eng::FileUtils::getInstance().setWritablePath(dir);
}

// Closes the store as a process end would; the next access reads it from disk.
inline void reopenStore() { eng::UserDefault::resetForTesting(); }

}  // namespace testsupport
