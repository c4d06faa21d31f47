#pragma once
// Screens of the stage entry on the real tables, layouts and art: every test
// starts from an empty store (coins 0, stamina 100, no items, tutorial
// finished) with the stage map's hub scene running.
#include <string>

#include "tests/game/support/ScreenTest.h"

class StageScreenTest : public ScreenTest {
protected:
    static constexpr int TUTORIAL_DONE = 101;

    void SetUp() override {
        ScreenTest::SetUp();
        loadProgress();
        guide().setGuideNum(TUTORIAL_DONE);
        player().setWuJinStageOn(false);
        scene_ = runScene();
    }

public:
    // A touch at the centre of a node, through the dispatcher as the host sends
    // it, then a frame (touch order follows what the last frame drew).
    static void tapNode(const eng::Node* node) {
        tap(centreOf(node));
        frames(1);
    }
    static bool prompted(const std::vector<std::string>& prompts, const std::string& text) {
        for (const std::string& p : prompts) {
            if (p == text) return true;
        }
        return false;
    }

    eng::Scene* scene_ = nullptr;
};
