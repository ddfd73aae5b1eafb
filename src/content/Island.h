#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// The island's objects that the map and the pointer handler are handed.
struct IslandParts {
    engine::SceneObject* island = nullptr;  ///< floor, shore and water; scaled with the land level
    engine::SceneObject* landElements = nullptr;   ///< parent of the buildings on land
    engine::SceneObject* oceanElements = nullptr;  ///< parent of the buildings on the ocean
    engine::SceneObject* cameraTarget = nullptr;   ///< the rig part that pans; its local x, y
                                                   ///< run along the world's x and z
};

/// Builds the island: the ocean, the sand ring (the shore), the floor with its grass tiles, the
/// water tank on its five cells, the shed on the sand and the camera rig looking down at it. At
/// land level 0 the land is 7 × 7 cells around (0, 0); the map scales `island` with the level.
IslandParts BuildIsland(engine::Scene& scene);
