#pragma once
// What the run tests of skills, bosses and results share on top of the run
// fixture: taps on the HUD's and the result screen's widgets, real swipes, and
// the frames at which trace events happened.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/BattleConstants.h"
#include "src/battle/GameOverLayer.h"
#include "tests/game/battle/RunFixture.h"

class RunTaps : public RunFixture {
protected:
    static long frameNow() { return long(eng::Director::getInstance()->getTotalFrames()); }

    // Frames of the trace lines "event KIND...", with what follows the kind.
    std::vector<std::pair<long, std::string>> events(const std::string& kind) const {
        std::vector<std::pair<long, std::string>> found;
        const std::string mark = " event " + kind;
        for (const std::string& line : trace_) {
            const auto at = line.find(mark);
            if (at == std::string::npos) continue;
            found.emplace_back(std::stol(line.substr(0, at)), line.substr(at + mark.size()));
        }
        return found;
    }
    // The frame of the first "event LINE" (exactly), -1 when it never came.
    long frameOf(const std::string& line) const {
        for (const auto& [frame, rest] : events(line)) {
            if (rest.empty()) return frame;
        }
        return -1;
    }
    bool happened(const std::string& line) const { return frameOf(line) >= 0; }

    static void tapAt(const eng::Node* w) {
        const eng::Size s = w->getContentSize();
        const eng::Vec2 p = w->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        input()->touchBegan(0, p);
        input()->touchEnded(0, p);
    }
    // A tap on one of the HUD's buttons ("skillLocation", "callLocation", "attackLocation").
    static void tapHud(GameBattleLayer* run, const std::string& name) {
        const eng::ui::Widget* hud = RunView(*run).hud();
        const eng::ui::Widget* w = hud ? hud->getChildByName(name) : nullptr;
        ASSERT_NE(w, nullptr) << name;
        tapAt(w);
    }
    // A real vertical swipe on the run, from the middle of the screen.
    void swipe(float dy) {
        const eng::Vec2 from(480, 270), to(480, 270 + dy);
        input()->touchBegan(0, from);
        input()->touchMoved(0, to);
        input()->touchEnded(0, to);
        frames(12);
    }

    static GameOverLayer* resultScreen(GameBattleLayer* run) {
        return dynamic_cast<GameOverLayer*>(run->getChildByTag(battle::RESULT_TAG));
    }
    // Steps until the run shows its result screen (at most `limit` frames).
    GameOverLayer* untilResult(GameBattleLayer* run, int limit) {
        for (int i = 0; i < limit && !resultScreen(run); ++i) frames(1);
        return resultScreen(run);
    }
    static void tapResult(GameOverLayer* result, const std::string& path) {
        eng::ui::Widget* w = result->findWidget(path);
        ASSERT_NE(w, nullptr) << path;
        tapAt(w);
    }
};
