/*
 * Keeps the grid of the island: the kind that holds each cell, the footprint anchored at each
 * element's cell, and the saved record of each element. The anchor cell's text ties these
 * together, as it names the footprint, the entry in MapKeys and the two store entries of a record.
 * Start reads the lists back, frees footprints without a record, then turns each readable record
 * into an object through the recreator set for its kind. Later, placing, saving, moving and
 * removing elements change the in-memory maps first or alongside the store, with related writes
 * grouped in a StoreBatch. When the land level changes, the containers are rescaled and their
 * elements are asked to move outward.
 */
#include "core/Map.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/MapElement.h"
#include "core/Utils.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/StoredText.h"

using Enums::MapElementName;
using json = nlohmann::ordered_json;

namespace {
constexpr const char* KEY_MAP_KEYS = "mapkeys";
constexpr const char* KEY_MAP_ALLOCATIONS = "MAP_ALLOCATIONS";
constexpr const char* KEY_MAP_AREAS = "MAP_AREAS";
// An element has two entries, this prefix plus its key for the kind and PREFIX_PROPERTIES plus its
// key for the properties. Since "elemprop" also begins with "elem", a scan by this prefix meets
// both and has to check what follows it.
constexpr const char* PREFIX_KIND = "elem";
constexpr const char* PREFIX_PROPERTIES = "elemprop";

void LogCaught(const std::string& what) {
    engine::Log::Error("error caught: " + what);
}

// The range of type numbers each kind of element may hold.
bool TypeIsDefined(MapElementName kind, int64_t type) {
    switch (kind) {
        case MapElementName::Growable:
            return Enums::IsDefined<Enums::GrowableName>(type);
        case MapElementName::Tool:
            return Enums::IsDefined<Enums::ToolName>(type);
        case MapElementName::Machine:
            return Enums::IsDefined<Enums::MachineName>(type);
        case MapElementName::Workshop:
            return Enums::IsDefined<Enums::WorkshopName>(type);
        // Kinds without a type list of their own accept any number here.
        default:
            return true;
    }
}
}  // namespace

// The returned reference points into data, so it must not outlive the record or a change to it.
// The exception is what RecreateBuilding catches when an element's OnLoad lets it through.
const std::string& RequireProperty(const Properties& data, const std::string& name) {
    auto it = data.find(name);
    if (it == data.end()) {
        throw RecordError("the record has no \"" + name + "\"");
    }
    return it->second;
}

engine::PreferenceStore& Map::Store() const {
    return scene().services().store();
}

// The kind's number is the index, so a second call for a kind replaces the first. Recreators must
// be set before Start runs LoadElements, or the records of that kind stay in the store without an
// object.
void Map::SetRecreator(MapElementName kind, Recreator recreator) {
    recreators_[static_cast<size_t>(kind)] = std::move(recreator);
}

// Dumping as JSON puts the cell's text in quotes, so the result begins with a quote mark and not
// with a bracket. ParsePosition relies on that first character to tell this form from a world
// position.
std::string Map::PositionProperty(Coord position) {
    return json(position.ToString()).dump();
}

// Accepts both saved forms: a text that begins with a bracket is a world position and is converted
// to its cell, anything else must be a JSON string holding a cell. Text that fits neither gives
// nullopt instead of throwing.
std::optional<Coord> Map::ParsePosition(const std::string& text) {
    if (!text.empty() && text.front() == '(') {
        if (auto world = Utils::StringToVector3(text)) {
            return Utils::Vector3ToCoord(*world);
        }
        return std::nullopt;
    }
    json parsed = engine::ParseJsonText<json>(text);
    if (!parsed.is_string()) {
        return std::nullopt;
    }
    return Coord::Parse(parsed.get<std::string>());
}

// Cancels the parent's scale: under a container scaled to 1.25 the local scale becomes 0.8, and
// 1.25 * 0.8 is 1 again. Only x is read, which suffices while containers are scaled evenly, as
// UpdateMapSize does. No parent or a zero scale gives 1, which avoids dividing by zero.
void Map::KeepUnscaled(engine::SceneObject& building) {
    engine::SceneObject* container = building.parent();
    float parentScale = container ? container->transform().lossyScale().x : 1.0f;
    float inverse = parentScale != 0 ? 1.0f / parentScale : 1.0f;
    building.transform().SetLocalScale({inverse, inverse, inverse});
}

