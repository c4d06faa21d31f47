#include "src/startup/AppDelegate.h"

#include "engine/core/Director.h"
#include "src/misc/SaveFailureNotice.h"
#include "src/startup/CLoadingScene.h"
#include "src/startup/GameLogoLayer.h"

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = eng::Director::getInstance();
    if (!director->getGLView()) director->setGLView(eng::GLView::create("My Game"));
    director->setAnimationInterval(0.02f);
    director->getGLView()->setDesignSize(960, 540, eng::ScreenFit::EXACT_FIT);
    director->setDisplayStats(false);
    SaveFailureNotice::install();
    // A host that asked for a run right away skips the logo and the start menu.
    director->runWithScene(CLoadingScene::hasStartRun() ? CLoadingScene::createScene() : GameLogoLayer::createScene());
    return true;
}

// Only the frame loop stops and starts; music keeps its own state.
void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
}
