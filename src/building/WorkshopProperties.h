#pragma once

#include "building/BuildableCatalogue.h"

/// The 2 workshops: price, unlock level, footprint (width × depth) and menu description.
class WorkshopProperties
    : public BuildableCatalogue<Enums::WorkshopName, &SharedReferences::PrefabWorkshops> {
  public:
    WorkshopProperties();
};
