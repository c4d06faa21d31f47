#pragma once
// A fresh Director with one running, empty scene: frame 1 has run.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

class EngineTest : public ::testing::Test {
protected:
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = nullptr;

    void SetUp() override {
        director->resetForTesting();
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }
    void TearDown() override { director->resetForTesting(); }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) director->mainLoop();
    }
    uint64_t frame() const { return director->getTotalFrames(); }

    // A timer running a test's own callback, kept on the scheduler under a key:
    // these tests watch the clock from outside a node, where nodes themselves
    // name their timers by member function.
    void addTimer(eng::Node* node, const char* key, eng::Scheduler::Callback cb, float interval,
                  unsigned repeat = eng::Scheduler::REPEAT_FOREVER, float delay = 0) {
        director->getScheduler()->schedule(std::move(cb), node, interval, repeat, delay, !node->isRunning(), key);
    }
    void addOneShot(eng::Node* node, const char* key, eng::Scheduler::Callback cb, float delay) {
        addTimer(node, key, std::move(cb), 0, 0, delay);
    }
    void removeTimer(eng::Node* node, const char* key) { director->getScheduler()->unschedule(key, node); }
    bool hasTimer(eng::Node* node, const char* key) const { return director->getScheduler()->isScheduled(key, node); }

    // A node added to the running scene.
    eng::Node* addNode() {
        eng::Node* n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
};
