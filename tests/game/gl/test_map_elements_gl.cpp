// Every map element of the tables drawn for real, side by side: each one must
// put pixels in its own cell. The frame is written to map_elements.png in the
// build directory, the contact sheet to look at when the art changes.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/gl/GLRenderer.h"
#include "engine/sdl/DesktopGLView.h"
#include "engine/sdl/PngWriter.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/app/CSingleton.h"
#include "src/data/CStageInfoManager.h"
#include "src/data/MapElementInfo.h"

namespace {

// 7 by 4 gives 28 cells of about 137 by 135 design units.
constexpr int W = 960, H = 540, COLUMNS = 7, ROWS = 4;
constexpr float CELL_W = float(W) / COLUMNS, CELL_H = float(H) / ROWS;
const eng::Rgba BACKDROP{40, 44, 52, 255};

// Sums the differences of the three colour channels and ignores alpha. {48, 52, 60} is 8 + 8 + 8 =
// 24 away from the backdrop and still counts as backdrop.
bool differs(const uint8_t* p, const eng::Rgba& c) {
    return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b) > 24;
}

TEST(MapElementsGL, EveryElementOfTheTablesDrawsInItsCell) {
    eng::DesktopGLView* view = eng::DesktopGLView::create("map elements", W, H);
    ASSERT_NE(view, nullptr) << "no GL window";
    // Holds the view, and with it the GL context, until the release at the end.
    view->retain();
    view->setDesignSize(W, H, eng::ScreenFit::EXACT_FIT);
    int drawableW = 0, drawableH = 0;
    view->getDrawableSize(drawableW, drawableH);
    auto renderer = std::make_unique<eng::GLRenderer>(view->isGLES());
    // The viewport takes drawable pixels, which can outnumber the 960 by 540 design units on a
    // dense display.
    renderer->setViewport(drawableW, drawableH, eng::Size(W, H));

    eng::Director* director = eng::Director::getInstance();
    director->resetForTesting();
    director->setRenderer(renderer.get());
    eng::FileUtils::getInstance().setSearchPaths({BL_ASSET_DIR "/"});
    CSingleton<CStageInfoManager>::getInstance()->LoadMapElementInfo();
    const auto elements = CSingleton<MapElementInfo>::getInstance()->getAllMapElement();
    // The lower bound stops an empty or cut-off table from passing with nothing to check; a 29th
    // element would fall below the last row.
    ASSERT_GE(elements.size(), 14u);
    ASSERT_LE(elements.size(), std::size_t(COLUMNS * ROWS));

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create(BACKDROP));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto* figure = eng::AnimatedSkeleton::createWithFile("MapElement/" + elements[i]->skeleton,
                                                             "MapElement/" + elements[i]->atlas);
        ASSERT_TRUE(figure->hasSkeleton()) << elements[i]->skeleton;
        // Fit the set-up pose into the cell, feet on the cell's lower edge.
        const eng::Rect box = figure->getSkeletonBounds();
        // The smaller ratio keeps the proportions and fits both sides: a 200 by 100 box gets
        // min(0.58, 1.15) = 0.58.
        const float scale = std::min(CELL_W * 0.85f / box.size.width, CELL_H * 0.85f / box.size.height);
        // Node y grows upwards, so rows are counted down from H. Element 9 is in column 2, row 1:
        // cx is about 343 and bottom is 540 - 270 = 270.
        const float cx = CELL_W * (float(i % COLUMNS) + 0.5f), bottom = H - CELL_H * float(i / COLUMNS + 1);
        figure->setScale(scale);
        // The box is measured from the skeleton's origin before scaling, so its scaled middle and
        // lower edge are subtracted to centre the figure and stand it just above the cell's edge.
        figure->setPosition(cx - box.getMidX() * scale, bottom + CELL_H * 0.06f - box.getMinY() * scale);
        scene->addChild(figure);
    }
    director->runWithScene(scene);
    // Must be asked for before the frame it is to capture.
    renderer->captureNextFrame();
    director->mainLoop();
    eng::RgbaImage image;
    ASSERT_TRUE(renderer->takeCapture(image));
    eng::savePng(image, std::string(BL_BINARY_DIR) + "/map_elements.png");

    for (std::size_t i = 0; i < elements.size(); ++i) {
        int drawn = 0, all = 0;
        const int x0 = int(CELL_W * float(i % COLUMNS)), y0 = int(CELL_H * float(i / COLUMNS));   // from the top
        for (int y = y0; y < y0 + int(CELL_H); y += 2)
            for (int x = x0; x < x0 + int(CELL_W); x += 2, ++all) {
                // Maps design units to image pixels, whose rows run from the top here, unlike node
                // positions.
                const int px = x * image.width / W, py = y * image.height / H;
                drawn += differs(&image.pixels[(std::size_t(py) * image.width + px) * 4], BACKDROP);
            }
        // Sampling every second point gives 69 * 68 = 4692 samples a cell, so more than 93 must
        // differ from the backdrop.
        EXPECT_GT(drawn, all / 50) << "element " << i << " (" << elements[i]->skeleton << ") drew almost nothing";
    }
    director->resetForTesting();
    renderer.reset();   // its GL objects go while the context is still there
    view->release();
}

}   // namespace
