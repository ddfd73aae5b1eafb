/*
 * Answers whether a building may be placed by looking its name up in one of three fixed lists, one
 * each for tools, machines and workshops. The argument's enum type picks the overload, each
 * overload passes its own list to the shared search, and a name missing from the list gives false.
 * The lists are built during program start-up, so static initializers in other files must not rely
 * on them.
 */
#include "building/BuildableAvailability.h"

#include <algorithm>
#include <vector>

namespace {

// Each building adds its value here together with its behaviour.
const std::vector<Enums::ToolName> kTools = {
    Enums::ToolName::RecycleBin,     Enums::ToolName::CompostingBin, Enums::ToolName::Plough,
    Enums::ToolName::VerticalGarden, Enums::ToolName::HydroGarden,   Enums::ToolName::AquaGarden,
    Enums::ToolName::FishingRod,     Enums::ToolName::Beehive,       Enums::ToolName::MushroomFarm,
    Enums::ToolName::ShrimpCage};
// Order carries no meaning here, since the lists are only searched; a repeated name would change
// nothing either.
const std::vector<Enums::MachineName> kMachines = {Enums::MachineName::Distiller,
                                                   Enums::MachineName::DistillerL2,
                                                   Enums::MachineName::CleaningStation,
                                                   Enums::MachineName::OilExtractor,
                                                   Enums::MachineName::SolarOven,
                                                   Enums::MachineName::SolarCooker,
                                                   Enums::MachineName::Windmill,
                                                   Enums::MachineName::TidalEnegry,
                                                   Enums::MachineName::OceanBedCleaner,
                                                   Enums::MachineName::OceanCleaner,
                                                   Enums::MachineName::OceanPlasticCleaner,
                                                   Enums::MachineName::NoElectricityFridge,
                                                   Enums::MachineName::AnimalRescue,
                                                   Enums::MachineName::Slots};
const std::vector<Enums::WorkshopName> kWorkshops = {Enums::WorkshopName::Bottling,
                                                     Enums::WorkshopName::Clothing};

// Both parameters deduce the same Name, so pairing a list with a name from another enum fails to
// compile instead of comparing unrelated numbers.
template <class Name>
bool Contains(const std::vector<Name>& names, Name name) {
    // The scan is linear, and reaching the end means the name is not listed.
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
