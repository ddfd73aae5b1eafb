#pragma once

#include "core/Enums.h"

/// Which buildings of the build menus the game can place yet. A building joins when its own
/// behaviour (its start-up, its record and its taps) is in the game; until then its menu item
/// cannot be selected, because placing it would claim cells that nothing saves or restores.
namespace BuildableAvailability {

bool IsAvailable(Enums::ToolName name);
bool IsAvailable(Enums::MachineName name);
bool IsAvailable(Enums::WorkshopName name);

}  // namespace BuildableAvailability
