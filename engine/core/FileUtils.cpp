/*
 * Finds files by name, reads them whole and replaces them in one step when writing. Every read
 * first resolves its name through fullPathForFilename(), so the same lookup rules apply to them
 * all. The search paths and the writable directory are state of the one shared instance; both get
 * a trailing slash when set, so a full path is plain concatenation. Writing takes a full path and
 * skips the lookup.
 */
#include "engine/core/FileUtils.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// An empty string stays empty; adding a slash would turn it into the root directory.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Search paths are kept absolute, so a full path found through one is full:
// resolving it again (a skeleton's atlas, a shader by its found path) finds it
// as it is instead of under the search path a second time.
std::string absolute(const std::string& path) {
    std::error_code ec;
    // An empty path means the working directory. lexically_normal() folds dots without looking at
    // the disk: in /app, "../res/./img" becomes "/res/img". If the working directory cannot be
    // read, the path is kept as given.
    const fs::path full = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    return ec ? path : full.lexically_normal().string();
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With only HOME=/home/u the directory lies
    // under /home/u/.local/share/.
    if (xdg && *xdg) return withSlash(xdg) + "brisklander/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/brisklander/";
    return "./brisklander/";
}

bool isRegularFile(const std::string& path) {
    // With an error_code the check returns false on a failure instead of throwing. Directories
    // give false too.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}   // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& p : paths) searchPaths_.push_back(withSlash(absolute(p)));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withSlash(absolute(path));
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    // The first hit wins, so a path added at the front overrides the same name further back: with
    // /mod/ before /res/, "a.png" comes from /mod/ if it exists there.
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    // Relative to the working directory as a last resort (tools, tests).
    if (searchPaths_.empty() && isRegularFile(name)) return absolute(name);
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("files", "FileUtils: file not found: %s", name.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    // The lookup only proved that the file exists; opening it can still fail, for instance without
    // read permission.
    if (!in) {
        log("files", "FileUtils: cannot read %s", path.c_str());
        return {};
    }
    // Stream buffer iterators copy raw bytes and skip no whitespace. An empty file gives the same
    // empty vector as a missing one, but without a log line.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileUtils::readDataFile(const std::string& name, std::size_t maxBytes, std::string& text,
                             std::string& fault) const {
    text.clear();
    fault.clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        fault = "not found";
        return false;
    }
    // Opening at the end makes tellg() give the size before anything is read. The value -1 covers
    // both a failed open and a failed tellg().
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff bytes = in ? std::streamoff(in.tellg()) : -1;
    if (bytes < 0) {
        fault = "cannot be read";
        return false;
    }
    // Negative sizes are already gone, so the cast keeps the value. A file of exactly maxBytes is
    // accepted.
    if (std::uintmax_t(bytes) > maxBytes) {
        fault = "holds " + std::to_string(bytes) + " bytes, more than the " + std::to_string(maxBytes) +
                " a data file may hold";
        return false;
    }
    text.resize(std::size_t(bytes));
    in.seekg(0);
    // If the file shrank since it was measured, the read comes up short; the text is then cleared
    // so that no partly filled buffer gets out.
    if (!in.read(text.data(), bytes)) {
        text.clear();
        fault = "cannot be read";
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getDataFromFile(name);
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writable_.empty() ? defaultWritablePath() : writable_;
    std::error_code ec;
    // Runs on each call, so a directory deleted meanwhile is made again; one that exists is no
    // error. On failure the path is still returned.
    fs::create_directories(dir, ec);
    if (ec) log("files", "FileUtils: cannot create %s: %s", dir.c_str(), ec.message().c_str());
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // An empty dir stays empty, which brings back the default in getWritablePath().
    writable_ = withSlash(dir);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // The temporary file sits beside the target, so rename() stays within one directory and the
    // old content remains until the new is complete.
    std::string temp = fullPath + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        log("files", "FileUtils: cannot write %s", temp.c_str());
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The call stands before "&& ok" so that it runs even after an earlier failure; otherwise a
    // short write would skip fclose() and leak the handle.
    ok = std::fflush(f) == 0 && ok;
    // fflush() only hands the data to the system; fsync() asks for it to reach the disk before the
    // rename makes it the real file.
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        log("files", "FileUtils: writing %s failed", fullPath.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}   // namespace eng
