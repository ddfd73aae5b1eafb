#pragma once

#include "building/BuildableCatalogue.h"

/// The 10 tools: price, unlock level, footprint, ground and menu description.
class ToolProperties : public BuildableCatalogue<Enums::ToolName, &SharedReferences::PrefabTools> {
  public:
    ToolProperties();
};
