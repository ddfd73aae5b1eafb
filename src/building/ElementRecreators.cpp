/*
 * Rebuilds saved tools, machines and workshops when the map asks for them. Install registers one
 * callback per kind; it takes that kind's catalogue from SettingsManager and passes it with the
 * record to Recreate, which picks the template and the ground and leaves the building itself to
 * the map.
 */
#include "building/ElementRecreators.h"

#include <string>

#include "core/Map.h"
#include "economy/SettingsManager.h"
#include "platform/Log.h"

namespace {

using Enums::MapElementName;

// Name must be the enum that belongs to the catalogue, because record.type is a bare number that
// means something else in each kind.
template <class Name, class Catalogue>
void Recreate(Map& map, const ElementRecord& record, const Catalogue& catalogue) {
    const auto name = static_cast<Name>(record.type);
    const engine::Template& prefab = Catalogue::Prefab(name);
    if (!prefab) {
        engine::Log::Warning("the element " + record.key + " (" + Enums::Name(name) +
                             ") is kept: this game has no template for it yet");
        return;
    }
    const bool onOcean = catalogue[name].builtOn == MapElementName::Ocean;
    map.RecreateBuilding(record, {prefab, onOcean});
}

}  // namespace

namespace ElementRecreators {

// Each callback keeps a reference to the map, so the map must outlive them.
void Install(Map& map) {
    // The recreators run inside the map's start-up, after SettingsManager filled the catalogues.
    map.SetRecreator(MapElementName::Tool, [&map](const ElementRecord& record) {
        if (const SettingsManager* settings = SettingsManager::Instance) {
            Recreate<Enums::ToolName>(map, record, settings->catalogues().tools);
        }
    });
    map.SetRecreator(MapElementName::Machine, [&map](const ElementRecord& record) {
        if (const SettingsManager* settings = SettingsManager::Instance) {
            Recreate<Enums::MachineName>(map, record, settings->catalogues().machines);
        }
    });
    map.SetRecreator(MapElementName::Workshop, [&map](const ElementRecord& record) {
        if (const SettingsManager* settings = SettingsManager::Instance) {
            Recreate<Enums::WorkshopName>(map, record, settings->catalogues().workshops);
        }
    });
}

}  // namespace ElementRecreators
