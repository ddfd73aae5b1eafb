/*
 * Forwards each GetIcon overload to the catalogue class of its enum, so the argument's type alone
 * picks the catalogue and callers need not include the catalogue headers.
 */
#include "building/Icons.h"

#include "building/MachineProperties.h"
#include "building/ToolProperties.h"
#include "building/WorkshopProperties.h"
#include "plants/GrowableProperties.h"

namespace Utils {

const engine::Sprite* GetIcon(Enums::GrowableName name) {
    return GrowableProperties::GetIcon(name);
}

const engine::Sprite* GetIcon(Enums::ToolName name) {
    return ToolProperties::GetIcon(name);
}

const engine::Sprite* GetIcon(Enums::MachineName name) {
    return MachineProperties::GetIcon(name);
}

const engine::Sprite* GetIcon(Enums::WorkshopName name) {
    return WorkshopProperties::GetIcon(name);
}

}  // namespace Utils
