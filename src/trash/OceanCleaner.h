#pragma once

#include "trash/OceanTrashCleaner.h"

/// Cleans the ocean: 1 trash every 10 minutes, up to ten.
class OceanCleaner : public OceanTrashCleaner {
  public:
    static constexpr float TRASH_GENERATION_TIME = 600;
    OceanCleaner() : OceanTrashCleaner(Enums::MachineName::OceanCleaner, TRASH_GENERATION_TIME) {}
};
