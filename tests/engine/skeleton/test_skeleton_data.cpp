// Reading atlases and skeleton JSON, and posing a skeleton from its timelines.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonReader.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using skeleton_test::readFixture;

namespace {

void expectVec(const Vec2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

// Texture coordinates are pixels divided by the page size of 64 x 32, with v growing downwards.
// That is why the bottom edge of the body has v = 20 / 32 and its top edge 0.
TEST(Atlas, ReadsRegionsWithRotationAndTrimming) {
    std::unique_ptr<Atlas> atlas = Atlas::parse(readFixture("parts.atlas"), "images/", "parts.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0].imagePath, "images/parts.png");
    EXPECT_EQ(atlas->getPages()[0].width, 64);
    ASSERT_EQ(atlas->getRegions().size(), 3u);

    const AtlasRegion* body = atlas->findRegion("body");
    ASSERT_TRUE(body);
    expectVec(body->uv[0], 0, 20.0f / 32);   // bottom-left
    expectVec(body->uv[3], 16.0f / 64, 0);   // top-right

    // Stored turned clockwise: the upright bottom-left corner is the stored top-left.
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->rotated);
    // The corners come in the order bottom-left, bottom-right, top-left, top-right of the upright
    // picture. Stored, the arm is 4 wide and 10 high at (20,4), so going right along its bottom
    // edge means going down the page, from v = 4 / 32 to 14 / 32.
    expectVec(arm->uv[0], 20.0f / 64, 4.0f / 32);
    expectVec(arm->uv[1], 20.0f / 64, 14.0f / 32);
    expectVec(arm->uv[2], 24.0f / 64, 4.0f / 32);
    expectVec(arm->uv[3], 24.0f / 64, 14.0f / 32);

    const AtlasRegion* glow = atlas->findRegion("glow");
    ASSERT_TRUE(glow);
    // orig is the size before trimming; the region keeps it together with the offset so that the
    // packed part can be placed correctly.
    EXPECT_EQ(glow->origWidth, 12);
    EXPECT_EQ(glow->offsetY, 3);
    EXPECT_EQ(atlas->findRegion("nope"), nullptr);
}

// The text also shows what the parser tolerates: the unknown key "shiny" is passed over, and the
// keys of y count without indentation. The blank line separates the two pages.
TEST(Atlas, SeveralPagesDefaultsAndDuplicates) {
    std::unique_ptr<Atlas> atlas = Atlas::parse(
        "a.png\nsize: 10,10\nx\n  xy: 1, 1\n  size: 2, 2\n  shiny: yes\nx\n  xy: 5, 5\n  size: 2, 2\n"
        "\nb.png\nsize: 20,20\ny\nxy: 0, 0\nsize: 4, 4\n",
        "", "two.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    // Three regions are written but two are kept, because the second x is dropped.
    ASSERT_EQ(atlas->getRegions().size(), 2u);
    EXPECT_EQ(atlas->findRegion("x")->x, 1);           // the first of two with one name
    EXPECT_EQ(atlas->findRegion("x")->origWidth, 2);   // orig defaults to size
    // Pages are numbered from 0, so y is on the second one.
    EXPECT_EQ(atlas->findRegion("y")->page, 1);
}

TEST(Atlas, BrokenTextIsRefused) {
    // Unlike an unknown key, a known key with a malformed value refuses the whole atlas.
    const char* broken[] = {
        "size: 64,32\n",                    // no page name first
        "p.png\nbody\n  xy: a, 2\n",        // not a number
        "p.png\nbody\n  size: 1\n",         // one number for two
        "p.png\nbody\n  size: 1, 2, 3\n",   // three for two
        "p.png\nbody\n  rotate: maybe\n",
        "p.png\nsize: 64\n",
    };
    for (const char* text : broken) EXPECT_EQ(Atlas::parse(text, "", "broken.atlas"), nullptr) << text;
}

// The atlas is handed to the reader so that attachments can find their regions. The result is null
// if the skeleton is refused, so callers check it first.
std::shared_ptr<SkeletonData> loadFigure() {
    return SkeletonReader::parse(readFixture("figure.json"),
                                 Atlas::parse(readFixture("parts.atlas"), "", "parts.atlas"), "figure.json");
}

TEST(SkeletonReader, BrokenFilesAreRefused) {
    // Most of these are valid JSON with wrong content. In the fourth, the parent exists but is
    // listed after its child, and that order is refused. A bone's x must be a number that fits a
    // float, a slot must name a known bone, and a rotate timeline must be a list of keys with
    // numeric times.
    const char* broken[] = {
        "not json",
        "[]",
        R"({"bones": {}})",
        R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
        R"({"bones": [{"name": "a", "x": "far"}]})",
        R"({"bones": [{"name": "a", "x": 1e300}]})",   // a float would hold infinity
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
        R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate": {}}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate": [{"time": "soon"}]}}}}})",
    };
    for (const char* text : broken) EXPECT_EQ(SkeletonReader::parse(text, nullptr, "broken.json"), nullptr) << text;
}

