#include "minigames/Slots.h"

#include "building/BaseClickHandler.h"
#include "core/Map.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"

void Slots::Awake() {
    MapElementType = Enums::MapElementName::Machine;
}

void Slots::Start() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->catalogues().machines[Name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
    EnsureInitialized();
}

void Slots::OnPointerUp() {
    BaseClickHandler* clicks = BaseClickHandler::Instance;
    HUDManager* hud = HUDManager::Instance;
    if (clicks == nullptr || hud == nullptr || !clicks->Down()) {
        return;
    }
    clicks->SetDown(false);
    hud->ShowSlotsGame();
}

void Slots::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position, {}, static_cast<int>(Name));
    }
}
