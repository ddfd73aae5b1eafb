/*
 * Holds the plant data as one compile-time table and answers lookups into it by enum value. The
 * GrowableName is itself the row index, so finding a plant takes no search, and a static_assert
 * ties the row order to the enum. The number of harvests depends on the plant's type instead and
 * sits in a second small array. Templates and icons are not stored here: they are fetched on each
 * call from the shared references and from Icons.
 */
#include "plants/GrowableProperties.h"

#include <algorithm>
#include <ranges>

#include "building/Icons.h"
#include "core/SharedReferences.h"

using Enums::Currency;
using Enums::GrowableName;
using Enums::GrowableType;
using Enums::Product;

namespace {

constexpr Currency Coins = Currency::Money;
constexpr Currency Diamonds = Currency::Diamond;
// Marks a row whose harvest gives experience and carbon but no product.
constexpr std::optional<Product> None = std::nullopt;

// Shared by the Aloe Vera and Spider Plant rows. The views in the table point at string literals,
// which live as long as the program, so a row's texts can be kept without copying.
constexpr std::string_view ONE_MINUTE_PLANT =
    "Takes 1 minute to grow. Can be harvested twice. Captures 1 CO2 on each harvest.";

// Descriptions are the seeds menu's texts; where their numbers disagree with the columns, the
// columns are what the game does.
constexpr std::array<GrowableProperties::Entry, GrowableProperties::Length> kTable = {{
    {GrowableName::AloeVera, GrowableType::Plant, Coins, 10, 60, 1, 1, None, 0, ONE_MINUTE_PLANT,
     "Aloe Vera"},
    {GrowableName::SpiderPlant, GrowableType::Plant, Coins, 10, 60, 1, 1, None, 2, ONE_MINUTE_PLANT,
     "Spider Plant"},
    {GrowableName::AppleTree, GrowableType::Tree, Coins, 20, 1800, 1, 2, Product::Apple, 3,
     "Takes 30 minute to grow. Can be harvested 5 times. Captures 1 CO2 and produces 1 apple on "
     "each harvest.",
     "Apple Tree"},
    {GrowableName::WeepingFig, GrowableType::Tree, Diamonds, 10, 600, 2, 10, None, 4,
     "Takes 10 minutes to grow. Can be harvested 5 times. Captures 10 CO2 on each harvest.",
     "Weeping Fig"},
    {GrowableName::TeaTree, GrowableType::Tree, Coins, 80, 9000, 1, 3, Product::Tea, 5,
     "Takes 150 minutes to grow. Can be harvested 5 times. Captures 3 CO2 and produces 1 tea "
     "leaf on each harvest.",
     "Tea Tree"},
    {GrowableName::GerberaDaisy, GrowableType::Plant, Coins, 20, 120, 1, 2, None, 6,
     "Takes 2 minutes to grow. Can be harvested twice. Captures 1 CO2.", "Gerbera Daisy"},
    {GrowableName::RedEyedDracaenaBush, GrowableType::Bush, Diamonds, 15, 1200, 2, 20, None, 7,
     "Takes 20 minutes to grow. Can be harvested 5 times. Captures 20 CO2.",
     "Red Eyed Dracaena Bush"},
    {GrowableName::Cucumber, GrowableType::Crop, Coins, 20, 900, 1, 1, Product::Cucumber, 8,
     "Takes 15 minutes to grow. Can be harvested twice. Captures 1 CO2. Produces cucumber.",
     "Cucumber"},
    {GrowableName::SilverQueenSnake, GrowableType::Plant, Coins, 40, 300, 1, 3, None, 9,
     "Takes 5 minutes to grow. Can be harvested twice. Captures 3 CO2.",
     "Silver Queen Snake Plant"},
    {GrowableName::Tomato, GrowableType::Crop, Coins, 10, 60, 1, 1, Product::Tomato, 10,
     "Takes 1 minute to grow. Can be harvested twice. Captures 1 CO2.", "Tomato"},
    {GrowableName::WhitePeaceLily, GrowableType::Plant, Coins, 200, 1800, 1, 6, None, 11,
     "Takes 30 minutes to grow. Can be harvested twice. Captures 6 CO2.", "White Peace Lily"},
    {GrowableName::PinkAzaleaBush, GrowableType::Bush, Diamonds, 15, 600, 2, 20, None, 12,
     "Takes 10 minutes to grow. Can be harvested 5 times. Captures 20 CO2.", "Pink Azalea Bush"},
    {GrowableName::Strawberry, GrowableType::Crop, Coins, 40, 600, 1, 1, Product::Strawberry, 13,
     "Takes 10 minutes to grow. Can be harvested 5 times. Captures 1 CO2.", "Strawberry"},
    {GrowableName::Wheat, GrowableType::Crop, Coins, 20, 1800, 1, 1, Product::Wheat, 14,
     "Takes 30 minutes to grow. Can be harvested twice. Captures 1 CO2.", "Wheat"},
    {GrowableName::Oat, GrowableType::Crop, Coins, 30, 1200, 1, 1, Product::Oat, 15,
     "Takes 20 minutes to grow. Can be harvested twice. Captures 1 CO2.", "Oat"},
    {GrowableName::GoldenPothos, GrowableType::Plant, Coins, 150, 1200, 1, 5, None, 16,
     "Takes 20 minutes to grow. Can be harvested twice. Captures 5 CO2.", "Golden Pothos"},
    {GrowableName::YellowChrysanthemum, GrowableType::Plant, Coins, 80, 3600, 1, 8, None, 17,
     "Takes an hour to grow. Can be harvested twice. Captures 8 CO2.", "Yellow Chrysanthemum"},
    {GrowableName::LemonTree, GrowableType::Tree, Coins, 150, 7200, 1, 2, Product::Lemon, 18,
     "Gives you lemons.", "Lemon Tree"},
    {GrowableName::OakTree, GrowableType::Tree, Diamonds, 20, 1800, 2, 40, None, 19,
     "Takes 30 minutes to grow. Can be harvested 5 times. Captures 40 CO2.", "Oak Tree"},
    {GrowableName::EnglishIvy, GrowableType::Plant, Coins, 20, 7200, 1, 10, None, 20,
     "Takes 120 minutes to grow. Can be harvested twice. Captures 10 CO2.", "English Ivy"},
}};
// Get indexes by enum value without comparing names, so a swapped or misplaced row would silently
// give one plant another's price and growing time. This stops the build instead. It also catches a
// missing row: the array would fill its end with default entries whose name has value 0, and a
// last row 19 with name 0 fails the comparison.
static_assert(std::ranges::all_of(std::views::iota(0, GrowableProperties::Length),
                                  [](int i) {
                                      return static_cast<int>(
                                                 kTable[static_cast<size_t>(i)].name) == i;
                                  }),
              "row i of the plant table must describe GrowableName i");

// Indexed by GrowableType: Plant, Tree, Bush, Crop.
constexpr std::array<int, Enums::Count<GrowableType>()> kHarvestTimes = {2, 5, 5, 2};

}  // namespace

// The result refers into the constant table, so it stays valid for the whole run. A value outside
// the enum, such as a bad number cast to GrowableName, makes at() throw std::out_of_range rather
// than read past the table; a negative one becomes a huge index and throws too.
const GrowableProperties::Entry& GrowableProperties::Get(GrowableName name) {
    return kTable.at(static_cast<size_t>(name));
}

// Takes the type, not the plant, so callers pass Get(name).type. Cucumber, for example, is a Crop,
// index 3, which gives 2 harvests; AppleTree is a Tree, index 1, which gives 5.
int GrowableProperties::HarvestTimes(GrowableType type) {
    return kHarvestTimes.at(static_cast<size_t>(type));
}

const engine::Template& GrowableProperties::Prefab(GrowableName name) {
    // Static because the function returns a reference: a plain local would be gone by the time the
    // caller used it.
    static const engine::Template none;
    // Read anew on each call, so a call made before the shared references exist gets the empty
    // template, and a later one gets the real template.
    const SharedReferences* references = SharedReferences::Instance;
    return references ? references->PrefabGrowables.at(static_cast<size_t>(name)) : none;
}

const engine::Sprite* GrowableProperties::GetIcon(GrowableName name) {
    return Icons::Named(name);
}
