#pragma once

#include "content/SceneBuild.h"

namespace engine {
class Scene;
}

/// The parts of the game scene's build: the managers, the templates, the island, the HUD with
/// Mossa's layer, then the shell and input.
inline constexpr int MAIN_SCENE_PARTS = 5;

/// Builds the game scene into `scene` part by part; the caller holds the construction scope, so
/// nothing wakes before the whole scene stands.
SceneBuild BuildMainSceneInParts(engine::Scene& scene);

/// Builds the game scene's managers into `scene`, whole, before any of them wakes.
void BuildMainScene(engine::Scene& scene);
