/*
 * Holds the machines' catalogue as a compile-time table and hands it to the shared
 * BuildableCatalogue base. A compile-time check ties each row's position to its enum value, so a
 * row's index and the machine it describes cannot drift apart.
 */
#include "building/MachineProperties.h"

#include <algorithm>
#include <ranges>

using Enums::MachineName;

namespace {

using namespace CatalogueTerms;

// A row gives name, currency, price, unlock level, width, depth, ground, description and title:
// AnimalRescue costs 300 coins, unlocks at level 12 and covers two cells by one on land. Rows
// follow the enum, not the level, so SolarOven (10) comes after AnimalRescue (12). Descriptions
// are plain text: the fridge's "Stores 10 food" has to be kept equal to
// FoodHolderProperties::FRIDGE_CAPACITY by hand.
constexpr MachineProperties::Table kMachines = {{
    {MachineName::Distiller, Coins, 100, 2, 1, 1, Land,
     "Generates 1 water every hour and 1 salt every 5 hours.", "Water Distiller"},
    {MachineName::CleaningStation, Coins, 100, 4, 1, 1, Land,
     "Produces clean glass from recycled glass and clean plastic from recycled plastic.",
     "Cleaning Station"},
    {MachineName::Slots, Coins, 100, 6, 1, 1, Land, "Slots machine made from recycled material.",
     "Slots Machine"},
    {MachineName::OceanBedCleaner, Coins, 200, 7, 1, 1, Ocean,
     "Cleans ocean bed. Yields 1 trash every 30 minutes.", "Ocean Bed Cleaner"},
    {MachineName::OilExtractor, Coins, 500, 7, 1, 1, Land, "Extracts oil of various foods.",
     "Oil Extractor"},
    {MachineName::OceanCleaner, Diamonds, 70, 9, 2, 1, Ocean,
     "Cleans ocean. Yields 1 trash every 10 minutes.", "Ocean Cleaner"},
    {MachineName::AnimalRescue, Coins, 300, 12, 2, 1, Land, "Cleans oily animals.",
     "Animal Rescue And Cleaning Station"},
    {MachineName::SolarOven, Coins, 100, 10, 1, 1, Land, "Cooks food.", "Solar Oven"},
    {MachineName::NoElectricityFridge, Coins, 100, 13, 1, 1, Land,
     "Requires 1 water every day. Stores 10 food.", "No Electricity Fridge"},
    {MachineName::Windmill, Coins, 500, 14, 1, 1, Land, "Crush Wheat and Oat to make flour.",
     "Windmill"},
    {MachineName::DistillerL2, Diamonds, 30, 16, 1, 1, Land,
     "Produces water every 10 minutes. Stores 20 water.", "Distiller L2"},
    {MachineName::OceanPlasticCleaner, Coins, 150, 16, 1, 1, Ocean,
     "Cleans plastic from the ocean. Yields trash every hour.", "Ocean Plastic Cleaner"},
    {MachineName::SolarCooker, Coins, 1200, 18, 1, 1, Land, "Cook various dishes.", "Solar Cooker"},
    {MachineName::TidalEnegry, Coins, 300, 19, 1, 1, Ocean,
     "Reduce production time by 10% on all workshops.", "Tidal Energy"},
}};
// Swapping two rows stops the build here instead of giving two machines each other's price and
// text.
static_assert(std::ranges::all_of(std::views::iota(0, MachineProperties::Length),
                                  [](int i) {
                                      // Row 0 must carry the name whose value is 0, row 1 the name
                                      // whose value is 1, and so on.
                                      return static_cast<int>(
                                                 kMachines[static_cast<size_t>(i)].name) == i;
                                  }),
              "row i of the machine table must describe MachineName i");

}  // namespace

MachineProperties::MachineProperties() : BuildableCatalogue(kMachines) {}