// The order of Expandables matters: its first entry is taken as the land, and buildings are
// parented to it. With an empty list the result is null.
engine::SceneObject* Map::LandContainer() const {
    return Expandables.empty() ? nullptr : Expandables.front();
}

// The order counts. The layer masks are needed by the ray tests, and the containers get their size
// before elements are created in them, so KeepUnscaled reads the right parent scale. Both lists
// must be in memory before footprints are compared with records, and that happens before elements
// are loaded.
void Map::Start() {
    if (LandLevelChanged) {
        landListener_ = LandLevelChanged->Add([this] { UpdateMapSize(); });
    }
    const engine::Layers& layers = scene().layers();
    FloorLayerMask = layers.GetMask({"floor"});
    ShoreLayerMask = layers.GetMask({"shore"});
    OceanLayerMask = layers.GetMask({"ocean"});
    UpdateMapSize();
    ReadAllocations();
    ReadAreas();
    ReleaseUnclaimedFootprints();
    LoadElements();
}

void Map::OnDestroy() {
    // The listener captures this, so it must be gone before the map is.
    if (LandLevelChanged && landListener_) {
        LandLevelChanged->Remove(landListener_);
    }
}

void Map::SaveMapKeys() {
    json keys = json::array();
    for (const std::string& key : MapKeys) {
        keys.push_back(key);
    }
    engine::SetIfChanged(Store(), KEY_MAP_KEYS, keys.dump());
    // The flag means that the list in memory is ahead of the store; writing it here, from
    // whichever caller, settles that.
    mapKeysToSave_ = false;
}

// Writes the whole grid as one object from cell text to kind number, the form ReadAllocations
// expects. The kind numbers are therefore part of the save format, and renumbering MapElementName
// would change the meaning of existing saves.
void Map::SaveAllocations() {
    json cells = json::object();
    for (const auto& [cell, kind] : map) {
        cells[cell.ToString()] = static_cast<int>(kind);
    }
    engine::SetIfChanged(Store(), KEY_MAP_ALLOCATIONS, cells.dump());
}

// Writes one object from anchor text to the list of covered cells. The anchor is stored apart from
// the list, so it is not inferred from the order of the cells.
void Map::SaveAreas() {
    json areas = json::object();
    for (const auto& [anchor, cells] : Areas) {
        json list = json::array();
        for (const Coord& c : cells) {
            list.push_back(c.ToString());
        }
        areas[anchor.ToString()] = std::move(list);
    }
    engine::SetIfChanged(Store(), KEY_MAP_AREAS, areas.dump());
}

// A stored object is taken as the grid even if some entries are bad; those are logged and left
// out. Only a missing or unparsable value leads to the starting grid, which holds just the water
// tank's cells.
void Map::ReadAllocations() {
    map.Clear();
    engine::PreferenceStore& store = Store();
    if (store.HasKey(KEY_MAP_ALLOCATIONS)) {
        json cells = engine::ParseJsonText<json>(store.GetString(KEY_MAP_ALLOCATIONS));
        if (cells.is_object()) {
            for (const auto& [text, kind] : cells.items()) {
                auto cell = Coord::Parse(text);
                // The range is checked on the 64-bit number before it is narrowed to int.
                // Otherwise 4294967297 could wrap to 1 and pass for a valid kind.
                if (cell && kind.is_number_integer() &&
                    Enums::IsDefined<MapElementName>(kind.get<int64_t>())) {
                    map.Set(*cell, static_cast<MapElementName>(kind.get<int>()));
                } else {
                    LogCaught("an unreadable cell \"" + text + "\" in " + KEY_MAP_ALLOCATIONS +
                              " was skipped");
                }
            }
            return;
        }
        LogCaught(std::string(KEY_MAP_ALLOCATIONS) + " does not parse; the cells are rebuilt");
    }
    for (const Coord& cell : WaterTankCells) {
        map.Set(cell, MapElementName::WaterTank);
    }
}

