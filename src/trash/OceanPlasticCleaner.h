#pragma once

#include "trash/OceanTrashCleaner.h"

/// Cleans the ocean: trash every hour, up to ten.
class OceanPlasticCleaner : public OceanTrashCleaner {
  public:
    static constexpr float TRASH_GENERATION_TIME = 3600;
    OceanPlasticCleaner()
        : OceanTrashCleaner(Enums::MachineName::OceanPlasticCleaner, TRASH_GENERATION_TIME) {}
};
