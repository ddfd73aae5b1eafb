#pragma once

#include "core/Coord.h"
#include "core/Enums.h"
#include "core/Loadable.h"
#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
}

/// The base of every placed tool, machine and workshop. It lives on an object inside the
/// building's template; the building's position is that of the template's root.
class MapElement : public engine::Behaviour, public Loadable, public Relocatable, public Placeable {
  public:
    /// True when the element was recreated from its record rather than newly built.
    bool Loaded = false;
    /// The anchor cell: the top-left cell of the footprint.
    Coord Position;
    /// Tool, Machine or Workshop; each class sets it before it first saves.
    Enums::MapElementName MapElementType = Enums::MapElementName::Tool;

    /// Sets Loaded and reads the anchor from "position"; each class extends it.
    void OnLoad(const Properties& data) override;
    /// A newly built element takes the cell under its building and saves itself.
    virtual void Initialize();
    /// Initializes a newly built element once: placement calls it in the same store batch as
    /// the footprint's claim and the price, and the element's own Start calls it too, so the
    /// first record is written exactly once whoever comes first. A loaded element does nothing.
    void EnsureInitialized();
    void Placed() override { EnsureInitialized(); }
    /// Moves its registration to the cell under the building's current position.
    bool Relocate() override;

    /// The building's root: the ancestor that stands directly in a map container or the scene.
    engine::SceneObject& BuildingObject() const;
    /// The cell under the building's root.
    Coord CurrentCell() const;

  private:
    bool initialized_ = false;
};