// A footprint is read whole or not at all: one bad cell discards the list for that anchor. A
// partial footprint would later move or free only some of the element's cells.
void Map::ReadAreas() {
    Areas.Clear();
    engine::PreferenceStore& store = Store();
    if (!store.HasKey(KEY_MAP_AREAS)) {
        return;
    }
    json areas = engine::ParseJsonText<json>(store.GetString(KEY_MAP_AREAS));
    if (!areas.is_object()) {
        LogCaught(std::string(KEY_MAP_AREAS) + " does not parse");
        return;
    }
    for (const auto& [text, list] : areas.items()) {
        auto anchor = Coord::Parse(text);
        std::vector<Coord> cells;
        bool readable = anchor.has_value() && list.is_array();
        // With a bad anchor or a value that is no list, the loop runs over an empty array and
        // control falls to the log line below.
        for (const auto& entry : readable ? list : json::array()) {
            auto cell = entry.is_string() ? Coord::Parse(entry.get<std::string>()) : std::nullopt;
            if (!cell) {
                readable = false;
                break;
            }
            cells.push_back(*cell);
        }
        if (readable) {
            Areas.Set(*anchor, std::move(cells));
        } else {
            LogCaught("an unreadable footprint \"" + text + "\" in " + KEY_MAP_AREAS +
                      " was skipped");
        }
    }
}

void Map::ReadMapKeys() {
    MapKeys.clear();
    engine::PreferenceStore& store = Store();
    if (store.HasKey(KEY_MAP_KEYS)) {
        json keys = engine::ParseJsonText<json>(store.GetString(KEY_MAP_KEYS));
        // One entry that is not a string rejects the whole list, and the keys are then collected
        // from the records instead.
        if (keys.is_array() &&
            std::all_of(keys.begin(), keys.end(), [](const json& k) { return k.is_string(); })) {
            for (const auto& k : keys) {
                MapKeys.push_back(k.get<std::string>());
            }
            return;
        }
    }
    // The list is lost (missing, or not a list of keys) but the records may not be: find them
    // again so no element disappears and the next save lists them all.
    const std::string kindPrefix = PREFIX_KIND;
    for (const std::string& key : store.Keys()) {
        // The rest of the name must parse as a cell. This is what keeps the "elemprop" entries
        // out, since their rest begins with "prop", so each element is found once, by its kind
        // entry.
        if (key.starts_with(kindPrefix) && Coord::Parse(key.substr(kindPrefix.size()))) {
            MapKeys.push_back(key.substr(kindPrefix.size()));
        }
    }
    // A new game has neither the list nor records, so it passes silently. In the other cases the
    // flag makes the next RegisterElement write the recovered list, even if that element is
    // already in it.
    if (store.HasKey(KEY_MAP_KEYS) || !MapKeys.empty()) {
        mapKeysToSave_ = true;
        LogCaught(std::string(KEY_MAP_KEYS) + " is missing or does not parse; " +
                  std::to_string(MapKeys.size()) + " element records were found again");
    }
}

void Map::ReleaseUnclaimedFootprints() {
    // A game killed between claiming a footprint and the element's first save leaves cells that
    // no element owns; give them back.
    engine::PreferenceStore& store = Store();
    // Anchors are gathered first because Areas must not lose entries while it is being walked.
    std::vector<Coord> orphans;
    for (const auto& [anchor, cells] : Areas) {
        const MapElementName* kind = map.Find(anchor);
        // The water tank's footprint is kept whether or not it has a record.
        if (kind && *kind == MapElementName::WaterTank) {
            continue;
        }
        if (!store.HasKey(PREFIX_KIND + ElementKey(anchor))) {
            orphans.push_back(anchor);
        }
    }
    if (orphans.empty()) {
        return;
    }
    // The batch keeps the two lists in step, so the store does not end up with cells freed in one
    // and still claimed in the other.
    engine::StoreBatch batch(store);
    for (const Coord& anchor : orphans) {
        engine::Log::Warning("the footprint at " + anchor.ToString() +
                             " has no element and was released");
        // The anchor came from Areas, so Find cannot return null here. The cells have to be freed
        // before the next step removes the list being walked.
        for (const Coord& cell : *Areas.Find(anchor)) {
            map.Remove(cell);
        }
        Areas.Remove(anchor);
    }
    SaveAllocations();
    SaveAreas();
}

