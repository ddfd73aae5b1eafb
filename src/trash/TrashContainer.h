#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/ElementState.h"
#include "core/MapElement.h"
#include "platform/Clock.h"

namespace engine {
class Scene;
class TextLabel3D;
}  // namespace engine

/// What the recycle bin and the three ocean cleaners share: a count of trash units shown on a
/// label floating above the building, and a tap that opens the recycling game. The recycling
/// game sorts the trash of every container and takes one unit per right answer through
/// ConsumeTrash.
///
/// To draw trash from the containers, list them with All (scene order: the order the game takes
/// units in), read Filled and call ConsumeTrash once per unit taken; each container then shows
/// and saves its new count itself.
class TrashContainer : public MapElement, public ElementState {
  public:
    /// Every trash container on the map, in scene order.
    static std::vector<TrashContainer*> All(const engine::Scene& scene);

    /// Trash units held. Read by everyone; only the container itself changes it.
    int Filled = 0;
    /// Shows Filled; set on the template.
    engine::TextLabel3D* FilledText = nullptr;

    /// The kind's enumeration value (a ToolName for the bin, a MachineName for a cleaner).
    virtual int TypeNumber() const = 0;
    /// Units this container fills up to by itself (a bin by pickups, a cleaner by its timer).
    virtual int Capacity() const = 0;
    /// Takes one unit, when there is one, and saves.
    void ConsumeTrash();
    /// Opens the recycling game, or tells the player why it cannot open yet.
    void ShowRecyclingGame();
    void OnPointerUp(engine::Tap& tap) override;

    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    engine::DateTime Now() const;
    void UpdateLabel();
    /// Reads a units property of the record: a missing or unreadable one reads as empty, a
    /// negative one as 0, one above `most` as `most`.
    int ReadUnits(const Properties& data, const char* key, int most) const;
};
