// Every hostile data file is refused with a log line naming it, and one at the
// limits is read: no file can make loading take long or much memory. The
// sanitizer build runs these too, so an overflow or a blown stack on the way
// to the refusal fails here.
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/LogCapture.h"

namespace {

class HostileFilesTest : public EngineTest {
protected:
    testsupport::TempDir dir{"bl_hostile"};

    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::getInstance().setSearchPaths({dir.str() + "/"});
        eng::TextureCache::getInstance().removeAllTextures();
        eng::SpriteFrameCache::getInstance().removeAll();
    }
    void TearDown() override {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
        EngineTest::TearDown();
    }
};

TEST_F(HostileFilesTest, EachIsRefusedWithALogLineNamingItAndOneAtTheLimitsIsRead) {
    for (const testsupport::HostileFile& f : testsupport::hostileFiles(0)) {
        f.write(dir);
        testsupport::LogCapture log;
        const bool read = testsupport::loadDataFile(f.kind, f.file);
        if (f.verdict.empty()) {
            EXPECT_TRUE(read) << f.name;
            continue;
        }
        EXPECT_FALSE(read) << f.name;
        bool named = false;
        for (const std::string& line : log.lines) {
            named = named || (line.find(f.file) != std::string::npos && line.find(f.verdict) != std::string::npos);
        }
        EXPECT_TRUE(named) << f.name << ": no line names " << f.file << " with \"" << f.verdict << "\"";
    }
}

TEST_F(HostileFilesTest, ADataFileIsReadWholeUpToItsLimitAndNotAtAllPastIt) {
    const struct {
        std::size_t bytes;
        bool read;
    } cases[] = {{0, true}, {1000, true}, {1001, false}};
    for (const auto& c : cases) {
        dir.write("f.txt", std::string(c.bytes, 'x'));
        std::string text = "left over", fault;
        EXPECT_EQ(eng::FileUtils::getInstance().readDataFile("f.txt", 1000, text, fault), c.read) << c.bytes;
        EXPECT_EQ(text.size(), c.read ? c.bytes : 0) << c.bytes;
        EXPECT_EQ(fault, c.read ? "" : "holds 1001 bytes, more than the 1000 a data file may hold");
    }
    std::string text, fault;
    EXPECT_FALSE(eng::FileUtils::getInstance().readDataFile("missing.txt", 1000, text, fault));
    EXPECT_EQ(fault, "not found");
}

}   // namespace
