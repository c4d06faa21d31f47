/*
 * Checks file lookup, whole-file reads, the writable folder and file writing against a real
 * temporary folder. FileUtils is one object for the whole process, so each test sets the paths it
 * needs and TearDown clears them before deleting the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"

using eng::FileUtils;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    std::string dir;
    FileUtils& files = FileUtils::getInstance();
    void SetUp() override {
        // mkdtemp writes the chosen name into its argument, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/bl-files-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir + "/a/Info");
        fs::create_directories(dir + "/b/Info");
        std::ofstream(dir + "/a/Info/only_a.csv") << "a";
        // Despite its name, only_a.csv exists in both folders; the differing content tells which
        // one was found.
        std::ofstream(dir + "/b/Info/only_a.csv") << "b";
        std::ofstream(dir + "/b/Info/only_b.csv") << "b";
    }
    void TearDown() override {
        files.setSearchPaths({});
        files.setWritablePath("");
        fs::remove_all(dir);
    }
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    // One path ends in a slash and one does not. The results below have exactly one slash either
    // way.
    files.setSearchPaths({dir + "/a", dir + "/b/"});
    EXPECT_EQ(files.fullPathForFilename("Info/only_a.csv"), dir + "/a/Info/only_a.csv");
    EXPECT_EQ(files.fullPathForFilename("Info/only_b.csv"), dir + "/b/Info/only_b.csv");
    EXPECT_EQ(files.fullPathForFilename("Info/none.csv"), "");
    EXPECT_EQ(files.fullPathForFilename("Info"), "");   // directories are not files
    // The flag puts the path in front, so b now wins for the file that a supplied before.
    files.addSearchPath(dir + "/b", true);
    EXPECT_EQ(files.getStringFromFile("Info/only_a.csv"), "b");
    // Absolute names are used as they are.
    EXPECT_EQ(files.fullPathForFilename(dir + "/a/Info/only_a.csv"), dir + "/a/Info/only_a.csv");
    EXPECT_FALSE(files.isFileExist(dir + "/a/Info/none.csv"));
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
    // The explicit length is needed because the text contains a zero byte, where a plain literal
    // would be cut off. The 26 bytes include the literal's own terminator.
    const std::string bytes("id,name\r\n1,\xE8\x8B\xB1\xE9\x9B\x84\r\n\0tail\n", 26);
    std::ofstream(dir + "/raw.csv", std::ios::binary) << bytes;
    files.setSearchPaths({dir});
    EXPECT_EQ(files.getStringFromFile("raw.csv"), bytes);
    EXPECT_EQ(files.getDataFromFile("raw.csv").size(), bytes.size());
    // A missing file reads as empty, just like a file with no content; callers who need the
    // difference must ask isFileExist().
    EXPECT_EQ(files.getStringFromFile("missing.csv"), "");
    EXPECT_TRUE(files.getDataFromFile("missing.csv").empty());
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgAndTheOverrideAndIsCreated) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv call below may invalidate the pointer from getenv. Later, old only
    // tells whether the variable was set at all.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
    EXPECT_EQ(files.getWritablePath(), dir + "/xdg/brisklander/");
    EXPECT_TRUE(fs::is_directory(dir + "/xdg/brisklander"));
    // An explicit path wins over the environment variable, which is still set here.
    files.setWritablePath(dir + "/custom");
    EXPECT_EQ(files.getWritablePath(), dir + "/custom/");
    EXPECT_TRUE(fs::is_directory(dir + "/custom"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(FileUtilsTest, WriteStringToFileReplacesAtomically) {
    const std::string path = dir + "/out.txt";
    EXPECT_TRUE(files.writeStringToFile("first", path));
    EXPECT_TRUE(files.writeStringToFile("second", path));
    EXPECT_EQ(files.getStringFromFile(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // A missing parent folder makes the write fail; it is not created.
    EXPECT_FALSE(files.writeStringToFile("x", dir + "/no/such/dir/out.txt"));
}

}  // namespace
