#pragma once
// A fresh directory in the system's temporary folder, removed again with all it
// holds when the object goes: every test, fuzz target and benchmark that needs
// scratch files uses one. CTest runs the cases of one program in parallel
// processes, so fixed names would race.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "bl_test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        text_ = path_.string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder as text (callers append names: path() + "/x") and as a path.
    const std::string& path() const { return text_; }
    std::string str() const { return text_; }
    const std::filesystem::path& dir() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }
    // Empties the directory (a fixture set up again within one test).
    void clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    // Writes bytes exactly as given (no line-end conversion), making folders as needed.
    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path full = path_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
    std::string text_;
};

}   // namespace testsupport
