/*
 * Builds the start menu from a layout file and turns its three buttons into actions. loadAhead()
 * is called from the logo screen, before a menu exists, to warm the caches. init() then binds each
 * button with a tag, and menuCallback() branches on that tag to change scene, open the settings or
 * call the host through JNI. loadAhead() and addDecorations() walk the same DECORATIONS table, so
 * the skeletons preloaded are the ones shown.
 */
#include "src/startup/GameMenu.h"

#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/core/Texture.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/ui/LayoutReader.h"
#include "src/app/CSingleton.h"
#include "src/data/CMusicInfo.h"
#include "src/misc/CSetupLayer.h"
#include "src/startup/CLoadingScene.h"

namespace {

struct Decoration {
    const char* skeleton;
    const char* atlas;
    eng::Vec2 position;
    float rotation, scale;
    const char* animation;
};

const Decoration DECORATIONS[] = {
    {"MapElement/dixuelingzhu/skeleton.json",
     "MapElement/dixuelingzhu/dixuelingzhu.atlas",
     {320, 100},
     -30,
     1.5f,
     "Walk"},
    {"MapElement/hanzhu/skeleton.json", "MapElement/hanzhu/hanzhu.atlas", {180, 200}, -30, 1.5f, "action1"},
    {"MapElement/baihu/skeleton.json", "MapElement/baihu/baihu.atlas", {580, 110}, 10, 0.8f, "Walk"},
    {"MapElement/bingnv/skeleton.json", "MapElement/bingnv/bingnv.atlas", {660, 80}, 30, 0.8f, "Walk"},
};

// A JNI class name, with slashes between the packages; it must match the host's class exactly.
constexpr const char* HOST_ACTIVITY = "com/qv/brisklander/AppActivity";
constexpr float CLOSE_DELAY = 0.5f;
// Above the decorations, which are added at 10, so that the skeletons do not cover the settings.
constexpr int SETTINGS_Z_ORDER = 20;

}   // namespace

bool GameMenu::init() {
    if (!CScreenLayer::init()) return false;
    // Without its layout there is no way into the game: it stops with the fault.
    if (!loadLayout("UI/ui_start.json", 2, 2)) {
        eng::Director::getInstance()->stopWithError("the start menu cannot be shown: " +
                                                    eng::ui::LayoutReader::lastFault());
    }
    CSingleton<CMusicInfo>::getInstance()->loadingMusic();
    playScreenAnimation("menu_open");
    playScreenAnimation("Animation0");
    bindTouchEnded(findWidget("start"), START, &GameMenu::menuCallback);
    bindTouchEnded(findWidget("set"), SET, &GameMenu::menuCallback);
    bindTouchEnded(findWidget("wire"), WIRE, &GameMenu::menuCallback);
    addDecorations();
    return true;
}

void GameMenu::loadAhead() {
    for (const Decoration& d : DECORATIONS) eng::SkeletonDataCache::getInstance().get(d.skeleton, d.atlas);
    eng::TextureCache::getInstance().decodeAllAhead();
}

void GameMenu::addDecorations() {
    for (const Decoration& d : DECORATIONS) {
        auto* skeleton = eng::AnimatedSkeleton::createWithFile(d.skeleton, d.atlas);
        // A skeleton that cannot be created is left out; the rest of the menu still appears.
        if (!skeleton) continue;
        skeleton->setPosition(d.position);
        skeleton->setRotation(d.rotation);
        skeleton->setScale(d.scale);
        skeleton->startAnimation(0, d.animation, true);
        addChild(skeleton, 10, DECORATION_TAG);
    }
}

void GameMenu::menuCallback(eng::Ref* sender, WidgetTouch) {
    CSingleton<CMusicInfo>::getInstance()->loadingEngine();
    // The tag is the ButtonTag passed to bindTouchEnded() in init(), so a new button needs both a
    // binding there and a case here.
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case START:
            scheduleOnce(&GameMenu::_RemoveFromParent, CLOSE_DELAY);
            eng::Director::getInstance()->replaceScene(CLoadingScene::createScene());
            break;
        case SET:
            // One pop-up at a time: while one is open, the button does nothing.
            if (isPopupOpen()) break;
            if (CSetupLayer* settings = CSetupLayer::create()) {
                settings->showLayer(CSetupLayer::MENU_MODE);
                addChild(settings, SETTINGS_Z_ORDER);
                setPopupOpen(true);
            }
            break;
        case WIRE:
            openHostPage();
            break;
        default:
            break;
    }
}

void GameMenu::openHostPage() {
    eng::HostBridge& host = eng::HostBridge::getInstance();
    // The JNI signature names a static method without arguments that returns an object; "(I)V"
    // below takes one int and returns nothing.
    eng::HostBridge::Object activity =
        host.callStaticObjectMethod(HOST_ACTIVITY, "getActivity", "()Ljava/lang/Object;");
    if (!activity) return;
    host.callVoidMethodWithInt(activity, "openUrl", "(I)V", 1);
    host.releaseObject(activity);
}

void GameMenu::_RemoveFromParent(float) {
    // The decorations share one tag, hence one call for each of the four rows of DECORATIONS; the
    // count has to follow the table.
    for (int i = 0; i < 4; ++i) removeChildByTag(DECORATION_TAG, true);
}
