#pragma once

#include <memory>
#include <optional>

#include "core/Constants.h"
#include "core/Coord.h"
#include "core/Enums.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/WorldPointerReceiver.h"

namespace engine {
class EventSystem;
class SceneObject;
}  // namespace engine
class HUDManager;

/// The world view's pointer handler: a drag pans the camera rig within bounds that grow with the
/// land, and a tap plants the selected seed or places the selected tool, machine or workshop.
///
/// It also decides who may take a tap: the event system hands each release's tap to the world
/// object under the pointer first, and this handler holds it back from objects unless the press
/// and the release both came while the HUD shows the island. What no object took plants or
/// builds here; a drag carries no tap, so it never does either.
///
/// The pointer and the pan live in BaseClickHandler.cpp; planting and building, with their
/// ground test, in BaseClickHandlerPlacement.cpp.
class BaseClickHandler : public engine::Singleton<BaseClickHandler>,
                         public engine::WorldPointerReceiver {
  public:
    /// While true (a tutorial step waiting for a placement), world objects take no taps but a
    /// tap still places the selected item.
    bool Block3DWorld = false;
    /// Raised with the GrowableName of every seed planted.
    engine::IntEvent OnGrowablePlanted;
    /// Raised when a building is placed and when a seed is planted.
    engine::SimpleEvent OnBuild;

    /// The camera rig that drags move (set by the scene's content).
    engine::SceneObject* Target = nullptr;
    /// Where the rig stood (local x, y) before the first frame: the centre of the pan bounds.
    engine::Vector2 AnchorPoint;
    /// How far the rig may move from AnchorPoint: one more than the land level.
    int Bounds = Constants::DEFAULT_MAP_BOUNDS;
    /// The pointer (screen pixels) at the last accepted press.
    engine::Vector2 PressPosition;
    /// The rig's local position (x, y) at that press.
    engine::Vector2 InitialPosition;

    /// Bounds = land level + 1.
    void UpdateBounds();
    /// Brings the rig back within its reach: Bounds, times what the camera's zoom allows.
    void KeepInBounds();
    /// The player zoomed the world view (the mouse wheel, a pinch): in the states where a drag
    /// pans, the camera comes nearer by the factor (or goes farther, below 1).
    void Zoom(float factor) override;

    // The world view's pointer, in camera screen pixels (origin bottom-left).
    void Down(engine::Vector2 screenPoint) override;
    void Drag(engine::Vector2 screenPoint) override;
    bool ObjectsTakeTaps() const override;
    void Up(engine::Vector2 screenPoint, engine::Tap& tap) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void RecordPress(engine::Vector2 screenPoint);
    /// The point p, at most the rig's reach from AnchorPoint.
    engine::Vector2 WithinReach(engine::Vector2 p) const;
    /// A tap on the island, by what the HUD has selected.
    void Click(engine::Vector2 screenPoint);

    // Placement (BaseClickHandlerPlacement.cpp).
    void PlantSeed(HUDManager& hud, engine::Vector2 screenPoint);
    template <class Name, class Catalogue>
    void PlaceBuilding(HUDManager& hud, engine::Vector2 screenPoint, Catalogue& catalogue,
                       Name name, Enums::MapElementName kind);
    /// The cell under the pointer when it is ground of the kind asked for: a free ocean cell
    /// (telling the player otherwise) or a free land cell clear of the shore (silently).
    std::optional<Coord> GroundTest(HUDManager& hud, engine::Vector2 screenPoint,
                                    Enums::MapElementName builtOn) const;

    /// The press came while the HUD showed the island and the world was not blocked.
    bool pressOnIsland_ = false;
    engine::SimpleEvent::Handle landListener_ = 0;
    engine::EventSystem* events_ = nullptr;
    std::weak_ptr<const void> eventsAlive_;
};
