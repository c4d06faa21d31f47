/*
 * Checks the order of work in the director's main loop and the lifetime of what it runs. Scene
 * changes are only requested when asked for and take effect at the start of the next frame, before
 * its timers. Nodes and scenes that write their enter, exit, cleanup and freeing into a shared log
 * let a test compare the whole order at once. Further tests cover stopped and paused loops, the
 * scene stack and the mapping from window to design coordinates.
 */
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "tests/engine/core/EngineFixture.h"

using namespace eng;

namespace {

// Keeps a bare pointer to the log and writes to it even from the destructor, so the log must
// outlive the node.
struct Watched : Node {
    std::vector<std::string>* log;
    std::string tag;
    Watched(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    ~Watched() override { log->push_back(tag + " freed"); }
    void onEnter() override {
        Node::onEnter();
        log->push_back(tag + " enter");
    }
    void onExit() override {
        log->push_back(tag + " exit");
        Node::onExit();
    }
    void cleanup() override {
        log->push_back(tag + " cleanup");
        Node::cleanup();
    }
};

struct WatchedScene : Scene {
    std::vector<std::string>* log;
    explicit WatchedScene(std::vector<std::string>* l) : log(l) {}
    ~WatchedScene() override { log->push_back(getName() + " freed"); }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(getName() + " enter");
    }
    void onExit() override {
        log->push_back(getName() + " exit");
        Scene::onExit();
    }
    static WatchedScene* make(std::vector<std::string>* l, const std::string& name) {
        auto* s = new WatchedScene(l);
        s->init();
        // The name has to be set before the scene enters, since both the log entries and the trace
        // line carry it.
        s->setName(name);
        s->autorelease();
        return s;
    }
};

class DirectorTest : public EngineTest {
protected:
    std::vector<std::string> log;   // outlives the nodes: TearDown frees them first
};

TEST_F(DirectorTest, ReplacedSceneEntersNextFrameAndOldTimersNeverFireAgain) {
    std::vector<std::string> traced;
    trace::setEnabled(true);
    trace::setSink([&](const std::string& line) { traced.push_back(line); });

    auto* first = WatchedScene::make(&log, "First");
    director->replaceScene(first);
    step(1);
    int oldTimer = 0;
    addTimer(
        first, "tick", [&](float) { ++oldTimer; }, 0);
    addOneShot(
        first, "switch", [&](float) { director->replaceScene(WatchedScene::make(&log, "Second")); }, 0.04f);
    step(2);   // the switch is requested in this frame's timers
    EXPECT_EQ(director->getRunningScene(), first);
    const int ticksBefore = oldTimer;
    // The switch was requested in frame 4 and happens at the start of frame 5. The old scene
    // leaves and is freed before the new one enters, so its timer gets no tick in this frame.
    step(1);
    EXPECT_EQ(director->getRunningScene()->getName(), "Second");
    EXPECT_EQ(oldTimer, ticksBefore);   // the switch came before this frame's timers
    step(10);
    EXPECT_EQ(oldTimer, ticksBefore);
    EXPECT_EQ(log, (std::vector<std::string>{"First enter", "First exit", "First freed", "Second enter"}));
    // The sink refers to a local vector, so it must be cleared before the test returns.
    trace::setSink(nullptr);
    trace::setEnabled(false);
    EXPECT_EQ(traced, (std::vector<std::string>{"2 scene First", "5 scene Second"}));
}

TEST_F(DirectorTest, ReplacingFromATouchWaitsForTheNextFrame) {
    auto* next = Scene::create();
    // Input runs inside the frame, after the point where scenes are swapped, so the first step
    // still ends with the old scene.
    director->queueInput([&] { director->replaceScene(next); });
    step(1);
    EXPECT_EQ(director->getRunningScene(), scene);
    step(1);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(DirectorTest, AutoreleasedNodeWithoutParentIsFreedAtFrameEnd) {
    auto* orphan = new Watched(&log, "orphan");
    orphan->autorelease();
    auto* kept = new Watched(&log, "kept");
    kept->autorelease();
    // The scene now holds a reference of its own, so the release at the end of the frame leaves
    // this node alive, unlike the orphan.
    scene->addChild(kept);
    EXPECT_EQ(log, (std::vector<std::string>{"kept enter"}));
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept enter", "orphan freed"}));
}

TEST_F(DirectorTest, EndTearsTheSceneDown) {
    auto* child = new Watched(&log, "child");
    child->autorelease();
    scene->addChild(child);
    int calls = 0;
    addTimer(
        child, "t", [&](float) { ++calls; }, 0);
    // Does the whole teardown within the call: no frame runs between it and the log check. The
    // child's timer has to go too, or the steps below would call it for a freed node.
    director->end();
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "child exit", "child cleanup", "child freed"}));
    step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(DirectorTest, StoppedLoopDoesNothingPausedLoopStillRenders) {
    struct Counting : Renderer {
        int frames = 0;
        void beginFrame() override {
            Renderer::beginFrame();
            ++frames;
        }
    } renderer;
    director->setRenderer(&renderer);
    Node* node = addNode();
    node->runAction(MoveBy::create(1, Vec2(50, 0)));
    int inputs = 0;

    director->stopAnimation();
    // Queued while the loop is stopped, this input is kept, not dropped: it runs once after the
    // restart, even though the director is paused by then.
    director->queueInput([&] { ++inputs; });
    step(5);
    EXPECT_EQ(renderer.frames, 0);
    EXPECT_EQ(inputs, 0);
    EXPECT_EQ(node->getPositionX(), 0);

    director->startAnimation();
    director->pause();
    step(2);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(node->getPositionX(), 0);
    director->resume();
    step(1);
    // 50 units in 1 s is 1 per step, so just the step after resuming has counted.
    EXPECT_EQ(node->getPositionX(), 1);
}

TEST_F(DirectorTest, VisibleSizeIsTheDesignSize) {
    GLView* view = GLView::create("test");
    view->setFrameSize(1920, 1080);
    view->setDesignSize(960, 540, ScreenFit::EXACT_FIT);
    director->setGLView(view);
    EXPECT_EQ(director->getVisibleSize(), Size(960, 540));
    EXPECT_EQ(view->getScaleX(), 2);
    // Window coordinates start at the top left with y going down, design coordinates at the bottom
    // left with y going up. Both are halved here, so window (1920, 1080) becomes (960, 0).
    EXPECT_EQ(view->frameToDesign(Vec2(0, 0)), Vec2(0, 540));
    EXPECT_EQ(view->frameToDesign(Vec2(1920, 1080)), Vec2(960, 0));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(960, 540));
}

TEST_F(DirectorTest, PushAndPop) {
    auto* top = WatchedScene::make(&log, "Top");
    director->pushScene(top);
    step(1);
    EXPECT_EQ(director->getRunningScene(), top);
    // The scene below has exited but stays owned by the stack, so popping can enter the same
    // object again.
    EXPECT_FALSE(scene->isRunning());
    director->popScene();
    step(1);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"Top enter", "Top exit", "Top freed"}));
}

}   // namespace