// Checks a record in stages and returns nullopt at the first thing it cannot use, without deleting
// anything from the store. An Empty record is not a failure: it is returned with isEmpty set so
// that LoadElements can remove it.
std::optional<ElementRecord> Map::ReadRecord(const std::string& key, bool& isEmpty) {
    engine::PreferenceStore& store = Store();
    isEmpty = false;
    auto kindValue = store.Get(PREFIX_KIND + key);
    const int32_t* kind = kindValue ? std::get_if<int32_t>(&*kindValue) : nullptr;
    if (kind == nullptr || !Enums::IsDefined<MapElementName>(*kind)) {
        LogCaught("the element " + key + " has no readable kind and was skipped");
        return std::nullopt;
    }
    ElementRecord record;
    record.key = key;
    record.kind = static_cast<MapElementName>(*kind);
    json data = engine::ParseJsonText<json>(store.GetString(PREFIX_PROPERTIES + key));
    if (!data.is_object()) {
        LogCaught("the element " + key + " has unreadable properties and was skipped");
        return std::nullopt;
    }
    for (const auto& [name, value] : data.items()) {
        if (!value.is_string()) {
            LogCaught("the element " + key + " has an unreadable \"" + name + "\" and was skipped");
            return std::nullopt;
        }
        record.data[name] = value.get<std::string>();
    }
    // The key names the element's cell; a "position" that names another would have the element
    // overwrite its neighbour's record, so the key wins and the property follows it.
    const std::optional<Coord> keyCell = Coord::Parse(key);
    auto position = record.data.find("position");
    auto cell = position == record.data.end() ? std::nullopt : ParsePosition(position->second);
    if (!keyCell) {
        LogCaught("the element " + engine::ShortText(key) + " names no cell and was skipped");
        return std::nullopt;
    }
    // A missing or unparsable position is an empty optional, so it differs from the key's cell and
    // is repaired as well. For a key naming cell 3, 4 and a position naming 4, 4, the record is
    // placed at 3, 4. Only the copy in memory changes here; the store follows when the element
    // next saves.
    if (cell != keyCell) {
        LogCaught("the element " + key + " has the position " +
                  (position == record.data.end() ? std::string("(none)")
                                                 : engine::ShortText(position->second)) +
                  ", which is not its cell; it stays at " + key);
        // In the form its element writes: plants store a world position.
        const bool world = record.kind == MapElementName::Growable ||
                           (position != record.data.end() && position->second.starts_with('('));
        record.data["position"] = world ? Utils::Vector3ToString({static_cast<float>(keyCell->x), 0,
                                                                  static_cast<float>(keyCell->y)})
                                        : PositionProperty(*keyCell);
    }
    record.cell = *keyCell;
    // Returns before the type check, since a record about to be dropped needs no valid type.
    if (record.kind == MapElementName::Empty) {
        isEmpty = true;
        return record;
    }
    auto type = record.data.find("type");
    auto typeNumber = type == record.data.end() ? std::nullopt : Utils::ParseLong(type->second);
    if (!typeNumber || !TypeIsDefined(record.kind, *typeNumber)) {
        LogCaught("the element " + key + " has an unknown type and was skipped");
        return std::nullopt;
    }
    record.type = static_cast<int>(*typeNumber);
    return record;
}

