#include "app/HubScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#if __has_include("hub/CMainScene.h")
#include "hub/CMainScene.h"

eng::Scene* createHubScene() { return CMainScene::createScene(); }
#else
// Until the hub is part of the build: an empty scene in its place.
eng::Scene* createHubScene() {
    eng::log("city hub not built yet: empty scene");
    eng::Scene* scene = eng::Scene::create();
    scene->setName("CMainScene");
    return scene;
}
#endif
