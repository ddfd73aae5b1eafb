#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class SharedReferences;

/// The templates of the fridge (its basic and bigger models, the droplet asking for water and
/// the upgrade arrow) and of the animal rescue station with its shower of droplets.
void AddFridgeAndRescueTemplates(SharedReferences& references);

/// The oily turtle on the island's south beach, hidden until one washes up; a tap on it cleans
/// it. Built with the island, as its child, so it rides outward with the shore.
void BuildBeachAnimals(engine::Scene& scene, engine::SceneObject& island);
