#include "building/BuildableAvailability.h"

#include <algorithm>
#include <vector>

namespace {

// Each building adds its value here together with its behaviour.
const std::vector<Enums::ToolName> kTools = {};
const std::vector<Enums::MachineName> kMachines = {};
const std::vector<Enums::WorkshopName> kWorkshops = {};

template <class Name>
bool Contains(const std::vector<Name>& names, Name name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

namespace BuildableAvailability {

bool IsAvailable(Enums::ToolName name) {
    return Contains(kTools, name);
}

bool IsAvailable(Enums::MachineName name) {
    return Contains(kMachines, name);
}

bool IsAvailable(Enums::WorkshopName name) {
    return Contains(kWorkshops, name);
}

}  // namespace BuildableAvailability
