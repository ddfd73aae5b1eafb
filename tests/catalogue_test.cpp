/*
 * Pins the game's catalogues to their expected content, so that a changed price, recipe, unlock
 * level or text fails a test. Plants, products, builders and level unlocks are read through static
 * lookups and mostly need no scene. Tools, machines, workshops and food holders are objects that
 * must be initialised before their rows can be read, and a game session holds its own changeable
 * set of them. Templates, popups and some icons come from the running scene's shared references,
 * so those tests build the main scene first. The row helpers compare field by field, so a failure
 * names both the row and the field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "building/AnimalProperties.h"
#include "building/BuilderProperties.h"
#include "building/FoodHolderProperties.h"
#include "building/Icons.h"
#include "building/MachineProperties.h"
#include "building/ToolProperties.h"
#include "building/WorkshopProperties.h"
#include "content/MainScene.h"
#include "core/SharedReferences.h"
#include "economy/LevelUnlockInfo.h"
#include "economy/SettingsManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Random.h"
#include "production/ProductProperties.h"

using Enums::Builder;
using Enums::Currency;
using Enums::FoodHolder;
using Enums::GrowableName;
using Enums::GrowableType;
using Enums::MachineName;
using Enums::MapElementName;
using Enums::Product;
using Enums::ToolName;
using Enums::WorkshopName;

namespace {

// Ground that can be built on is the map element Empty. The short name keeps the expected rows
// below readable.
constexpr auto Land = MapElementName::Empty;
constexpr auto Ocean = MapElementName::Ocean;

// The loops further down run up to these lengths, so a new row needs its number changed here and
// then has to pass those loops as well.
TEST(CatalogueTest, TheCataloguesHoldTheCountsTheGameNames) {
    EXPECT_EQ(GrowableProperties::Length, 20);
    EXPECT_EQ(ToolProperties::Length, 10);
    EXPECT_EQ(MachineProperties::Length, 14);
    EXPECT_EQ(WorkshopProperties::Length, 2);
    EXPECT_EQ(ProductProperties::Length, 37);
    EXPECT_EQ(BuilderProperties::Length, 7);
    EXPECT_EQ(FoodHolderProperties::Length, 2);
    EXPECT_EQ(AnimalProperties::Length, 1);
    EXPECT_EQ(LevelUnlockInfo::Length, 21);
    // A row is found by its enum value, so the name inside it must be that same value. A row out
    // of its place would break this.
    EXPECT_EQ(ProductProperties::Get(Product::DriedTomato).name, Product::DriedTomato);
}

// Takes the actual row first and the expected one second. The checks are EXPECTs, so one run
// reports all the fields that differ.
void ExpectSamePlant(const GrowableProperties::Entry& a, const GrowableProperties::Entry& e) {
    // Adds the plant's name to each failure, since the rows are checked in a loop and the failing
    // line alone would not tell which one it was.
    SCOPED_TRACE(Enums::Name(e.name));
    EXPECT_EQ(a.name, e.name);
    EXPECT_EQ(a.type, e.type);
    EXPECT_EQ(a.currency, e.currency);
    EXPECT_EQ(a.price, e.price);
    EXPECT_EQ(a.secondsToMature, e.secondsToMature);
    EXPECT_EQ(a.experience, e.experience);
    EXPECT_EQ(a.carbon, e.carbon);
    EXPECT_EQ(a.product, e.product);
    EXPECT_EQ(a.unlockLevel, e.unlockLevel);
    EXPECT_EQ(a.description, e.description);
    EXPECT_EQ(a.displayName, e.displayName);
}

TEST(CatalogueTest, PlantRowsHoldTheirPricesTimesHarvestsAndTexts) {
    // Each row lists name, kind, currency, price, seconds to mature, experience, carbon, product,
    // unlock level, description and title. Times are in seconds while the texts speak of minutes:
    // the tea tree's 9000 is its 150 minutes. A plant without a product has nullopt there.
    const std::vector<GrowableProperties::Entry> expected = {
        {GrowableName::AloeVera, GrowableType::Plant, Currency::Money, 10, 60, 1, 1, std::nullopt,
         0, "Takes 1 minute to grow. Can be harvested twice. Captures 1 CO2 on each harvest.",
         "Aloe Vera"},
        {GrowableName::WeepingFig, GrowableType::Tree, Currency::Diamond, 10, 600, 2, 10,
         std::nullopt, 4,
         "Takes 10 minutes to grow. Can be harvested 5 times. Captures 10 CO2 on each harvest.",
         "Weeping Fig"},
        {GrowableName::TeaTree, GrowableType::Tree, Currency::Money, 80, 9000, 1, 3, Product::Tea,
         5,
         "Takes 150 minutes to grow. Can be harvested 5 times. Captures 3 CO2 and produces 1 tea "
         "leaf on each harvest.",
         "Tea Tree"},
        {GrowableName::Strawberry, GrowableType::Crop, Currency::Money, 40, 600, 1, 1,
         Product::Strawberry, 13,
         "Takes 10 minutes to grow. Can be harvested 5 times. Captures 1 CO2.", "Strawberry"},
        {GrowableName::OakTree, GrowableType::Tree, Currency::Diamond, 20, 1800, 2, 40,
         std::nullopt, 19, "Takes 30 minutes to grow. Can be harvested 5 times. Captures 40 CO2.",
         "Oak Tree"},
        {GrowableName::EnglishIvy, GrowableType::Plant, Currency::Money, 20, 7200, 1, 10,
         std::nullopt, 20, "Takes 120 minutes to grow. Can be harvested twice. Captures 10 CO2.",
         "English Ivy"},
    };
    for (const auto& row : expected) {
        ExpectSamePlant(GrowableProperties::Get(row.name), row);
    }
    // Every seed after the first unlocks one level later than the one before it.
    for (int i = 1; i < GrowableProperties::Length; ++i) {
        EXPECT_EQ(GrowableProperties::Get(static_cast<GrowableName>(i)).unlockLevel, i + 1);
    }
}

TEST(CatalogueTest, HarvestsDependOnTheKindAndOnlyEightPlantsYieldAProduct) {
    EXPECT_EQ(GrowableProperties::HarvestTimes(GrowableType::Plant), 2);
    EXPECT_EQ(GrowableProperties::HarvestTimes(GrowableType::Tree), 5);
    EXPECT_EQ(GrowableProperties::HarvestTimes(GrowableType::Bush), 5);
    EXPECT_EQ(GrowableProperties::HarvestTimes(GrowableType::Crop), 2);

    std::vector<std::pair<GrowableName, Product>> yielding;
    // Walks the whole catalogue in enum order, so the comparison below fails on a missing or an
    // extra plant as well as on a wrong product.
    for (int i = 0; i < GrowableProperties::Length; ++i) {
        const auto& plant = GrowableProperties::Get(static_cast<GrowableName>(i));
        // The product is optional, and an empty one marks a plant that gives none.
        if (plant.product) {
            yielding.push_back({plant.name, *plant.product});
        }
    }
    EXPECT_EQ(yielding, (std::vector<std::pair<GrowableName, Product>>{
                            {GrowableName::AppleTree, Product::Apple},
                            {GrowableName::TeaTree, Product::Tea},
                            {GrowableName::Cucumber, Product::Cucumber},
                            {GrowableName::Tomato, Product::Tomato},
                            {GrowableName::Strawberry, Product::Strawberry},
                            {GrowableName::Wheat, Product::Wheat},
                            {GrowableName::Oat, Product::Oat},
                            {GrowableName::LemonTree, Product::Lemon},
                        }));
}

// Tools, machines and workshops share one row layout and differ in the type of their name, so one
// template serves all three.
template <class Name>
void ExpectSameBuildable(const BuildableEntry<Name>& a, const BuildableEntry<Name>& e) {
    SCOPED_TRACE(Enums::Name(e.name));
    EXPECT_EQ(a.name, e.name);
    EXPECT_EQ(a.currency, e.currency);
    EXPECT_EQ(a.price, e.price);
    EXPECT_EQ(a.unlockLevel, e.unlockLevel);
    EXPECT_EQ(a.width, e.width);
    EXPECT_EQ(a.height, e.height);
    EXPECT_EQ(a.builtOn, e.builtOn);
    EXPECT_EQ(a.description, e.description);
    EXPECT_EQ(a.displayName, e.displayName);
}

TEST(CatalogueTest, ToolMachineAndWorkshopRowsHoldTheirPricesFootprintsAndGround) {
    // Catalogues of the test's own, so no scene is needed. They have to be initialised before
    // their rows are read.
    ToolProperties tools;
    MachineProperties machines;
    WorkshopProperties workshops;
    tools.Initialize();
    machines.Initialize();
    workshops.Initialize();

    // Each row lists name, currency, price, unlock level, width, height, ground, description and
    // title. The plough costs 0 yet is sold for money, which is not the same as not being for
    // sale.
    for (const auto& row : std::vector<ToolProperties::Entry>{
             {ToolName::RecycleBin, Currency::Money, 50, 1, 1, 1, Land,
              "Collect and store trash. Can hold 10 trash at a time.", "Recycle Bin"},
             {ToolName::Plough, Currency::Money, 0, 8, 1, 1, Land,
              "Plough the ground using this tool.", "Plough"},
             {ToolName::FishingRod, Currency::Money, 400, 9, 1, 1, Ocean,
              "Catch fishes using this tool.", "Fishing Rod"},
             {ToolName::AquaGarden, Currency::Money, 400, 20, 1, 1, Land,
              "Thanks to the fish in the tank, crops planted in Aqua Garden don't need any "
              "compost. Water is only needed every 5th harvest.",
              "Aqua Garden"},
         }) {
        ExpectSameBuildable(tools[row.name], row);
    }
    // The two numbers before the ground are the footprint: the ocean cleaner takes 2 by 1 cells of
    // ocean and the animal rescue 2 by 1 cells of land.
    for (const auto& row : std::vector<MachineProperties::Entry>{
             {MachineName::Distiller, Currency::Money, 100, 2, 1, 1, Land,
              "Generates 1 water every hour and 1 salt every 5 hours.", "Water Distiller"},
             {MachineName::OceanCleaner, Currency::Diamond, 70, 9, 2, 1, Ocean,
              "Cleans ocean. Yields 1 trash every 10 minutes.", "Ocean Cleaner"},
             {MachineName::AnimalRescue, Currency::Money, 300, 12, 2, 1, Land,
              "Cleans oily animals.", "Animal Rescue And Cleaning Station"},
             {MachineName::DistillerL2, Currency::Diamond, 30, 16, 1, 1, Land,
              "Produces water every 10 minutes. Stores 20 water.", "Distiller L2"},
             {MachineName::TidalEnegry, Currency::Money, 300, 19, 1, 1, Ocean,
              "Reduce production time by 10% on all workshops.", "Tidal Energy"},
         }) {
        ExpectSameBuildable(machines[row.name], row);
    }
    // Both workshops take 2 by 2 cells and are unlocked at level 1.
    for (const auto& row : std::vector<WorkshopProperties::Entry>{
             {WorkshopName::Bottling, Currency::Money, 50, 1, 2, 2, Land,
              "Create vinegar, pickled herring, universal cleaner, lemon cordial, strawberry tea, "
              "pickles, olives, mayonnaise and beetroot pickle.",
              "Bottling Workshop"},
             {WorkshopName::Clothing, Currency::Money, 50, 1, 2, 2, Land,
              "Create T-Shirts and more.", "Clothing Factory"},
         }) {
        ExpectSameBuildable(workshops[row.name], row);
    }
}

TEST(CatalogueTest, ABuildableCatalogueSellsNothingBeforeItIsFilledAndFillsOnce) {
    ToolProperties tools;
    // Before Initialize a row holds its default currency, NotForSale, so a catalogue read too
    // early offers nothing for money or diamonds.
    EXPECT_EQ(tools[ToolName::RecycleBin].currency, Currency::NotForSale);
    tools.Initialize();
    // Changes two rows and then calls Initialize again. If that filled the table anew, the price
    // would go back to 150 and the currency to Money, and a session would lose the changes it had
    // made.
    tools[ToolName::CompostingBin].price = 500;
    tools[ToolName::RecycleBin].currency = Currency::NotForSale;
    tools.Initialize();
    EXPECT_EQ(tools[ToolName::CompostingBin].price, 500) << "a later call changes nothing";
    EXPECT_EQ(tools[ToolName::RecycleBin].currency, Currency::NotForSale);
    // Another session starts from the table again.
    ToolProperties next;
    next.Initialize();
    // The table's own price is unchanged, so the 500 above lived in the other object alone.
    EXPECT_EQ(next[ToolName::CompostingBin].price, 150);
    EXPECT_EQ(next[ToolName::RecycleBin].currency, Currency::Money);
}

TEST(CatalogueTest, AGameSessionsCatalogueChangesDoNotReachTheNextGame) {
    TestWorld world;
    auto scene = world.NewScene();
    BuildMainScene(*scene);
    // The catalogues are looked at after the first frame, and the checks below expect them to be
    // filled by then.
    scene->RunFrame(1 / 60.f);
    // A reference into the running game, so the writes below change that game's own catalogues and
    // not a copy.
    Catalogues& session = SettingsManager::Instance->catalogues();
    EXPECT_TRUE(session.tools.Initialized());
    EXPECT_TRUE(session.foodHolders.Initialized());
    session.tools[ToolName::RecycleBin].currency = Currency::NotForSale;
    session.machines[MachineName::Distiller].currency = Currency::NotForSale;

    // The new scene is made before the assignment lets go of the old one. The session reference
    // belongs to the earlier game and must not be used from here on.
    scene = world.NewScene();
    BuildMainScene(*scene);
    scene->RunFrame(1 / 60.f);
    // Asked of the instance again, so that these are the catalogues of the new game.
    const Catalogues& fresh = SettingsManager::Instance->catalogues();
    EXPECT_EQ(fresh.tools[ToolName::RecycleBin].currency, Currency::Money);
    EXPECT_EQ(fresh.machines[MachineName::Distiller].currency, Currency::Money);
}

TEST(CatalogueTest, BuildersListTheirProductsInMenuOrderWithTheUnitsOneRunYields) {
    // Turns a builder's list into plain pairs, which compare with == and keep the order of the
    // list.
    auto list = [](Builder b) {
        std::vector<std::pair<Product, int>> result;
        for (const auto& y : BuilderProperties::ProductList(b)) {
            result.push_back({y.product, y.amount});
        }
        return result;
    };
    using List = std::vector<std::pair<Product, int>>;
    // Order counts as well as content: the same products in another order would fail, because the
    // menu shows them in this order.
    EXPECT_EQ(list(Builder::SolarOven), (List{{Product::WholegrainBread, 2},
                                              {Product::HoneyOatRoll, 3},
                                              {Product::StrawberryCake, 10},
                                              {Product::DriedTomato, 4}}));
    EXPECT_EQ(list(Builder::BottlingWorkshop), (List{{Product::Vinegar, 4},
                                                     {Product::Pickles, 4},
                                                     {Product::PickledHerring, 4},
                                                     {Product::UniversalCleaner, 4},
                                                     {Product::StrawberryTea, 4},
                                                     {Product::LemonCordial, 4}}));
    EXPECT_EQ(list(Builder::Windmill),
              (List{{Product::WholegrainFlour, 1}, {Product::OatFlour, 1}}));

    struct Case {
        Builder builder;
        Product product;
        int amount;
    };
    // The windmill makes no tea, so asking for it must give 0 and not an error. The other cases
    // give the units that one run yields, such as 10 strawberry cakes.
    for (const Case& c : {Case{Builder::SolarOven, Product::StrawberryCake, 10},
                          Case{Builder::Windmill, Product::Tea, 0},
                          Case{Builder::OilExtractor, Product::TeaTreeOil, 2},
                          Case{Builder::CleaningStation, Product::CleanPlastic, 1},
                          Case{Builder::ClothingWorkshop, Product::TShirt, 4},
                          Case{Builder::SolarCooker, Product::AppleJam, 4}}) {
        EXPECT_EQ(BuilderProperties::GetProductAmount(c.builder, c.product), c.amount)
            << Enums::Name(c.builder) << " " << Enums::Name(c.product);
    }
}

// The expected values are passed one by one, in the order sale value, unlock level, seconds,
// recipe and store, so that each row below fits in a few lines.
void ExpectSameProduct(const ProductProperties::Entry& a, Product name, float sell, int unlock,
                       int seconds, std::vector<std::pair<Product, int>> recipe,
                       FoodHolder holder) {
    SCOPED_TRACE(Enums::Name(name));
    EXPECT_EQ(a.name, name);
    EXPECT_EQ(a.sellValue, sell);
    EXPECT_EQ(a.unlockLevel, unlock);
    EXPECT_EQ(a.productionSeconds, seconds);
    // The recipe becomes plain pairs for the comparison, in which the order of the ingredients
    // counts too.
    std::vector<std::pair<Product, int>> actual;
    for (const auto& i : a.recipe) {
        actual.push_back({i.product, i.amount});
    }
    EXPECT_EQ(actual, recipe);
    EXPECT_EQ(a.holder, holder);
}

TEST(CatalogueTest, ProductRowsHoldTheirSaleValuesRecipesTimesAndStores) {
    // The return type is plain auto, so each call gives a copy of the row.
    auto row = [](Product p) { return ProductProperties::Get(p); };
    ExpectSameProduct(row(Product::Salt), Product::Salt, 5, 2, 5, {}, FoodHolder::Shed);
    // Compost has no sale value, no recipe, no time and no unlock level. The test of sellable
    // products below relies on this row.
    ExpectSameProduct(row(Product::Compost), Product::Compost, 0, 0, 0, {}, FoodHolder::Shed);
    ExpectSameProduct(row(Product::Pickles), Product::Pickles, 20, 8, 1800,
                      {{Product::CleanGlass, 1},
                       {Product::Vinegar, 1},
                       {Product::Salt, 1},
                       {Product::Cucumber, 1}},
                      FoodHolder::Shed);
    // A recipe may ask for several units of one ingredient, here 4 pieces of cloth for each run.
    ExpectSameProduct(row(Product::TShirt), Product::TShirt, 20, 17, 1800,
                      {{Product::RecycledCloth, 4}}, FoodHolder::Shed);
    ExpectSameProduct(row(Product::LemonCurd), Product::LemonCurd, 70, 18, 1800,
                      {{Product::Lemon, 2}, {Product::Honey, 1}, {Product::CleanGlass, 1}},
                      FoodHolder::Fridge);
    ExpectSameProduct(row(Product::DriedShrimp), Product::DriedShrimp, 56, 20, 1200,
                      {{Product::CleanPlastic, 1}, {Product::Shrimp, 1}, {Product::Salt, 1}},
                      FoodHolder::Fridge);
    // Shrimp can be sold but has neither a recipe nor a time, so it is not something a builder
    // could make.
    ExpectSameProduct(row(Product::Shrimp), Product::Shrimp, 40, 19, 0, {}, FoodHolder::Shed);
    ExpectSameProduct(row(Product::DriedTomato), Product::DriedTomato, 20, 10, 90,
                      {{Product::CleanGlass, 1}, {Product::Tomato, 2}, {Product::Salt, 1}},
                      FoodHolder::Shed);
    EXPECT_EQ(ProductProperties::GetName(Product::HoneyOatRoll), "Honey Oat Roll");

    // Collects the fridge's products from the whole catalogue, so a product moved into the fridge
    // or out of it by mistake shows up, even if its row is not checked above.
    std::set<Product> inFridge;
    for (int i = 0; i < ProductProperties::Length; ++i) {
        if (row(static_cast<Product>(i)).holder == FoodHolder::Fridge) {
            inFridge.insert(static_cast<Product>(i));
        }
    }
    EXPECT_EQ(inFridge, (std::set<Product>{Product::StrawberryJam, Product::LemonCurd,
                                           Product::AppleJam, Product::DriedShrimp}));
}

TEST(CatalogueTest, EveryProductABuilderMakesHasARecipeAndATimeAndDriedShrimpHasNoBuilder) {
    // A set, so a product that two builders make would count once in the total below.
    std::set<Product> made;
    for (int b = 0; b < BuilderProperties::Length; ++b) {
        for (const auto& y : BuilderProperties::ProductList(static_cast<Builder>(b))) {
            SCOPED_TRACE(Enums::Name(y.product));
            made.insert(y.product);
            const auto& product = ProductProperties::Get(y.product);
            // A builder needs both a recipe and a time to run, so a product listed for one without
            // either could not be made properly.
            EXPECT_FALSE(product.recipe.empty());
            EXPECT_GT(product.productionSeconds, 0);
            EXPECT_GT(y.amount, 0);
            for (const auto& ingredient : product.recipe) {
                EXPECT_GT(ingredient.amount, 0);
            }
        }
    }
    // The number of different products over all the builders, which changes when a builder gains
    // or loses one.
    EXPECT_EQ(made.size(), 19u);
    // Dried shrimp has a recipe and a time of 1200 seconds in its row, yet no builder lists it.
    EXPECT_FALSE(made.contains(Product::DriedShrimp));
}

TEST(CatalogueTest, ASellableProductIsUnlockedHasASaleValueAndNoneExistsAtLevelOne) {
    // A fixed seed gives the same draws on each run.
    engine::Random random(11);
    // With nothing to choose from the result is empty, so a caller has to check it before using
    // it.
    EXPECT_EQ(ProductProperties::GetSellable(1, random), std::nullopt);

    const std::set<Product> atLevelFour = {
        Product::Salt,          Product::RecycledGlass, Product::RecycledPlastic,
        Product::RecycledCloth, Product::CleanGlass,    Product::CleanPlastic,
        Product::Apple};
    std::set<Product> drawn;
    // If the seven products are drawn evenly, the chance that 500 draws miss one of them is
    // negligible. Comparing the sets therefore shows both that nothing else is drawn and that each
    // of the seven can be.
    for (int i = 0; i < 500; ++i) {
        auto product = ProductProperties::GetSellable(4, random);
        ASSERT_TRUE(product);
        drawn.insert(*product);
    }
    EXPECT_EQ(drawn, atLevelFour);
    // Compost unlocks at level 0, so a draw that looked at the level alone would give it. Its sale
    // value of 0 has to keep it out.
    for (int i = 0; i < 500; ++i) {
        EXPECT_NE(ProductProperties::GetSellable(20, random), Product::Compost);
    }
}

TEST(CatalogueTest, FoodHoldersStartClosedWithTheirMessagesAndOnlyTheFridgeHasALimit) {
    // Index 0 is the shed and index 1 the fridge, as the messages below show.
    FoodHolderProperties holders;
    holders.Initialize();
    // Both start closed, so products cannot be stored until the holder is built.
    EXPECT_FALSE(holders.Available[0]);
    EXPECT_FALSE(holders.Available[1]);
    EXPECT_EQ(holders.Error[0], "You need to build Shed to store this product.");
    EXPECT_EQ(holders.Error[1], "You need to build Fridge to store this product.");
    EXPECT_EQ(holders.Capacity(FoodHolder::Fridge), 10);
    // An empty optional means no limit, which is not the same as a capacity of 0.
    EXPECT_EQ(holders.Capacity(FoodHolder::Shed), std::nullopt);
}

TEST(CatalogueTest, TheLevelUpPanelAnnouncesATitleAndAnIconForEachItem) {
    // Runs one step past each end of the table, so levels it does not hold are covered too. The
    // panel pairs titles with icons by position, so the two lists must be equally long.
    for (int level = -1; level <= LevelUnlockInfo::Length; ++level) {
        EXPECT_EQ(LevelUnlockInfo::Titles(level).size(), LevelUnlockInfo::Sprites(level).size())
            << level;
    }
    // Levels 0 and 1 are inside the table and announce nothing, while -1 and 21 lie outside it.
    // All four must give an empty list.
    for (int level : {-1, 0, 1, 21}) {
        EXPECT_TRUE(LevelUnlockInfo::Titles(level).empty()) << level;
    }
    // Level 8 brings a product, a tool, a plant and three pieces of land, in this order. The
    // pickles and the plough have the same unlock level of 8 in their own catalogues, so a change
    // there needs one here.
    EXPECT_EQ(LevelUnlockInfo::Titles(8),
              (std::vector<std::string_view>{"Pickles", "Plough", "Cucumber", "Land (level 5)",
                                             "Land (level 6)", "Land (level 7)"}));
    EXPECT_EQ(LevelUnlockInfo::Titles(13)[3], "No Electricity Fridg");

    TestWorld world;
    auto scene = world.NewScene();
    BuildMainScene(*scene);
    // Two sprites of the test's own, recognised below by their addresses.
    engine::Sprite land{"Land"};
    engine::Sprite pickles{"Pickles"};
    SharedReferences::Instance->SpriteLand = &land;
    // The product icons are cached from the shed menu's rows before the first frame.
    scene->RunFrame(1 / 60.f);
    // Put in after the cache has been filled, or the filling would overwrite it.
    SharedReferences::Instance->ProductIconCache[static_cast<size_t>(Product::Pickles)] = &pickles;

    // The icons stand in the order of the titles above: pickles, plough and cucumber at 0 to 2 and
    // the land at 3 to 5. All land entries share one sprite.
    std::vector<const engine::Sprite*> icons = LevelUnlockInfo::Sprites(8);
    EXPECT_EQ(icons[0], &pickles);
    EXPECT_EQ(icons[1], Utils::GetIcon(ToolName::Plough));
    EXPECT_EQ(icons[2], Utils::GetIcon(GrowableName::Cucumber));
    EXPECT_EQ(icons[3], &land);
    EXPECT_EQ(icons[5], &land);
}

TEST(CatalogueTest, IconsAreSpritesNamedAfterTheirValueAndStayTheSame) {
    EXPECT_EQ(Utils::GetIcon(GrowableName::AloeVera)->name, "AloeVera");
    EXPECT_EQ(Utils::GetIcon(ToolName::RecycleBin)->name, "RecycleBin");
    // The sprite's name follows the spelling of the enum value and not the title shown to the
    // player.
    EXPECT_EQ(Utils::GetIcon(MachineName::TidalEnegry)->name, "TidalEnegry");
    EXPECT_EQ(Utils::GetIcon(WorkshopName::Clothing)->name, "Clothing");
    // Compares pointers: both ways of asking must lead to the same sprite.
    EXPECT_EQ(Utils::GetIcon(GrowableName::Oat), GrowableProperties::GetIcon(GrowableName::Oat));
    // A second call must return the sprite of the first, so that code may keep the pointer or
    // compare icons by address.
    EXPECT_EQ(Utils::GetIcon(MachineName::Slots), Utils::GetIcon(MachineName::Slots));
}

TEST(CatalogueTest, TemplatesAndTheTurtleComeFromTheRunningScenesSharedReferences) {
    // Checked before the world is made, because with no scene there are no shared references to
    // read. The lookups must then give an empty template and a null popup.
    EXPECT_FALSE(ToolProperties::Prefab(ToolName::Plough)) << "no scene, no template";
    EXPECT_EQ(AnimalProperties::Popups(Enums::Animal::Turtle), nullptr);

    TestWorld world;
    auto scene = world.NewScene();
    BuildMainScene(*scene);
    SharedReferences& references = *SharedReferences::Instance;
    bool built = false;
    // A template is a function that fills in a new object. It is replaced after the main scene is
    // built, so that the scene's own setup does not overwrite it, and the flag shows that it ran.
    references.PrefabTools[static_cast<size_t>(ToolName::Plough)] = [&](engine::SceneObject&) {
        built = true;
    };
    // Objects made by the test, so the lookups below can be checked by address against the fields
    // they read.
    references.PopupTurtle = &scene->CreateObject("PopupTurtle");
    references.PrizeTurtle = &scene->CreateObject("PrizeTurtle");

    // Goes from the tool's name through the shared references to the function above, which sets
    // the flag while the object is being made.
    scene->Instantiate(ToolProperties::Prefab(ToolName::Plough));
    EXPECT_TRUE(built);
    // This plant's template was not set by the test, so it must come from the main scene's own
    // content.
    EXPECT_TRUE(GrowableProperties::Prefab(GrowableName::Oat)) << "the content makes every plant";
    EXPECT_EQ(AnimalProperties::Popups(Enums::Animal::Turtle), references.PopupTurtle);
    EXPECT_EQ(AnimalProperties::Prizes(Enums::Animal::Turtle), references.PrizeTurtle);
    EXPECT_NE(references.Turtle, nullptr) << "the turtle waits hidden on the beach";
    EXPECT_EQ(AnimalProperties::Animals(Enums::Animal::Turtle), references.Turtle);
}

}  // namespace
