#pragma once

class Map;

/// The map's recreators of the saved tools, machines and workshops: one per kind. Each finds
/// the building's template in SharedReferences (PrefabTools, PrefabMachines, PrefabWorkshops)
/// and its ground in the session's catalogue, then lets Map::RecreateBuilding instantiate it
/// under the ocean or the land container and hand it its record. A building whose template the
/// content does not provide is logged and its record kept, so a later version can restore it.
///
/// A new building joins by adding its template to SharedReferences; nothing here changes.
namespace ElementRecreators {

void Install(Map& map);

}  // namespace ElementRecreators
