#include "production/MachineProducer.h"

#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"

void MachineProducer::Awake() {
    MapElementType = Enums::MapElementName::Machine;
    NameInt = static_cast<int>(Name);
}

void MachineProducer::MarkBuilt() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->catalogues().machines[Name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
}
