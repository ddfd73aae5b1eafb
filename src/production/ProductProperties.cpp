/*
 * Holds the fixed catalogue of products and answers lookups in it. Recipes are small constant
 * arrays that the table's rows refer to, and each row sits at the index equal to its product's
 * value, so Get needs no search. Producer and Producable read times, stores and recipes through
 * Get, while GetSellable draws a random product that a given experience level has unlocked. The
 * table never changes at run time; only the icons come from elsewhere, through SharedReferences.
 */
#include "production/ProductProperties.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "core/SharedReferences.h"
#include "platform/Random.h"

using Enums::FoodHolder;
using Enums::Product;
using Ingredient = ProductProperties::Ingredient;

namespace {

constexpr FoodHolder Shed = FoodHolder::Shed;
constexpr FoodHolder Fridge = FoodHolder::Fridge;
// An empty recipe makes the loop in Producable::IngredientsInStock pass at once, so a raw product
// is never short of ingredients. What keeps it from being ordered is Producer::Produce, which
// returns when the builder offers no amount of it.
constexpr std::span<const Ingredient> Raw{};

// Amounts are for one run, not for one unit made. Producable::Produce takes them once per order,
// however many units the building's run yields.
constexpr Ingredient kCleanGlass[] = {{Product::RecycledGlass, 1}};
constexpr Ingredient kCleanPlastic[] = {{Product::RecycledPlastic, 1}};
constexpr Ingredient kVinegar[] = {{Product::CleanGlass, 1}, {Product::Apple, 2}};
constexpr Ingredient kTeaTreeOil[] = {{Product::CleanGlass, 1}, {Product::Tea, 2}};
// Vinegar is itself a made product. An order takes only finished stock and never starts a run for
// a missing ingredient, so Vinegar has to be made first, with its own Clean Glass. Counting that
// run, Pickles use Clean Glass twice.
constexpr Ingredient kPickles[] = {
    {Product::CleanGlass, 1}, {Product::Vinegar, 1}, {Product::Salt, 1}, {Product::Cucumber, 1}};
constexpr Ingredient kPickledHerring[] = {
    {Product::CleanPlastic, 1}, {Product::Herring, 2}, {Product::Vinegar, 1}};
constexpr Ingredient kUniversalCleaner[] = {
    {Product::CleanPlastic, 1}, {Product::Vinegar, 1}, {Product::TeaTreeOil, 1}};
constexpr Ingredient kStrawberryTea[] = {
    {Product::Strawberry, 1}, {Product::CleanPlastic, 1}, {Product::Tea, 1}, {Product::Honey, 1}};
// Bread is the end of a chain: Wheat becomes flour in one run, and flour becomes bread in another.
constexpr Ingredient kWholegrainBread[] = {{Product::WholegrainFlour, 1}};
constexpr Ingredient kWholegrainFlour[] = {{Product::Wheat, 1}};
constexpr Ingredient kHoneyOatRoll[] = {
    {Product::WholegrainFlour, 1}, {Product::Oat, 1}, {Product::Honey, 1}};
constexpr Ingredient kOatFlour[] = {{Product::Oat, 1}};
constexpr Ingredient kStrawberryCake[] = {
    {Product::WholegrainFlour, 1}, {Product::Strawberry, 1}, {Product::Honey, 1}};
// With 3 Recycled Cloth in stock the order is refused and all 3 remain, because stock is compared
// with the full amount before anything is taken.
constexpr Ingredient kTShirt[] = {{Product::RecycledCloth, 4}};
constexpr Ingredient kStrawberryJam[] = {
    {Product::CleanGlass, 1}, {Product::Strawberry, 2}, {Product::Honey, 1}};
// The order of ingredients has no effect on whether a run can start, since all are checked before
// the first is taken.
constexpr Ingredient kLemonCurd[] = {
    {Product::Lemon, 2}, {Product::Honey, 1}, {Product::CleanGlass, 1}};
constexpr Ingredient kAppleJam[] = {
    {Product::CleanGlass, 1}, {Product::Apple, 2}, {Product::Honey, 1}};
constexpr Ingredient kLemonCordial[] = {
    {Product::CleanPlastic, 1}, {Product::Lemon, 1}, {Product::Honey, 1}};
constexpr Ingredient kDriedShrimp[] = {
    {Product::CleanPlastic, 1}, {Product::Shrimp, 1}, {Product::Salt, 1}};
constexpr Ingredient kDriedTomato[] = {
    {Product::CleanGlass, 1}, {Product::Tomato, 2}, {Product::Salt, 1}};

// Salt's production time is used by no production line: the distillers make salt. Compost has no
// sale value, no recipe and is listed from the start. DriedShrimp has a recipe that no building
// offers; it comes only as the prize of an animal cleaning.
constexpr std::array<ProductProperties::Entry, ProductProperties::Length> kTable = {{
    {Product::Salt, 5, 2, 5, Raw, Shed, "Salt"},
    {Product::RecycledGlass, 10, 3, 0, Raw, Shed, "Recycled Glass"},
    {Product::RecycledPlastic, 5, 3, 0, Raw, Shed, "Recycled Plastic"},
    {Product::RecycledCloth, 5, 3, 0, Raw, Shed, "Recycled Cloth"},
    {Product::CleanGlass, 20, 4, 600, kCleanGlass, Shed, "Clean Glass"},
    {Product::CleanPlastic, 10, 4, 600, kCleanPlastic, Shed, "Clean Plastic"},
    {Product::Apple, 10, 3, 0, Raw, Shed, "Apple"},
    {Product::Compost, 0, 0, 0, Raw, Shed, "Compost"},
    {Product::Tea, 40, 5, 0, Raw, Shed, "Tea"},
    {Product::Vinegar, 10, 6, 900, kVinegar, Shed, "Vinegar"},
    {Product::TeaTreeOil, 45, 7, 900, kTeaTreeOil, Shed, "Tea Tree Oil"},
    {Product::Pickles, 20, 8, 1800, kPickles, Shed, "Pickles"},
    {Product::Cucumber, 20, 8, 0, Raw, Shed, "Cucumber"},
    {Product::Herring, 40, 9, 0, Raw, Shed, "Herring"},
    {Product::PickledHerring, 35, 9, 1800, kPickledHerring, Shed, "Pickled Herring"},
    {Product::UniversalCleaner, 20, 7, 900, kUniversalCleaner, Shed, "Universal Cleaner"},
    {Product::Tomato, 10, 10, 0, Raw, Shed, "Tomato"},
    {Product::Honey, 60, 13, 0, Raw, Shed, "Honey"},
    {Product::Strawberry, 40, 13, 0, Raw, Shed, "Strawberry"},
    {Product::StrawberryTea, 50, 13, 1800, kStrawberryTea, Shed, "Strawberry Tea"},
    {Product::WholegrainBread, 35, 14, 1800, kWholegrainBread, Shed, "Wholegrain Bread"},
    {Product::WholegrainFlour, 30, 14, 900, kWholegrainFlour, Shed, "Wholegrain Flour"},
    {Product::Wheat, 20, 14, 0, Raw, Shed, "Wheat"},
    {Product::HoneyOatRoll, 45, 15, 1200, kHoneyOatRoll, Shed, "Honey Oat Roll"},
    {Product::Oat, 30, 15, 0, Raw, Shed, "Oat"},
    {Product::Mushroom, 30, 16, 0, Raw, Shed, "Mushroom"},
    {Product::OatFlour, 40, 16, 1200, kOatFlour, Shed, "Oat Flour"},
    {Product::StrawberryCake, 20, 17, 2700, kStrawberryCake, Shed, "Strawberry Cake"},
    {Product::TShirt, 20, 17, 1800, kTShirt, Shed, "T-Shirt"},
    {Product::StrawberryJam, 55, 18, 1800, kStrawberryJam, Fridge, "Strawberry Jam"},
    {Product::Lemon, 60, 18, 0, Raw, Shed, "Lemon"},
    {Product::LemonCurd, 70, 18, 1800, kLemonCurd, Fridge, "Lemon Curd"},
    {Product::AppleJam, 35, 19, 1800, kAppleJam, Fridge, "Apple Jam"},
    {Product::LemonCordial, 40, 20, 900, kLemonCordial, Shed, "Lemon Cordial"},
    {Product::DriedShrimp, 56, 20, 1200, kDriedShrimp, Fridge, "Dried Shrimp"},
    {Product::Shrimp, 40, 19, 0, Raw, Shed, "Shrimp"},
    {Product::DriedTomato, 20, 10, 90, kDriedTomato, Shed, "Dried Tomato"},
}};
// Get and GetIcon use the product's value as an index, so a row out of place would silently give
// another product's data. Swapping the first two rows, for example, would put RecycledGlass at
// index 0 and stop the build here. A new product needs its row at the position of its enum value.
static_assert(std::ranges::all_of(std::views::iota(0, ProductProperties::Length),
                                  [](int i) {
                                      return static_cast<int>(
                                                 kTable[static_cast<size_t>(i)].name) == i;
                                  }),
              "row i of the product table must describe Product i");

// The unlock level itself counts: a product unlocked at level 5 passes at 5 and fails at 4. A sale
// value of 0 excludes a product at every level, which keeps Compost out of the draw.
bool Sellable(const ProductProperties::Entry& entry, int experienceLevel) {
    return entry.sellValue != 0 && entry.unlockLevel <= experienceLevel;
}

}  // namespace

