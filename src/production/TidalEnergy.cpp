#include "production/TidalEnergy.h"

#include "core/Map.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "production/Workshop.h"

void TidalEnergy::Awake() {
    MapElementType = Enums::MapElementName::Machine;
}

void TidalEnergy::Start() {
    EnsureInitialized();
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->catalogues().machines[Name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
    for (Workshop* workshop : scene().FindObjectsOfType<Workshop>(true)) {
        workshop->Fasten(SpeedUp);
    }
}

void TidalEnergy::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position, {}, static_cast<int>(Name));
    }
}
