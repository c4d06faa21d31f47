#pragma once
// The city hub as a new scene, for the screens that go back to it.
namespace eng {
class Scene;
}

eng::Scene* createHubScene();
