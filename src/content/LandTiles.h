#pragma once

#include <functional>
#include <vector>

#include "core/Coord.h"
#include "platform/Behaviour.h"
#include "platform/GroundRenderer.h"
#include "platform/Math.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

/// Paints a grass tile on every land cell: the cells that lie on the floor with no corner over
/// the shore, found with the map's own probes, so what looks like land is exactly where the
/// player can build. The island's scale changes with the land level; the tiles are painted
/// again when it does, one world unit each, on the unscaled grid that plants and buildings use.
/// Land that the island gained since the last paint rises out of the sand and fades in.
class LandTiles : public engine::Behaviour {
  public:
    static constexpr float kRiseSeconds = 0.6f;

    /// The scaled island whose floor and shore decide the land.
    engine::SceneObject* island = nullptr;
    /// Half the floor's width in the island's own units: no cell beyond it can be land.
    float floorHalfExtent = 5;
    /// Where the newly gained land is drawn while it rises (on an object of its own, which the
    /// rise moves); without one, new land simply appears.
    engine::GroundRenderer* rising = nullptr;
    /// Whether the player sees the island (no popup over it): the rise waits until then, so the
    /// popup a purchase may bring does not hide it. Unset: always.
    std::function<bool()> islandInView;

    /// Every land cell, as last painted, row by row from the west.
    const std::vector<Coord>& LandCells() const { return cells_; }
    /// The cells that came with the last growth of the island (none at start).
    const std::vector<Coord>& NewCells() const { return newCells_; }
    /// The ground the land cells cover, in world x and z: (min x, min z) to (max x, max z).
    engine::Vector2 LandMin() const { return landMin_; }
    engine::Vector2 LandMax() const { return landMax_; }
    /// The rise of the new land, 0 as it starts to 1 when it is in place.
    float RiseProgress() const { return rise_ / kRiseSeconds; }

  protected:
    void Start() override;
    void Update(float dt) override;
    /// It repaints when the island grows, which is drawn for its own sake.
    engine::Redraw redraw() const override { return engine::Redraw::Still; }

  private:
    void Paint();
    using Colliders = std::vector<const engine::Collider*>;
    bool IsLand(int x, int y, const Colliders& floor, const Colliders& shore) const;
    static void AddTile(engine::GroundRenderer& ground, int x, int y, bool nearEdge);
    void ShowRise();

    engine::GroundRenderer* ground_ = nullptr;
    float paintedScale_ = -1;
    std::vector<Coord> cells_;
    std::vector<Coord> newCells_;
    engine::Vector2 landMin_;
    engine::Vector2 landMax_;
    std::vector<engine::GroundVertex> risingCalm_;  ///< the new land's colours when in place
    float rise_ = kRiseSeconds;
};
