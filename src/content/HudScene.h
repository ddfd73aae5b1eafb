#pragma once

namespace engine {
class Scene;
}
class HUDManager;

/// Builds the heads-up display: a canvas root "HUD" holding the HUDManager, the counters along
/// the top, the four build menu buttons on the left with their menus, the shed, land, market and
/// card game buttons, and every panel and popup, each carrying the child layout the HUD
/// addresses by index. It also gives SharedReferences the HUD's sprites and templates (the
/// product rows, the level-up item, the harvest icon).
HUDManager& BuildHud(engine::Scene& scene);