// The reference points into the constant table and stays valid for the whole program. A value
// outside the table throws std::out_of_range; a negative one does too, as the cast turns it into a
// huge index.
const ProductProperties::Entry& ProductProperties::Get(Product name) {
    return kTable.at(static_cast<size_t>(name));
}

// Returns null while no SharedReferences exists, so callers must allow for a missing icon. The
// cache has to follow the same order as the products, and an index beyond its end throws.
const engine::Sprite* ProductProperties::GetIcon(Product name) {
    const SharedReferences* references = SharedReferences::Instance;
    return references ? references->ProductIconCache.at(static_cast<size_t>(name)) : nullptr;
}

std::optional<Product> ProductProperties::GetSellable(int experienceLevel, engine::Random& random) {
    // The loop below ends only when a drawn product qualifies. Without this test, a level at which
    // nothing can be sold would keep it drawing forever.
    if (std::ranges::none_of(kTable,
                             [&](const Entry& e) { return Sellable(e, experienceLevel); })) {
        return std::nullopt;
    }
    // Draw again until a product qualifies: uniform over the products that pass.
    for (;;) {
        // The draw must stay below Length, because this indexing is unchecked. The fewer products
        // qualify, the more draws it takes: if 10 of 40 did, about four on average.
        const Entry& drawn = kTable[static_cast<size_t>(random.Range(0, Length))];
        if (Sellable(drawn, experienceLevel)) {
            return drawn.name;
        }
    }
}
