/*
 * Looks up production yields in constant tables, one list per building, joined in an array indexed
 * by the Builder value. The amount lookup goes through the same list the menu order comes from, so
 * the two cannot disagree.
 */
#include "building/BuilderProperties.h"

#include <array>

using Enums::Builder;
using Enums::Product;
using Yield = BuilderProperties::ProductYield;

namespace {

constexpr Yield kCleaningStation[] = {{Product::CleanGlass, 1}, {Product::CleanPlastic, 1}};
// Row order is the menu order, so moving a row moves the product in the menu.
constexpr Yield kBottlingWorkshop[] = {{Product::Vinegar, 4},        {Product::Pickles, 4},
                                       {Product::PickledHerring, 4}, {Product::UniversalCleaner, 4},
                                       {Product::StrawberryTea, 4},  {Product::LemonCordial, 4}};
constexpr Yield kOilExtractor[] = {{Product::TeaTreeOil, 2}};
constexpr Yield kSolarOven[] = {{Product::WholegrainBread, 2},
                                {Product::HoneyOatRoll, 3},
                                {Product::StrawberryCake, 10},
                                {Product::DriedTomato, 4}};
constexpr Yield kSolarCooker[] = {
    {Product::LemonCurd, 4}, {Product::StrawberryJam, 4}, {Product::AppleJam, 4}};
constexpr Yield kClothingWorkshop[] = {{Product::TShirt, 4}};
constexpr Yield kWindmill[] = {{Product::WholegrainFlour, 1}, {Product::OatFlour, 1}};

// Indexed by Builder.
constexpr std::array<std::span<const Yield>, BuilderProperties::Length> kLists = {
    kCleaningStation, kBottlingWorkshop, kOilExtractor, kSolarOven,
    kSolarCooker,     kClothingWorkshop, kWindmill,
};

}  // namespace

std::span<const Yield> BuilderProperties::ProductList(Builder builder) {
    // The span points at static tables and stays valid for the whole run; a value outside the
    // array throws std::out_of_range.
    return kLists.at(static_cast<size_t>(builder));
}

int BuilderProperties::GetProductAmount(Builder builder, Product product) {
    // With kSolarOven, StrawberryCake matches the third row and gives 10, while TShirt matches
    // none and falls through to 0.
    for (const Yield& yield : ProductList(builder)) {
        if (yield.product == product) {
            return yield.amount;
        }
    }
    return 0;
}