// Each key ends in one of three ways: recreated, left in the store because it could not be read or
// has no recreator, or dropped as Empty. A failure affects that element alone and the loop goes
// on.
void Map::LoadElements() {
    ReadMapKeys();
    // An element's start-up may save while the records are read, so walk a copy of the list.
    const std::vector<std::string> keys = MapKeys;
    std::vector<Coord> dropped;
    for (const std::string& key : keys) {
        bool isEmpty = false;
        auto record = ReadRecord(key, isEmpty);
        if (!record) {
            // An unreadable record has no cell of its own, so the debris is placed from the key,
            // and none is shown if the key names no cell.
            if (const std::optional<Coord> cell = Coord::Parse(key); cell && ShowDebris) {
                ShowDebris(*cell);
            }
            continue;
        }
        if (isEmpty) {
            dropped.push_back(record->cell);
            continue;
        }
        const Recreator& recreate = recreators_[static_cast<size_t>(record->kind)];
        if (!recreate) {
            engine::Log::Warning("the element " + key + " (" + Enums::Name(record->kind) +
                                 ") is kept: nothing in this game recreates it yet");
            continue;
        }
        try {
            // A recreator may throw anything derived from std::exception; catching it per element
            // keeps one bad record from stopping the rest of the load.
            recreate(*record);
        } catch (const std::exception& e) {
            LogCaught("the element " + key + " could not be recreated: " + e.what());
            if (ShowDebris) {
                ShowDebris(record->cell);
            }
        }
    }
    for (const Coord& cell : dropped) {
        // Removal waits until all records are read, as it rewrites the key list, the grid and the
        // footprints.
        UnregisterElement(cell);
    }
}

// Builds the object, places it, then lets its Loadable read the record, so OnLoad starts from an
// object already at its cell and may adjust it. On a RecordError the half-made object is
// destroyed, debris is shown and null is returned, while the record stays in the store.
engine::SceneObject* Map::RecreateBuilding(const ElementRecord& record,
                                           const BuildingTemplate& building) {
    // A workshop goes under the land even if its template says it stands on the ocean.
    engine::SceneObject* parent =
        building.onOcean && record.kind != MapElementName::Workshop ? Ocean : LandContainer();
    engine::SceneObject& object = scene().Instantiate(building.prefab, parent);
    KeepUnscaled(object);
    object.transform().SetPosition(
        {static_cast<float>(record.cell.x), 0, static_cast<float>(record.cell.y)});
    if (auto* loadable = object.GetComponentInChildren<Loadable>(true)) {
        try {
            loadable->OnLoad(record.data);
        } catch (const RecordError& e) {
            LogCaught("the element " + record.key + " was skipped: " + e.what());
            scene().Destroy(object);
            if (ShowDebris) {
                ShowDebris(record.cell);
            }
            return nullptr;
        }
    }
    return &object;
}

// Serves both the first save and later ones, so the event fires on each call, and before the grid
// or the store is updated. A listener that reads either sees the earlier state.
void Map::RegisterElement(MapElementName elementType, Coord position, Properties properties,
                          int type) {
    OnElementRegistered.Invoke(static_cast<int>(elementType), type);
    const std::string key = ElementKey(position);
    // An element saved again is listed already: the list is written only when it grows.
    if (std::find(MapKeys.begin(), MapKeys.end(), key) == MapKeys.end()) {
        MapKeys.push_back(key);
        mapKeysToSave_ = true;
    }
    // Only the anchor cell is marked, and the saved grid is not written here; PutMapElementSize
    // claims and stores the whole footprint.
    map.Set(position, elementType);
    properties["type"] = std::to_string(type);
    // The type is taken from the argument whatever the properties say, but a position already
    // present is kept, so an element that writes a world position retains that form.
    if (properties.find("position") == properties.end()) {
        properties["position"] = PositionProperty(position);
    }
    json data = json::object();
    for (const auto& [name, value] : properties) {
        data[name] = value;
    }
    engine::PreferenceStore& store = Store();
    engine::StoreBatch batch(store);
    // An element saved as it was loaded writes nothing, nor do the lists a save leaves as they
    // were.
    engine::SetIfChanged(store, PREFIX_KIND + key, static_cast<int32_t>(elementType));
    engine::SetIfChanged(store, PREFIX_PROPERTIES + key, data.dump());
    if (mapKeysToSave_) {
        SaveMapKeys();
    }
}

