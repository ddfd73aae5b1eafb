#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Coord.h"
#include "core/Enums.h"
#include "core/Loadable.h"
#include "core/OrderedDict.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"

namespace engine {
class PreferenceStore;
}

/// One stored element as the map reads it at start-up.
struct ElementRecord {
    std::string key;
    Enums::MapElementName kind = Enums::MapElementName::Empty;
    int type = 0;     ///< GrowableName, ToolName, MachineName or WorkshopName value
    Coord cell;       ///< the anchor cell
    Properties data;  ///< every property, "type" and "position" included
};

/// The registry of what stands on each cell, and the keeper of every placed element's record.
class Map : public engine::Singleton<Map> {
  public:
    /// The kind standing on each cell; a multi-cell element has an entry per cell.
    OrderedDict<Coord, Enums::MapElementName> map;
    /// One key per registered element, in order of first registration.
    std::vector<std::string> MapKeys;
    /// The cells each element covers, keyed by its anchor.
    OrderedDict<Coord, std::vector<Coord>> Areas;

    uint32_t FloorLayerMask = 0;
    uint32_t ShoreLayerMask = 0;
    uint32_t OceanLayerMask = 0;

    /// Containers of the elements built on land; they move outward when the land grows.
    std::vector<engine::SceneObject*> Expandables;
    /// The container of elements built on the ocean.
    engine::SceneObject* Ocean = nullptr;
    /// The objects that make up the island; they are scaled with the land level.
    std::vector<engine::SceneObject*> MapTransforms;

    /// Raised on every registration with (kind, type number).
    engine::IntIntEvent OnElementRegistered;

    // Hooks the economy fills: the land level, and the event raised when land is bought.
    std::function<int()> LandLevel;
    engine::SimpleEvent* LandLevelChanged = nullptr;

    /// Recreates one element of a kind from its record; a kind with none is skipped and kept.
    using Recreator = std::function<void(const ElementRecord&)>;
    void SetRecreator(Enums::MapElementName kind, Recreator recreator);

    /// Shows the player a cell whose stored element cannot be loaded: its record is kept and its
    /// cells stay taken until the player clears it (the content fills this in; empty: not shown).
    std::function<void(Coord cell)> ShowDebris;
    /// Deletes the unloadable record at `cell` and frees its cells.
    void ClearDebris(Coord cell) { UnregisterElement(cell); }

    /// A building's template and whether it stands on the ocean.
    struct BuildingTemplate {
        engine::Template prefab;
        bool onOcean = false;
    };
    /// The common recreation of a tool, machine or workshop: instantiate the template (under
    /// Ocean or the land container), hand the record to its Loadable, move it onto its cell.
    /// A record its Loadable cannot read is logged and the half-made object removed.
    engine::SceneObject* RecreateBuilding(const ElementRecord& record,
                                          const BuildingTemplate& building);

    void RegisterElement(Enums::MapElementName elementType, Coord position, Properties properties,
                         int type);
    void UnregisterElement(Coord position);
    void PutMapElementSize(Enums::MapElementName element, Coord topLeft, Coord bottomRight,
                           Coord position);

    bool IsCellOccupied(Coord cell) const;
    bool IsLandAvailable(Coord cell) const;
    bool IsShore(const engine::Ray& ray, Coord& center) const;
    bool IsOcean(const engine::Ray& ray, Coord& center) const;

    /// Moves a registered footprint by (newPosition − oldPosition). Nothing changes when a
    /// shifted cell is held by another element.
    bool RelocateMapElement(Coord oldPosition, Coord newPosition);
    /// Moves an element's registration from `position` to `target` and saves it under its new
    /// key, in one store batch; `position` follows on success.
    bool MoveElement(Coord& position, Coord target, Loadable& element);
    /// Scales the island to the land level and moves the land elements outward.
    void UpdateMapSize();

    /// Gives a building standing in a scaled container the size of one cell again: the island
    /// grows with the land level, its buildings do not.
    static void KeepUnscaled(engine::SceneObject& building);

    /// The land container new buildings are placed under (nullptr when the scene has none).
    engine::SceneObject* LandContainer() const;
    int CurrentLandLevel() const { return LandLevel ? LandLevel() : 0; }

    /// "x,y": the element key of an anchor cell, also the suffix of its "elem" records.
    static std::string ElementKey(Coord position) { return position.ToString(); }
    /// The stored "position" of a building: the JSON text of its cell, quotes included.
    static std::string PositionProperty(Coord position);
    /// Reads either stored "position" form: a building's "\"x,y\"" or a plant's "(x, y, z)".
    static std::optional<Coord> ParsePosition(const std::string& text);

    static inline const std::array<Coord, 5> WaterTankCells = {
        Coord{1, 0}, Coord{0, 0}, Coord{-1, 0}, Coord{-1, -1}, Coord{0, -1}};

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::PreferenceStore& Store() const;
    void SaveMapKeys();
    void SaveAllocations();
    void SaveAreas();
    void ReadAllocations();
    void ReadAreas();
    void ReadMapKeys();
    void ReleaseUnclaimedFootprints();
    void LoadElements();
    std::optional<ElementRecord> ReadRecord(const std::string& key, bool& isEmpty);
    bool CornerTouchesShore(Coord cell) const;

    std::array<Recreator, Enums::Count<Enums::MapElementName>()> recreators_;
    engine::SimpleEvent::Handle landListener_ = 0;
    /// The list of keys differs from the stored one: it was found again from the records, or
    /// grew since it was last written.
    bool mapKeysToSave_ = false;
};
