#include "machines/AnimalRescue.h"

#include "core/Map.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"

void AnimalRescue::Awake() {
    MapElementType = Enums::MapElementName::Machine;
}

void AnimalRescue::Start() {
    EnsureInitialized();
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->catalogues().machines[Name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
}

void AnimalRescue::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position, {}, static_cast<int>(Name));
    }
}