// The position must be the element's anchor. Any other cell of the footprint matches no key and no
// entry in Areas, so the element would keep its record while losing that one cell in the grid.
void Map::UnregisterElement(Coord position) {
    const std::string key = ElementKey(position);
    std::erase(MapKeys, key);
    map.Remove(position);
    engine::PreferenceStore& store = Store();
    engine::StoreBatch batch(store);
    store.DeleteKey(PREFIX_KIND + key);
    store.DeleteKey(PREFIX_PROPERTIES + key);
    SaveMapKeys();
    // The footprint's cells are freed while the list still exists; removing the entry from Areas
    // first would leave the pointer dangling.
    if (const auto* cells = Areas.Find(position)) {
        for (const Coord& cell : *cells) {
            map.Remove(cell);
        }
        Areas.Remove(position);
    }
    SaveAllocations();
    SaveAreas();
}

// Both corners are included: from 2, 5 to 3, 6 the four cells are 2, 5 and 2, 6 and 3, 5 and 3, 6.
// The first corner needs the smaller x and y, or the footprint is empty. Cells are claimed without
// asking whether they are taken, so that check belongs before the call.
void Map::PutMapElementSize(MapElementName element, Coord topLeft, Coord bottomRight,
                            Coord position) {
    std::vector<Coord> cells;
    for (int x = topLeft.x; x <= bottomRight.x; ++x) {
        for (int y = topLeft.y; y <= bottomRight.y; ++y) {
            map.Set({x, y}, element);
            cells.push_back({x, y});
        }
    }
    Areas.Set(position, std::move(cells));
    engine::StoreBatch batch(Store());
    SaveAllocations();
    SaveAreas();
}

// A cell counts as free both when it is not in the grid and when it is listed as Empty.
bool Map::IsCellOccupied(Coord cell) const {
    const MapElementName* kind = map.Find(cell);
    return kind && *kind != MapElementName::Empty;
}

