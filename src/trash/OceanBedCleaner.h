#pragma once

#include "trash/OceanTrashCleaner.h"

/// Cleans the ocean: 1 trash every 30 minutes, up to ten.
class OceanBedCleaner : public OceanTrashCleaner {
  public:
    static constexpr float TRASH_GENERATION_TIME = 1800;
    OceanBedCleaner()
        : OceanTrashCleaner(Enums::MachineName::OceanBedCleaner, TRASH_GENERATION_TIME) {}
};