// A refused file is named with the line (and column) where reading failed.
TEST(SkeletonReader, RefusalsNameTheFileAndThePlace) {
    testsupport::LogCapture log;
    EXPECT_EQ(SkeletonReader::parse("{\n  \"bones\": [\n    {\"name\": \"a\",}\n  ]\n}", nullptr, "broken.json"),
              nullptr);
    EXPECT_TRUE(log.contains("broken.json:3:18: not valid JSON")) << log.lines.back();
    EXPECT_EQ(Atlas::parse("p.png\nbody\n  xy: a, 2\n", "", "broken.atlas"), nullptr);
    EXPECT_TRUE(log.contains("broken.atlas:3:")) << log.lines.back();
    // The n in column 14 could still begin null; the o in column 15 is the first character that
    // cannot fit.
    EXPECT_EQ(ArmatureData::parse("{\"armature\": nope}", "", "broken.ExportJson"), nullptr);
    EXPECT_TRUE(log.contains("broken.ExportJson:1:15: not valid JSON")) << log.lines.back();
    // This exponent is already too large for the JSON reader, so the place is the start of the
    // number, column 18. The 1e300 in the test above fits a double and fails only as a float.
    EXPECT_EQ(ArmatureData::parse("{\"armature\": \"a\",\n \"bones\": [{\"x\": 5e11111105}]}", "", "big.ExportJson"),
              nullptr);
    EXPECT_TRUE(log.contains("big.ExportJson:2:18: not valid JSON")) << log.lines.back();
}

TEST(SkeletonReader, UnknownPartsAreSkippedNotFatal) {
    auto data = SkeletonReader::parse(R"({
      "bones": [{"name": "a"}],
      "slots": [{"name": "s", "bone": "a", "attachment": "m"}],
      "skins": {"default": {"s": {"m": {"type": "mesh"}}, "ghost": {"x": {}}}, "other": {"s": {}}},
      "events": {"e": {}},
      "animations": {"A": {
        "bones": {"a": {"shear": [{"time": 1}], "rotate": [{"time": 0.5, "angle": 1}]}, "ghost": {"rotate": []}},
        "slots": {"s": {"attachment": [{"time": 0.7, "name": "nope"}]}},
        "events": [{"time": 2, "name": "unknown"}, {"time": 0.25, "name": "e"}]}}
    })",
                                      nullptr, "lenient.json");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->slots[0].attachments.empty());
    // The slot asks for "m", but the mesh was skipped, so the name finds nothing and the index is
    // -1, which means no attachment.
    EXPECT_EQ(data->slots[0].attachment, -1);
    const AnimationData* a = data->findAnimation("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->boneTimelines.size(), 1u);
    EXPECT_TRUE(a->attachmentTimelines.empty());
    EXPECT_EQ(a->events.size(), 1u);
    // Times are in microseconds. The rotate key at 0.5 s is the latest one kept: the shear key at
    // 1 s, the attachment key at 0.7 s and the unknown event at 2 s were all skipped.
    EXPECT_EQ(a->duration, 500000);   // skipped keys do not lengthen it
}

TEST(SkeletonReader, SetupPoseAndBounds) {
    auto data = loadFigure();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->findAnimation("Pose")->duration, 1000000);
    // The skeleton gets a plain pointer, so data has to outlive it. World positions are read only
    // after updateWorldTransform.
    Skeleton skeleton(data.get());
    skeleton.updateWorldTransform(AffineTransform::identity());
    Bone* arm = skeleton.findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_FLOAT_EQ(arm->getWorldX(), 8);
    EXPECT_FLOAT_EQ(arm->getWorldY(), 30);
    // The arm is turned 90 degrees: its own x axis points up.
    expectVec(arm->world.apply(Vec2(10, 0)), 8, 40);
    // The bounds join the drawn parts in the set-up pose: the body covers x -8 to 8 and y 10 to
    // 30, the turned arm reaches x = 10 and y = 40, and the trimmed glow goes down to y = -2.
    const Rect& b = data->setupBounds;
    EXPECT_FLOAT_EQ(b.getMinX(), -8);
    EXPECT_FLOAT_EQ(b.getMinY(), -2);
    EXPECT_FLOAT_EQ(b.getMaxX(), 10);
    EXPECT_FLOAT_EQ(b.getMaxY(), 40);
}