// Cells are centred on whole numbers, so the corners lie half a unit away: for cell 3, 4 the first
// is at x 2.5 and z 3.5. Each ray starts at height 0.5 and reaches down to -0.5, so it finds shore
// only near ground level.
bool Map::CornerTouchesShore(Coord cell) const {
    static constexpr float offsets[4][2] = {
        {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (const auto& offset : offsets) {
        engine::Ray down{
            {static_cast<float>(cell.x) + offset[0], 0.5f, static_cast<float>(cell.y) + offset[1]},
            engine::Vector3::Down()};
        if (engine::Physics::Raycast(scene(), down, 1.0f, ShoreLayerMask)) {
            return true;
        }
    }
    return false;
}

bool Map::IsLandAvailable(Coord cell) const {
    return !IsCellOccupied(cell) && !CornerTouchesShore(cell);
}

// center is written only when the ray meets the floor; on a miss the caller's value is untouched.
bool Map::IsShore(const engine::Ray& ray, Coord& center) const {
    auto hit = engine::Physics::Raycast(scene(), ray, 100.0f, FloorLayerMask);
    if (!hit) {
        return false;
    }
    center = Utils::Vector3ToCoord(hit->point);
    return CornerTouchesShore(center);
}

bool Map::IsOcean(const engine::Ray& ray, Coord& center) const {
    // The floor is tested first, so a ray that meets land is not ocean even if water lies further
    // along it. Unlike in IsShore, center is set on every path.
    if (auto floor = engine::Physics::Raycast(scene(), ray, 100.0f, FloorLayerMask)) {
        center = Utils::Vector3ToCoord(floor->point);
        return false;
    }
    auto ocean = engine::Physics::Raycast(scene(), ray, 100.0f, OceanLayerMask);
    center = ocean ? Utils::Vector3ToCoord(ocean->point) : Coord{0, 0};
    return !CornerTouchesShore(center);
}

// Shifts the whole footprint by the distance between the anchors and deletes the old record, but
// writes no new one. The caller must save the element afterwards, as MoveElement does, or it would
// be missing from the next load.
bool Map::RelocateMapElement(Coord oldPosition, Coord newPosition) {
    if (newPosition == oldPosition) {
        return true;
    }
    const std::vector<Coord>* covered = Areas.Find(oldPosition);
    if (covered == nullptr || Areas.Contains(newPosition)) {
        LogCaught("cannot move the element at " + oldPosition.ToString() + " to " +
                  newPosition.ToString() + ": " +
                  (covered ? "that cell anchors another element" : "no element stands there"));
        return false;
    }
    const int dx = newPosition.x - oldPosition.x;
    const int dy = newPosition.y - oldPosition.y;
    std::vector<Coord> shifted;
    for (const Coord& c : *covered) {
        shifted.push_back({c.x + dx, c.y + dy});
    }
    // Check before changing anything, so a move that cannot happen leaves the map as it was.
    for (const Coord& c : shifted) {
        // A short move can overlap the element itself: cells 2, 2 and 3, 2 moved one to the right
        // become 3, 2 and 4, 2. Cell 3, 2 is occupied, but by the element that is moving, so it
        // does not block.
        bool ownCell = std::find(covered->begin(), covered->end(), c) != covered->end();
        if (!ownCell && IsCellOccupied(c)) {
            LogCaught("cannot move the element at " + oldPosition.ToString() + ": the cell " +
                      c.ToString() + " is taken");
            return false;
        }
    }
    // A copy is needed because covered points into Areas, and that entry is removed below.
    std::vector<Coord> cells = *covered;
    MapElementName kind = cells.empty() ? MapElementName::Empty
                                        : *map.Find(cells.front()) /* claimed cells are mapped */;
    engine::PreferenceStore& store = Store();
    engine::StoreBatch batch(store);
    Areas.Remove(oldPosition);
    Areas.Set(newPosition, shifted);
    const std::string oldKey = ElementKey(oldPosition);
    std::erase(MapKeys, oldKey);
    store.DeleteKey(PREFIX_KIND + oldKey);
    store.DeleteKey(PREFIX_PROPERTIES + oldKey);
    SaveMapKeys();
    // All old cells are freed before the new ones are set. In the other order, a cell in both
    // footprints would be claimed and then erased.
    for (const Coord& c : cells) {
        map.Remove(c);
    }
    for (const Coord& c : shifted) {
        map.Set(c, kind);
    }
    SaveAllocations();
    SaveAreas();
    return true;
}

// The outer batch stays open until Save has run, so deleting the old record and writing the new
// one belong together. The position is updated before Save so that the element is saved under its
// new cell; on failure it keeps its old value.
bool Map::MoveElement(Coord& position, Coord target, Loadable& element) {
    engine::StoreBatch batch(Store());
    if (!RelocateMapElement(position, target)) {
        return false;
    }
    position = target;
    element.Save();
    return true;
}

// The scale grows evenly with the level from 1 at level 0; if the factor were 0.25, level 2 would
// give 1.5. Scaling comes first because KeepUnscaled and Relocate depend on where the containers
// now put their children.
void Map::UpdateMapSize() {
    const float scale =
        1.0f + Constants::MAP_WIDTH_SCALE_FACTOR * static_cast<float>(CurrentLandLevel());
    for (engine::SceneObject* o : MapTransforms) {
        if (o) {
            o->transform().SetLocalScale({scale, scale, scale});
        }
    }
    std::vector<Relocatable*> failed;
    for (engine::SceneObject* container : Expandables) {
        if (container == nullptr) {
            continue;
        }
        for (engine::SceneObject* child : container->children()) {
            auto* element = child->GetComponentInChildren<Relocatable>(true);
            // Children without a Relocatable are left alone, so they grow along with their
            // container.
            if (element == nullptr || child->destroyed()) {
                continue;
            }
            KeepUnscaled(*child);  // elements keep their size while their container grows
            if (!element->Relocate()) {
                failed.push_back(element);
            }
        }
    }
    // An element may wait for a neighbour to move out of its way first.
    while (!failed.empty()) {
        size_t before = failed.size();
        std::erase_if(failed, [](Relocatable* e) { return e->Relocate(); });
        if (failed.size() == before) {
            engine::Log::Error("error caught: " + std::to_string(failed.size()) +
                               " element(s) could not follow the land outward");
            break;
        }
    }
}
