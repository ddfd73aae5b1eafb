/*
 * Ties a building's anchor cell to its place in the scene. A recreated element takes the anchor
 * from its record, a new one from the cell under its building, and a move goes through the map,
 * which is handed Position itself to update.
 */
#include "core/MapElement.h"

#include <algorithm>

#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "core/Utils.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

void MapElement::OnLoad(const Properties& data) {
    Loaded = true;
    Position = PlacedRecord(data).position();
}

void MapElement::Initialize() {
    Position = CurrentCell();
    Save();
}

void MapElement::EnsureInitialized() {
    if (Loaded || initialized_) {
        return;
    }
    // Set before Initialize runs, so a call that arrives from within it returns at once.
    initialized_ = true;
    Initialize();
}

bool MapElement::Relocate() {
    Map* map = Map::Instance;
    return map != nullptr && map->MoveElement(Position, CurrentCell(), *this);
}

engine::SceneObject& MapElement::BuildingObject() const {
    const Map* map = Map::Instance;
    auto isContainer = [map](const engine::SceneObject* o) {
        return map != nullptr &&
               (o == map->Ocean || std::find(map->Expandables.begin(), map->Expandables.end(), o) !=
                                       map->Expandables.end());
    };
    engine::SceneObject* object = &sceneObject();
    // Without a map no parent counts as a container, so the climb ends at the topmost ancestor.
    while (object->parent() != nullptr && !isContainer(object->parent())) {
        object = object->parent();
    }
    return *object;
}

Coord MapElement::CurrentCell() const {
    return Utils::Vector3ToCoord(BuildingObject().transform().position());
}
