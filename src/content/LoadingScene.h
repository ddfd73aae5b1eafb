#pragma once

namespace engine {
class Scene;
}

/// Builds the app's first scene: the splash with its loading bar, the privacy popup, the video
/// overlay with its skip control, and the session log that lives on into the game scene.
void BuildLoadingScene(engine::Scene& scene);
