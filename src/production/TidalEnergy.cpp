/*
 * Marks the machine as built when it starts and multiplies the speed factor of the workshops it
 * finds; its record keeps no factor, so each start applies it anew.
 */
#include "production/TidalEnergy.h"

#include "building/BuiltElements.h"
#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "economy/SettingsManager.h"
#include "platform/Scene.h"
#include "production/Workshop.h"

void TidalEnergy::Awake() {
    MapElementType = Enums::MapElementName::Machine;
}

void TidalEnergy::Start() {
    EnsureInitialized();
    BuiltElements::MarkBuilt(Name);
    // The factors multiply: with a wind turbine a run takes 0.7 × 0.9 = 0.63 of its time.
    for (Workshop* workshop : scene().FindObjectsOfType<Workshop>(true)) {
        workshop->Fasten(SpeedUp);
    }
}

void TidalEnergy::Save() {
    PlacedRecord(Position).Register(MapElementType, static_cast<int>(Name));
}
