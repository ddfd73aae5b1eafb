#pragma once

namespace engine {
class Scene;
}

/// The app shell's managers of the game scene: the sound manager with its sounds, the reminder
/// manager, the advertising interface and the rating prompt with its popup.
void BuildShellObjects(engine::Scene& scene);