// Each step changes what it says and keeps the rest of the pose from the step before.
TEST(SkeletonReader, WorldTransformsFollowEveryChangeSinceTheLastUpdate) {
    auto data = loadFigure();
    ASSERT_TRUE(data);
    // The steps below capture these indices by reference and use them to change a bone's local
    // values directly.
    const int body = data->findBone("body"), arm = data->findBone("arm");
    struct Step {
        const char* what;
        std::function<void(Skeleton&, AffineTransform&)> change;
    };
    const Step steps[] = {
        {"nothing", [](Skeleton&, AffineTransform&) {}},
        {"the parent turns", [&](Skeleton& s, AffineTransform&) { s.getBones()[body].rotation = 30; }},
        {"the child moves", [&](Skeleton& s, AffineTransform&) { s.getBones()[arm].x = 3; }},
        {"the parent grows", [&](Skeleton& s, AffineTransform&) { s.getBones()[body].scaleY = 2; }},
        {"the root moves", [](Skeleton&, AffineTransform& root) { root = AffineTransform{2, 0, 0, 2, 5, 7}; }},
        {"nothing again", [](Skeleton&, AffineTransform&) {}},
        {"the child turns back", [&](Skeleton& s, AffineTransform&) { s.getBones()[arm].rotation = 90; }},
        {"back to the set-up pose", [](Skeleton& s, AffineTransform&) { s.resetPose(); }},
    };
    // This skeleton lives through all the steps, so a world transform wrongly kept from an earlier
    // update shows up against the fresh one. The steps with no change check that updating twice
    // does no harm.
    Skeleton skeleton(data.get());
    AffineTransform root;
    skeleton.updateWorldTransform(root);
    for (const Step& step : steps) {
        step.change(skeleton, root);
        skeleton.updateWorldTransform(root);
        Skeleton fresh(data.get());   // the same local values, posed from nothing
        for (std::size_t i = 0; i < fresh.getBones().size(); ++i) {
            const Bone& from = skeleton.getBones()[i];
            Bone& to = fresh.getBones()[i];
            // Copies the local values only, never the world transform, which fresh has to work out
            // for itself.
            to.x = from.x, to.y = from.y, to.rotation = from.rotation, to.scaleX = from.scaleX, to.scaleY = from.scaleY;
        }
        fresh.updateWorldTransform(root);
        for (std::size_t i = 0; i < fresh.getBones().size(); ++i) {
            const AffineTransform& got = skeleton.getBones()[i].world;
            const AffineTransform& want = fresh.getBones()[i].world;
            // Compared exactly, not within a tolerance: updating step by step must give the same
            // floats as posing from nothing.
            EXPECT_TRUE(got.a == want.a && got.b == want.b && got.c == want.c && got.d == want.d && got.tx == want.tx &&
                        got.ty == want.ty)
                << step.what << ": bone " << fresh.getBones()[i].data->name;
        }
    }
}

struct PoseCase {
    float time;
    float rotation;   // compared modulo 360
    float x, y, scaleX, scaleY;
    float armGrey;   // colour channels of the arm slot
    const char* attachment;
};

class PoseAtTime : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseAtTime, TimelinesRelativeToTheSetupPose) {
    // Parsed once and shared by all cases. Each case poses its own skeleton, so nothing carries
    // over between times.
    static std::shared_ptr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    const PoseCase& c = GetParam();
    Skeleton skeleton(data.get());
    // Rounding matters: 0.7f is slightly below 0.7, and cutting off the fraction would give 699999
    // instead of 700000 microseconds.
    data->findAnimation("Pose")->apply(skeleton, std::llround(c.time * 1e6));
    const Bone& body = skeleton.getBones()[data->findBone("body")];
    // The remainder makes -5 and 355 equal, so the test does not depend on which form the timeline
    // leaves behind.
    EXPECT_NEAR(std::remainder(body.rotation - c.rotation, 360.0f), 0, 1e-3f);
    EXPECT_NEAR(body.x, c.x, 1e-4f);
    EXPECT_NEAR(body.y, c.y, 1e-4f);
    EXPECT_NEAR(body.scaleX, c.scaleX, 1e-4f);
    EXPECT_NEAR(body.scaleY, c.scaleY, 1e-4f);
    const Slot& arm = skeleton.getSlots()[data->findSlot("arm")];
    EXPECT_NEAR(arm.color.r, c.armGrey, 1e-4f);
    EXPECT_NEAR(arm.color.a, c.armGrey, 1e-4f);
    std::string shown = arm.attachment < 0 ? "" : arm.data->attachments[arm.attachment].name;
    EXPECT_EQ(shown, c.attachment);
}

// The expected values follow simple lines: scaleX is 1 + t, scaleY 1 - t / 2 and the grey 1 - t.
// Rotation gains 5 degrees per 0.1 s from 350 at 0.2 s, so 0.49 s gives 364.5, or 4.5. Translation
// is added to the set-up position: (0,10) and (4,-2) make (4,8).
INSTANTIATE_TEST_SUITE_P(Times, PoseAtTime,
                         ::testing::Values(
                             // Before its first key (0.2 s) the rotation leaves the set-up pose alone.
                             PoseCase{0.1f, 0, 0, 10, 1.1f, 0.95f, 0.9f, "arm"},
                             // 350 -> 10 goes the short way, through 0.
                             PoseCase{0.3f, 355, 0, 10, 1.3f, 0.85f, 0.7f, "arm2"},
                             // The stepped translate holds (0, 0) until its next key.
                             PoseCase{0.49f, 4.5f, 0, 10, 1.49f, 0.755f, 0.51f, "arm2"},
                             PoseCase{0.5f, 5, 4, 8, 1.5f, 0.75f, 0.5f, "arm2"},
                             PoseCase{0.7f, 10, 4, 8, 1.7f, 0.65f, 0.3f, ""},
                             PoseCase{1.0f, 10, 4, 8, 2, 0.5f, 0, ""}));

}   // namespace
