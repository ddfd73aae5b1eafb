/*
 * Holds the tools' catalogue as a compile-time table and passes it to the shared
 * BuildableCatalogue base. The rows have to stand in the order of the enum, which is checked
 * during compilation.
 */
#include "building/ToolProperties.h"

#include <algorithm>
#include <ranges>

using Enums::ToolName;

namespace {

using namespace CatalogueTerms;

// The two numbers after the price and the level are the footprint, one cell by one for each tool
// here. The Plough's price of 0 makes its unlock level, 8, the only bar this table sets. Long
// descriptions are split into adjacent literals that the compiler joins, so the space at the end
// of a piece must stay.
constexpr ToolProperties::Table kTools = {{
    {ToolName::RecycleBin, Coins, 50, 1, 1, 1, Land,
     "Collect and store trash. Can hold 10 trash at a time.", "Recycle Bin"},
    {ToolName::CompostingBin, Coins, 150, 4, 1, 1, Land, "Put dead plants in this bin.",
     "Composting Bin"},
    {ToolName::VerticalGarden, Coins, 200, 5, 1, 1, Land,
     "Sow two plants at one place. Both plants share water.", "Vertical Garden"},
    {ToolName::Plough, Coins, 0, 8, 1, 1, Land, "Plough the ground using this tool.", "Plough"},
    {ToolName::FishingRod, Coins, 400, 9, 1, 1, Ocean, "Catch fishes using this tool.",
     "Fishing Rod"},
    {ToolName::HydroGarden, Coins, 500, 13, 1, 1, Land,
     "Grow 2 plants in one place. Plants planted in hydrogarden need water only every 5th "
     "harvest.",
     "Hydrogarden"},
    {ToolName::Beehive, Coins, 400, 13, 1, 1, Land, "Get honey by giving bees a home.", "Beehive"},
    {ToolName::MushroomFarm, Coins, 300, 16, 1, 1, Land,
     "Use this tool to grow your own mushrooms.", "Mushroom Farm"},
    {ToolName::ShrimpCage, Coins, 400, 19, 1, 1, Ocean, "Catch delicious shrimps!", "Shrimp Cage"},
    {ToolName::AquaGarden, Coins, 400, 20, 1, 1, Land,
     "Thanks to the fish in the tank, crops planted in Aqua Garden don't need any compost. Water "
     "is only needed every 5th harvest.",
     "Aqua Garden"},
}};
// A row inserted out of enum order fails here, because its own name and those of the rows it
// pushes down no longer equal their indices.
static_assert(std::ranges::all_of(std::views::iota(0, ToolProperties::Length),
                                  [](int i) {
                                      return static_cast<int>(
                                                 kTools[static_cast<size_t>(i)].name) == i;
                                  }),
              "row i of the tool table must describe ToolName i");

}  // namespace

ToolProperties::ToolProperties() : BuildableCatalogue(kTools) {}
