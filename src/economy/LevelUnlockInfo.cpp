/*
 * Turns an experience level into two parallel lists, item titles and item icons, out of tables
 * fixed at compile time. A table row pairs its title with a small tagged reference to an icon,
 * because the sprite itself can only be looked up while the game runs. Titles and Sprites walk the
 * same rows through ItemsOf, so position n in one list belongs to position n in the other. Sprites
 * also passes each reference to Resolve, which asks the icon lookups or the live SharedReferences
 * object at that moment. Nothing is cached, so the two can be called in either order.
 */
#include "economy/LevelUnlockInfo.h"

#include <array>
#include <span>

#include "building/Icons.h"
#include "core/SharedReferences.h"
#include "production/ProductProperties.h"

using Enums::GrowableName;
using Enums::MachineName;
using Enums::Product;
using Enums::ToolName;
using Enums::WorkshopName;

namespace {

using SharedSprite = const engine::Sprite* SharedReferences::*;

// Where an announced item's icon comes from.
struct UnlockIcon {
    // Tells Resolve which enumeration `value` was cast from; the number alone would be ambiguous,
    // since several enumerations share the same small integers. A new kind also needs a case in
    // Resolve, or its items get a null icon.
    enum class Kind { Plant, Tool, Machine, Workshop, Product, Shared };
    Kind kind;
    int value = 0;
    // A pointer to member: it names a field of SharedReferences without needing an instance, which
    // is what lets the tables be constexpr. It is read only for Kind::Shared and stays null for
    // the other kinds.
    SharedSprite shared = nullptr;
};

// These helpers keep the kind and the number in step: the parameter type admits one enumeration,
// and the matching kind is set beside it. Filling UnlockIcon by hand would lose that check.
constexpr UnlockIcon Plant(GrowableName n) {
    return {UnlockIcon::Kind::Plant, static_cast<int>(n)};
}
constexpr UnlockIcon Tool(ToolName n) {
    return {UnlockIcon::Kind::Tool, static_cast<int>(n)};
}
constexpr UnlockIcon Machine(MachineName n) {
    return {UnlockIcon::Kind::Machine, static_cast<int>(n)};
}
constexpr UnlockIcon Workshop(WorkshopName n) {
    return {UnlockIcon::Kind::Workshop, static_cast<int>(n)};
}
// Not named after its kind like its siblings: a function called Product would hide the enumeration
// that its parameter uses.
constexpr UnlockIcon Of(Product n) {
    return {UnlockIcon::Kind::Product, static_cast<int>(n)};
}
// The 0 only fills the place of `value`, which Resolve does not read for this kind.
constexpr UnlockIcon Shared(SharedSprite sprite) {
    return {UnlockIcon::Kind::Shared, 0, sprite};
}

// The title is a view, so it must refer to text that outlives every caller. The rows use string
// literals, which last for the whole run, and Titles can therefore hand the views out without
// copying.
struct UnlockItem {
    std::string_view title;
    UnlockIcon icon;
};

// One reference serves every land row; the rows differ only in their titles.
constexpr UnlockIcon Land = Shared(&SharedReferences::SpriteLand);

// Row order is the order of both returned lists. The array length is deduced, so a row can be
// added without changing a count, but a new level's array must also be entered in kLevels at its
// own index.
constexpr UnlockItem kLevel2[] = {
    {"Spider Plant", Plant(GrowableName::SpiderPlant)},
    {"Water Distiller", Machine(MachineName::Distiller)},
    {"Land (level 2)", Land},
};
constexpr UnlockItem kLevel3[] = {
    {"Apple Tree", Plant(GrowableName::AppleTree)},
    {"Solar Distiller", Shared(&SharedReferences::SpriteSolarDistiller)},
    {"Recycling Game", Shared(&SharedReferences::SpriteRecyclingGame)},
};
constexpr UnlockItem kLevel4[] = {
    {"Marketplace", Shared(&SharedReferences::SpriteMarketplace)},
    {"Cleaning Station", Machine(MachineName::CleaningStation)},
    {"Composting Bin", Tool(ToolName::CompostingBin)},
    {"Weeping Fig", Plant(GrowableName::WeepingFig)},
    {"Land (level 3)", Land},
    {"Top trump card game", Shared(&SharedReferences::SpriteTopTrump)},
};
constexpr UnlockItem kLevel5[] = {
    {"Tea", Of(Product::Tea)},
    {"Vertical Garden", Tool(ToolName::VerticalGarden)},
    {"Tea Tree", Plant(GrowableName::TeaTree)},
};
constexpr UnlockItem kLevel6[] = {
    {"Vinegar", Of(Product::Vinegar)},
    {"Bottling Workshop", Workshop(WorkshopName::Bottling)},
    {"Gerbera Daisy", Plant(GrowableName::GerberaDaisy)},
    {"Slots Machine", Machine(MachineName::Slots)},
    {"Land (level 4)", Land},
};
constexpr UnlockItem kLevel7[] = {
    {"Tea Tree Oil", Of(Product::TeaTreeOil)},
    {"Ocean Bed Cleaner", Machine(MachineName::OceanBedCleaner)},
    {"Oil Extractor", Machine(MachineName::OilExtractor)},
    {"Red Eyed Dracaena Bush", Plant(GrowableName::RedEyedDracaenaBush)},
};
// The three land rows are separate items with the same icon, so Sprites(8) has six entries, the
// last three of them equal.
constexpr UnlockItem kLevel8[] = {
    {"Pickles", Of(Product::Pickles)},
    {"Plough", Tool(ToolName::Plough)},
    {"Cucumber", Plant(GrowableName::Cucumber)},
    {"Land (level 5)", Land},
    {"Land (level 6)", Land},
    {"Land (level 7)", Land},
};
constexpr UnlockItem kLevel9[] = {
    {"Herring", Of(Product::Herring)},
    {"Pickled Herring", Of(Product::PickledHerring)},
    {"Ocean Cleaner", Machine(MachineName::OceanCleaner)},
    {"Silver Queen Snake Plant", Plant(GrowableName::SilverQueenSnake)},
    {"Fishing Rod", Tool(ToolName::FishingRod)},
};
constexpr UnlockItem kLevel10[] = {
    {"Solar Oven", Machine(MachineName::SolarOven)},
    {"Tomato", Plant(GrowableName::Tomato)},
};
constexpr UnlockItem kLevel11[] = {
    {"Universal Cleaner", Of(Product::UniversalCleaner)},
    {"White Peace Lily", Plant(GrowableName::WhitePeaceLily)},
};
constexpr UnlockItem kLevel12[] = {
    {"Clean Turtle", Shared(&SharedReferences::SpriteCleanTurtle)},
    {"Animal Rescue And Cleaning Station", Machine(MachineName::AnimalRescue)},
    {"Pink Azalea Bush", Plant(GrowableName::PinkAzaleaBush)},
};
constexpr UnlockItem kLevel13[] = {
    {"Honey", Of(Product::Honey)},
    {"Strawberry Tea", Of(Product::StrawberryTea)},
    {"Hydrogarden", Tool(ToolName::HydroGarden)},
    {"No Electricity Fridg", Machine(MachineName::NoElectricityFridge)},
    {"Strawberry", Plant(GrowableName::Strawberry)},
    {"Beehive", Tool(ToolName::Beehive)},
};
constexpr UnlockItem kLevel14[] = {
    {"Wholegrain Bread", Of(Product::WholegrainBread)},
    {"Wholegrain Flour", Of(Product::WholegrainFlour)},
    {"Windmill", Machine(MachineName::Windmill)},
    {"Wheat", Plant(GrowableName::Wheat)},
};
constexpr UnlockItem kLevel15[] = {
    {"Honey Oat Roll", Of(Product::HoneyOatRoll)},
    {"Apple Jam", Of(Product::AppleJam)},
    {"Windturbine", Shared(&SharedReferences::SpriteWindTurbine)},
    {"Oat", Plant(GrowableName::Oat)},
};
constexpr UnlockItem kLevel16[] = {
    {"Mushroom", Of(Product::Mushroom)},
    {"Oat Flour", Of(Product::OatFlour)},
    {"Distiller L2", Machine(MachineName::DistillerL2)},
    {"Ocean Plastic Cleaner L1", Machine(MachineName::OceanPlasticCleaner)},
    {"Golden Pothos", Plant(GrowableName::GoldenPothos)},
    {"Mushroom Farm", Tool(ToolName::MushroomFarm)},
};
constexpr UnlockItem kLevel17[] = {
    {"Strawberry Cake", Of(Product::StrawberryCake)},
    {"TShirt", Of(Product::TShirt)},
    {"Clothing Factory", Workshop(WorkshopName::Clothing)},
    {"Yellow Chrysanthemum", Plant(GrowableName::YellowChrysanthemum)},
};
// The icon source is chosen row by row: this fridge names a shared sprite, while the one at level
// 13 goes through the machine icons.
constexpr UnlockItem kLevel18[] = {
    {"Strawberry Jam", Of(Product::StrawberryJam)},
    {"Lemon Curd", Of(Product::LemonCurd)},
    {"Solar Cooker", Machine(MachineName::SolarCooker)},
    {"No Electricity Fridge (L2)", Shared(&SharedReferences::SpriteNoElectricityFridgeL2)},
    {"Lemon Tree", Plant(GrowableName::LemonTree)},
};
constexpr UnlockItem kLevel19[] = {
    {"Apple Jam", Of(Product::AppleJam)},
    {"Tidal Energy", Machine(MachineName::TidalEnegry)},
    {"Shrimp Cage", Tool(ToolName::ShrimpCage)},
    {"Oak Tree", Plant(GrowableName::OakTree)},
};
constexpr UnlockItem kLevel20[] = {
    {"Lemon Cordial", Of(Product::LemonCordial)},
    {"Aqua Garden", Tool(ToolName::AquaGarden)},
    {"English Ivy", Plant(GrowableName::EnglishIvy)},
};

// Indexed by experience level.
constexpr std::array<std::span<const UnlockItem>, LevelUnlockInfo::Length> kLevels = {
    std::span<const UnlockItem>{},
    std::span<const UnlockItem>{},
    kLevel2,
    kLevel3,
    kLevel4,
    kLevel5,
    kLevel6,
    kLevel7,
    kLevel8,
    kLevel9,
    kLevel10,
    kLevel11,
    kLevel12,
    kLevel13,
    kLevel14,
    kLevel15,
    kLevel16,
    kLevel17,
    kLevel18,
    kLevel19,
    kLevel20,
};

// The range is tested before the cast, because -1 as a size_t would become a huge index. Level 20
// is the last valid one; 21 and -1 give an empty span, as do the blank entries for 0 and 1. The
// span refers to static arrays, so it stays valid after the return.
std::span<const UnlockItem> ItemsOf(int level) {
    if (level < 0 || level >= LevelUnlockInfo::Length) {
        return {};
    }
    return kLevels[static_cast<size_t>(level)];
}

// Casting `value` back is sound because the helpers above stored it from the same enumeration that
// the kind names.
const engine::Sprite* Resolve(const UnlockIcon& icon) {
    switch (icon.kind) {
        case UnlockIcon::Kind::Plant:
            return Utils::GetIcon(static_cast<GrowableName>(icon.value));
        case UnlockIcon::Kind::Tool:
            return Utils::GetIcon(static_cast<ToolName>(icon.value));
        case UnlockIcon::Kind::Machine:
            return Utils::GetIcon(static_cast<MachineName>(icon.value));
        case UnlockIcon::Kind::Workshop:
            return Utils::GetIcon(static_cast<WorkshopName>(icon.value));
        case UnlockIcon::Kind::Product:
            return ProductProperties::GetIcon(static_cast<Product>(icon.value));
        case UnlockIcon::Kind::Shared: {
            // Looked up on each call rather than kept, so the sprites come from whichever instance
            // is current.
            const SharedReferences* references = SharedReferences::Instance;
            return references ? references->*icon.shared : nullptr;
        }
    }
    // Reached only if the kind matches no case. The switch has no default label, which lets a
    // compiler warn when a new kind is left out.
    return nullptr;
}

}  // namespace

std::vector<std::string_view> LevelUnlockInfo::Titles(int level) {
    std::vector<std::string_view> titles;
    for (const UnlockItem& item : ItemsOf(level)) {
        titles.push_back(item.title);
    }
    return titles;
}

std::vector<const engine::Sprite*> LevelUnlockInfo::Sprites(int level) {
    std::vector<const engine::Sprite*> sprites;
    for (const UnlockItem& item : ItemsOf(level)) {
        // A null icon is added too, since skipping it would shift the later icons against their
        // titles. With no SharedReferences, Sprites(3) still has three entries, of which the
        // second and third are null.
        sprites.push_back(Resolve(item.icon));
    }
    return sprites;
}
