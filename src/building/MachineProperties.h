#pragma once

#include "building/BuildableCatalogue.h"

/// The 14 machines: price, unlock level, footprint, ground and menu description.
class MachineProperties
    : public BuildableCatalogue<Enums::MachineName, &SharedReferences::PrefabMachines> {
  public:
    MachineProperties();
};
