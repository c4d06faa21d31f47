#pragma once
// A fresh Director with one running, empty scene: frame 1 has run.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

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

    // A node added to the running scene.
    eng::Node* addNode() {
        eng::Node* n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
};
