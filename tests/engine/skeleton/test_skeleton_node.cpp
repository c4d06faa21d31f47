// The skeleton node: shared data, drawing, and advancing in the frame's
// skeleton phase.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;

namespace {

// Keeps one entry per draw call and expects each to be a single quad of four vertices.
struct RecordingRenderer : Renderer {
    struct Quad {
        const Texture* texture;
        BlendMode blend;
        Vertex v[4];
    };
    std::vector<Quad> quads;
    void drawTriangles(const MeshDraw& cmd) override {
        Renderer::drawTriangles(cmd);
        ASSERT_EQ(cmd.vertexCount, 4u);
        Quad q{cmd.texture, cmd.blend, {}};
        // The command only points at its vertices, so they are copied to be compared after the
        // drawing is over.
        std::copy(cmd.vertices, cmd.vertices + 4, q.v);
        quads.push_back(q);
    }
};

// Director and data cache are single instances, so both are reset before and after each test.
class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTesting();
        FileUtils::getInstance().setSearchPaths({std::string(BL_TEST_DATA_DIR) + "/skeleton/"});
        SkeletonDataCache::getInstance().removeAll();
    }
    void TearDown() override {
        Director::getInstance()->resetForTesting();
        SkeletonDataCache::getInstance().removeAll();
    }
    // Draws a node on its own, without a scene, into a fresh recorder. The identity transform
    // makes the positions those of the node's parent space.
    static std::vector<RecordingRenderer::Quad> drawn(Node* node) {
        RecordingRenderer r;
        node->visit(r, AffineTransform::identity(), true);
        return r.quads;
    }
};

void expectPos(const Vertex& v, float x, float y) {
    EXPECT_NEAR(v.pos.x, x, 1e-3f);
    EXPECT_NEAR(v.pos.y, y, 1e-3f);
}

TEST_F(SkeletonNodeTest, DrawsRegionsAtTheirBonesInSlotOrder) {
    AnimatedSkeleton* node = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    ASSERT_TRUE(node->hasSkeleton());
    node->setPosition(100, 50);
    auto quads = drawn(node);
    ASSERT_EQ(quads.size(), 3u);   // body, arm, glow; the empty slot draws nothing
    ASSERT_NE(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].texture->getPixelsWide(), 64);
    // The body covers (-8,10) to (8,30) in the skeleton, and the node's position (100,50) is added
    // to both corners.
    expectPos(quads[0].v[0], 92, 60);    // body bottom-left
    expectPos(quads[0].v[3], 108, 80);   // body top-right
    // The arm bone is turned 90 degrees at (8, 30).
    expectPos(quads[1].v[0], 110, 80);
    // The second vertex is the bottom-right one. With the bone turned, the arm's length of 10 runs
    // upwards from the first, and its height of 4 runs to the left.
    expectPos(quads[1].v[1], 110, 90);
    expectPos(quads[1].v[2], 106, 80);
    // The trimmed glow covers only its packed part.
    expectPos(quads[2].v[0], 95, 48);
    expectPos(quads[2].v[3], 103, 54);
    EXPECT_EQ(quads[0].blend, BlendMode::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(quads[2].blend, BlendMode::ADDITIVE);
    // Slot colour ff000080, premultiplied.
    EXPECT_EQ(quads[1].v[0].color, (Rgba{128, 0, 0, 128}));
    EXPECT_EQ(quads[0].v[0].color, (Rgba{255, 255, 255, 255}));
}

TEST_F(SkeletonNodeTest, NodeColourOpacityScaleAndFlip) {
    AnimatedSkeleton* node = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas", 2);
    node->setOpacity(128);
    node->setColor(Rgb{255, 0, 255});
    node->setScaleX(-1);
    auto quads = drawn(node);
    ASSERT_EQ(quads.size(), 3u);
    // (-8,10) doubled is (-16,20), and the node's scaleX of -1 turns x into 16. The bottom-left
    // vertex is therefore drawn on the right.
    expectPos(quads[0].v[0], 16, 20);   // skeleton scale 2, then mirrored
    expectPos(quads[0].v[3], -16, 60);
    EXPECT_EQ(quads[0].v[0].color, (Rgba{128, 0, 128, 128}));
    // Node and slot alpha multiply: 128 * 128 / 255 is 64. Red is full in both colours, so
    // premultiplied it is 64 as well.
    EXPECT_EQ(quads[1].v[0].color, (Rgba{64, 0, 0, 64}));

    // These bounds include the skeleton scale of 2 but not the node's own flip: -8 becomes -16 and
    // 40 becomes 80.
    Rect bounds = node->getSkeletonBounds();
    EXPECT_FLOAT_EQ(bounds.getMinX(), -16);
    EXPECT_FLOAT_EQ(bounds.getMaxY(), 80);
    Rect box = node->getSkeletonBoundingBox();   // in the parent's space: mirrored
    // The largest x, 10 * 2 = 20, becomes the smallest once mirrored.
    EXPECT_FLOAT_EQ(box.getMinX(), -20);
    EXPECT_FLOAT_EQ(box.getMaxX(), 16);
}

