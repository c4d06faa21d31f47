#pragma once
// Asset lookup over search paths, whole-file reads and the writable directory.
// A missing file gives an empty result and a log line; nothing throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();
    void setSearchPaths(const std::vector<std::string>& paths);   // tried in order
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Full path of an existing file: absolute names are used as they are,
    // relative ones are tried against every search path. "" when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;   // bytes unchanged
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // The whole of a data file the engine parses, when it holds at most
    // maxBytes (a larger file is not read at all). On false `fault` says why:
    // "not found", "cannot be read" or "holds N bytes, more than the M a data file may hold".
    bool readDataFile(const std::string& name, std::size_t maxBytes, std::string& text, std::string& fault) const;
    // Per-user data directory with a trailing slash (XDG data home on Linux),
    // created on first use; setWritablePath overrides it (--data-dir).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;   // atomic (rename)

private:
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}   // namespace eng
