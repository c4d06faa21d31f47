/*
 * Forwards to the hub's own factory, so callers need not include CMainScene.h.
 */
#include "app/HubScene.h"

#include "hub/CMainScene.h"

eng::Scene* createHubScene() { return CMainScene::createScene(); }
