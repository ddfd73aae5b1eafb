/*
 * Save files the record under the type that Awake sets, so Awake must run first; each start marks
 * the kind built again.
 */
#include "machines/AnimalRescue.h"

#include "building/BuiltElements.h"
#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"

void AnimalRescue::Awake() {
    MapElementType = Enums::MapElementName::Machine;
}

void AnimalRescue::Start() {
    EnsureInitialized();
    BuiltElements::MarkBuilt(Name);
}

void AnimalRescue::Save() {
    PlacedRecord(Position).Register(MapElementType, static_cast<int>(Name));
}