TEST_F(SkeletonNodeTest, PoseFollowsTracksAndHoldsAFinishedOnce) {
    AnimatedSkeleton* node = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    node->startAnimation(0, "Pose", false);
    node->startAnimation(1, "Raise", true);
    for (int i = 0; i < 60; ++i) node->update(0.02f);   // 1.2 s: "Pose" has finished
    // A finished once animation is no longer reported as current, yet its last pose is still
    // applied until the track is stopped.
    EXPECT_EQ(node->getCurrentAnimation(0), nullptr);
    EXPECT_FLOAT_EQ(node->findBone("body")->scaleX, 2);   // its last pose stays
    EXPECT_FLOAT_EQ(node->findBone("arm")->rotation, 135);
    node->stopTrack(0);
    // Stopping alone does not restore the bone here; the next update poses it without track 0.
    node->update(0.02f);
    EXPECT_FLOAT_EQ(node->findBone("body")->scaleX, 1);
    node->stopAllTracks();
    node->resetPose();
    EXPECT_FLOAT_EQ(node->findBone("arm")->rotation, 90);
}

// Both nodes get the same calls, and only their visibility differs. Whatever a node saves while
// hidden must be made up for by the time it is drawn again.
TEST_F(SkeletonNodeTest, AHiddenSkeletonIsShownAgainInTheSamePoseAsOneShownAllAlong) {
    AnimatedSkeleton* hidden = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    AnimatedSkeleton* shown = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    hidden->setVisible(false);
    for (AnimatedSkeleton* node : {hidden, shown}) {
        node->startAnimation(0, "Pose", true);
        node->startAnimation(1, "Raise", true);
    }
    // Twenty steps make 0.4 s. Drawing inside the loop means the shown node is used at each step,
    // while the hidden one has to be right on its first visible draw.
    for (int i = 0; i < 20; ++i) {
        for (AnimatedSkeleton* node : {hidden, shown}) node->update(0.02f);
        EXPECT_TRUE(drawn(hidden).empty());
        EXPECT_FALSE(drawn(shown).empty());
    }
    hidden->setVisible(true);
    auto got = drawn(hidden), want = drawn(shown);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(got.size(), 3u);   // at 0.4 s "Pose" shows the second arm
    for (std::size_t q = 0; q < got.size(); ++q)
        for (int v = 0; v < 4; ++v) expectPos(got[q].v[v], want[q].v[v].pos.x, want[q].v[v].pos.y);
}

TEST_F(SkeletonNodeTest, DataIsLoadedOncePerFilePairAndShared) {
    AnimatedSkeleton* a = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    AnimatedSkeleton* b = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    // The key is the pair of names, so the same skeleton with another atlas is separate data.
    AnimatedSkeleton* c = AnimatedSkeleton::createWithFile("figure.json", "missing.atlas");
    EXPECT_EQ(a->getSkeleton().getData(), b->getSkeleton().getData());
    EXPECT_NE(a->getSkeleton().getData(), c->getSkeleton().getData());
    // Removing it from the cache leaves the nodes using it intact.
    const SkeletonData* shared = a->getSkeleton().getData();
    SkeletonDataCache::getInstance().remove("figure.json", "parts.atlas");
    EXPECT_FALSE(SkeletonDataCache::getInstance().contains("figure.json", "parts.atlas"));
    EXPECT_EQ(drawn(a).size(), 3u);
    // Node a still holds the old data, so its address cannot have been used again and a different
    // pointer proves a new load.
    EXPECT_NE(AnimatedSkeleton::createWithFile("figure.json", "parts.atlas")->getSkeleton().getData(), shared);
}

TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveNodesThatAcceptEverything) {
    // Without its atlas the skeleton still animates but draws nothing.
    AnimatedSkeleton* noAtlas = AnimatedSkeleton::createWithFile("figure.json", "missing.atlas");
    ASSERT_TRUE(noAtlas->hasSkeleton());
    EXPECT_NE(noAtlas->startAnimation(0, "Pose", true), nullptr);
    EXPECT_TRUE(drawn(noAtlas).empty());

    // Without a skeleton an animation stands in empty: a once one ends at the
    // next update, so nothing that waits for its end waits for ever.
    for (const char* json : {"missing.json", "parts.atlas"}) {   // absent, and not JSON
        SCOPED_TRACE(json);
        AnimatedSkeleton* empty = AnimatedSkeleton::createWithFile(json, "parts.atlas");
        EXPECT_FALSE(empty->hasSkeleton());
        std::vector<std::string> ended;
        empty->onAnimationEnd([&](TrackAnimation* e) { ended.push_back(e->getAnimationName()); });
        TrackAnimation* wait = empty->startAnimation(0, "Wait", true);
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(empty->getCurrentAnimation(0), wait);
        empty->update(0.02f);
        EXPECT_TRUE(ended.empty());   // a loop goes on
        // Starting "open" replaces the loop on the same track, and the end of "Wait" is delivered
        // during this call, before any update.
        ASSERT_NE(empty->startAnimation(0, "open", false), nullptr);
        EXPECT_EQ(ended, std::vector<std::string>{"Wait"});
        empty->update(0.02f);
        EXPECT_EQ(ended, (std::vector<std::string>{"Wait", "open"}));
        EXPECT_EQ(empty->getCurrentAnimation(0), nullptr);
        // From here on the calls only have to be accepted: queueing on an empty track, changing
        // the time scale, stopping and resetting all work without a skeleton.
        EXPECT_NE(empty->queueAnimation(0, "Walk", true, 0.5f), nullptr);
        empty->setTimeScale(2);
        empty->update(0.02f);
        empty->stopAllTracks();
        empty->resetPose();
        EXPECT_EQ(empty->findBone("root"), nullptr);
        EXPECT_TRUE(drawn(empty).empty());
        EXPECT_EQ(empty->getSkeletonBounds(), Rect());
    }
    // The failed load keeps its place in the cache, so creating the node again does not read the
    // files again.
    EXPECT_TRUE(SkeletonDataCache::getInstance().contains("missing.json", "parts.atlas"));   // not retried
}

TEST_F(SkeletonNodeTest, AdvancesInTheSkeletonPhaseOnlyWhileRunning) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    AnimatedSkeleton* node = AnimatedSkeleton::createWithFile("figure.json", "parts.atlas");
    // Without this reference, removeFromParent further down could free the node while the test
    // still uses it.
    node->retain();   // kept across screens, like a cached hero
    std::vector<std::string> order;
    node->onAnimationComplete([&](TrackAnimation*, int) { order.push_back("complete"); });
    // Interval 0 with endless repeats fires in each frame, which gives the completion something to
    // be ordered against.
    director->getScheduler()->schedule([&](float) { order.push_back("timer"); }, node, 0, Scheduler::REPEAT_FOREVER, 0,
                                       true, "timer");
    TrackAnimation* e = node->startAnimation(0, "Pose", true);
    node->update(0.02f);   // not scheduled while outside a scene: only direct calls move it
    EXPECT_FLOAT_EQ(e->getTime(), 0.02f);
    scene->addChild(node);
    // 49 frames and the direct update above make 50 steps of 0.02 s, exactly the 1 s length of
    // "Pose", so the last loop delivers the completion.
    for (int i = 0; i < 49; ++i) director->mainLoop();
    EXPECT_NEAR(e->getTime(), 1.0f, 1e-6f);
    // The completion came in the skeleton phase, after that frame's timers.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.back(), "complete");
    EXPECT_EQ(order[order.size() - 2], "timer");

    director->pause();
    director->mainLoop();
    EXPECT_NEAR(e->getTime(), 1.0f, 1e-6f);
    director->resume();

    node->removeFromParent();   // with cleanup, as a closing screen does
    // Once removed, the node no longer follows the main loop, though its track is kept.
    director->mainLoop();
    EXPECT_NEAR(e->getTime(), 1.0f, 1e-6f);
    Scene* next = Scene::create();
    next->addChild(node);
    director->replaceScene(next);
    director->mainLoop();
    director->mainLoop();
    // Only checks that time moves again in the new scene, not by how many steps. The same track
    // goes on; it was not restarted.
    EXPECT_GT(e->getTime(), 1.0f);
    EXPECT_EQ(node->getCurrentAnimation(0), e);
    // Balances the retain above.
    node->release();
}

}   // namespace
