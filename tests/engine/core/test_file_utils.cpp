#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "tests/support/TempDir.h"

using eng::FileUtils;
namespace fs = std::filesystem;

namespace {

// A relative asset folder (--assets full) works like an absolute one: a found
// path is full, so looking it up again, as skeletons do for their atlas and
// shaders for their source, finds the same file.
TEST(FileUtilsTest, RelativeSearchPathGivesFullPathsThatResolveAgain) {
    testsupport::TempDir tmp;
    fs::create_directories(tmp / "full/CityIcon");
    std::ofstream(tmp / "full/CityIcon/skeleton.json") << "{}";
    const fs::path before = fs::current_path();
    fs::current_path(tmp.path());
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({"full"});
    fs::current_path(before);   // the paths stay those of the folder named at start

    const std::string found = files.fullPathForFilename("CityIcon/skeleton.json");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), '/');
    EXPECT_EQ(files.fullPathForFilename(found), found);
    EXPECT_EQ(files.getStringFromFile(found), "{}");
    EXPECT_EQ(files.getStringFromFile("CityIcon/skeleton.json"), "{}");
    files.setSearchPaths({});
}

}   // namespace
