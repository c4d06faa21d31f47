#pragma once
// A running scene plus pictures on disk for widgets: "UI/btn.png" (80 x 40),
// "UI/bar.png" (200 x 20), "UI/digits.png" (13 glyphs of 10 x 16).
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Texture.h"
#include "engine/ui/Widget.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

class UiTest : public EngineTest {
protected:
    testsupport::TempDir dir{"bl_ui"};
    std::vector<std::string> events;   // "<widget name> <began|moved|ended|cancelled|click>"

    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dir / "UI");
        testsupport::writePngHeader((dir / "UI/btn.png").string(), 80, 40);
        testsupport::writePngHeader((dir / "UI/bar.png").string(), 200, 20);
        testsupport::writePngHeader((dir / "UI/digits.png").string(), 130, 16);
        eng::FileUtils::getInstance().setSearchPaths({dir.str() + "/"});
        eng::TextureCache::getInstance().removeAllTextures();
    }

    // Records the widget's events under its name.
    void record(eng::ui::Widget* w) {
        w->setTouchHandler([this](eng::Ref* sender, eng::ui::WidgetTouch type) {
            static const char* kinds[] = {"began", "moved", "ended", "cancelled"};
            events.push_back(static_cast<eng::ui::Widget*>(sender)->getName() + " " + kinds[int(type)]);
        });
        w->addClickEventListener([this](eng::Ref* sender) {
            events.push_back(static_cast<eng::ui::Widget*>(sender)->getName() + " click");
        });
    }

    // One touch along the points: began at the first, moved through the
    // middle ones, ended at the last; a frame runs after each phase.
    void drag(const std::vector<eng::Vec2>& points) {
        eng::EventDispatcher* d = director->getEventDispatcher();
        d->touchBegan(0, points.front());
        step();
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            d->touchMoved(0, points[i]);
            step();
        }
        d->touchEnded(0, points.back());
        step();
    }
};
