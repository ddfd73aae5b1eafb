#pragma once

namespace engine {
class Scene;
}

/// Builds the game scene's managers into `scene`, whole, before any of them wakes. The island,
/// the HUD and the templates join here as the game grows.
void BuildMainScene(engine::Scene& scene);
