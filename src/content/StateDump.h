#pragma once

namespace engine {
class Scene;
}

/// Puts the state dump's registry into the game scene with the sections of the subsystems built
/// so far: `resources`, `levels`, `products` and `elements`. Later subsystems add their own
/// sections to the same registry.
void BuildStateDump(engine::Scene& scene);
