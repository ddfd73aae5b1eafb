#pragma once

#include "core/Enums.h"

/// One-of-a-kind buildings: once one stands on the island, its build-menu item is no longer
/// for sale, and the menu shows so at once.
namespace BuiltElements {

void MarkBuilt(Enums::ToolName name);
void MarkBuilt(Enums::MachineName name);
void MarkBuilt(Enums::WorkshopName name);

}  // namespace BuiltElements
