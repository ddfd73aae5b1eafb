/*
 * Takes the slot machine off sale once one stands on the map, and opens its game on a tap.
 */
#include "minigames/Slots.h"

#include "core/Map.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Tap.h"

void Slots::Awake() {
    MapElementType = Enums::MapElementName::Machine;
}

void Slots::Start() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        // Set before UpdatePrice, so the HUD is refreshed after the change.
        settings->catalogues().machines[Name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
    EnsureInitialized();
}

void Slots::OnPointerUp(engine::Tap& tap) {
    HUDManager* hud = HUDManager::Instance;
    // The HUD is checked first, so a tap that could open nothing is not taken.
    if (hud == nullptr || !tap.Take()) {
        return;
    }
    hud->ShowSlotsGame();
}

void Slots::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position, {}, static_cast<int>(Name));
    }
}
