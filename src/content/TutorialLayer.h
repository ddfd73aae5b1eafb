#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class HUDManager;
class TutorialManager;

/// Builds Mossa's tutorial layer: a canvas root "Tutorial" drawn over the HUD, holding the
/// TutorialManager and, under "TutorialPopup", the overlays, the focused button, the arrow,
/// Mossa with her eyes and the speech bubble; and in the world the 3-D arrow and the shore spot
/// the camera brings into view. The director's targets are the HUD's own controls.
TutorialManager& BuildTutorialLayer(engine::Scene& scene, HUDManager& hud,
                                    engine::SceneObject* cameraTarget);
