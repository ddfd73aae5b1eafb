#pragma once

#include "platform/Behaviour.h"

namespace engine {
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
    /// The farthest cell from the centre that could ever be land.
    int reach = 12;

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    void Paint();
    bool IsLand(int x, int y, uint32_t floorMask, uint32_t shoreMask) const;

    engine::GroundRenderer* ground_ = nullptr;
    float paintedScale_ = -1;
};
