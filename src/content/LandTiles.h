#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace engine {
class Collider;
class GroundRenderer;
class SceneObject;
}  // namespace engine

/// Paints a grass tile on every land cell: the cells that lie on the floor with no corner over
/// the shore, found with the map's own probes, so what looks like land is exactly where the
/// player can build. The island's scale changes with the land level; the tiles are painted
/// again when it does, one world unit each, on the unscaled grid that plants and buildings use.
class LandTiles : public engine::Behaviour {
  public:
    /// The scaled island whose floor and shore decide the land.
    engine::SceneObject* island = nullptr;
    /// Half the floor's width in the island's own units: no cell beyond it can be land.
    float floorHalfExtent = 5;

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    void Paint();
    using Colliders = std::vector<const engine::Collider*>;
    bool IsLand(int x, int y, const Colliders& floor, const Colliders& shore) const;
    void AddNearEdge(float x, float y);

    engine::GroundRenderer* ground_ = nullptr;
    float paintedScale_ = -1;
};
