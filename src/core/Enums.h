#pragma once

#include <cstdint>
#include <type_traits>

/// The game's shared vocabulary. Every value below is stored as an integer in saves and map
/// records: never renumber, only append.
namespace Enums {

/// The game-wide state kept by StateManager.
enum class GameState : int32_t { Initializing = 0, Gameplay = 1 };

/// The state stack of the heads-up display; one value per open menu, panel or mode.
enum class HUDState : int32_t {
    Initialized = 0,
    SeedsMenu = 1,
    ToolsMenu = 2,
    MachinesMenu = 3,
    WorkshopsMenu = 4,
    ShedMenu = 5,
    SeedSelected = 6,
    ToolSelected = 7,
    MachineSelected = 8,
    WorkshopSelected = 9,
    InfoPopup = 10,
    IAPMenu = 11,
    LevelUp = 12,
    LandMenu = 13,  ///< never entered: the land purchase uses UpgradeMenu
    UpgradeMenu = 14,
    RecyclingGame = 15,
    MarketMenu = 16,
    BuilderMenu = 17,
    SlotsGame = 18,
    LandInfo = 19,
    TopTrumpsGame = 20,
    AnimalCleanedPopup = 21,
    FridgeMenu = 22,
    Tutorial = 23,
    AdOptionMenu = 24,
    TaskComplete = 25,
    TaskPopup = 26,
};

/// Where a plant may be planted and how many harvests it gives.
enum class GrowableType : int32_t { Plant = 0, Tree = 1, Bush = 2, Crop = 3 };

/// The 20 plants; stored in map records as "type".
enum class GrowableName : int32_t {
    AloeVera = 0,
    SpiderPlant = 1,
    AppleTree = 2,
    WeepingFig = 3,
    TeaTree = 4,
    GerberaDaisy = 5,
    RedEyedDracaenaBush = 6,
    Cucumber = 7,
    SilverQueenSnake = 8,
    Tomato = 9,
    WhitePeaceLily = 10,
    PinkAzaleaBush = 11,
    Strawberry = 12,
    Wheat = 13,
    Oat = 14,
    GoldenPothos = 15,
    YellowChrysanthemum = 16,
    LemonTree = 17,
    OakTree = 18,
    EnglishIvy = 19,
};

/// The 10 tools; stored in map records as "type".
enum class ToolName : int32_t {
    RecycleBin = 0,
    CompostingBin = 1,
    VerticalGarden = 2,
    Plough = 3,
    FishingRod = 4,
    HydroGarden = 5,
    Beehive = 6,
    MushroomFarm = 7,
    ShrimpCage = 8,
    AquaGarden = 9,
};

/// The 2 workshops; stored in map records as "type".
enum class WorkshopName : int32_t { Bottling = 0, Clothing = 1 };

/// The 14 machines; stored in map records as "type". Member 13 keeps its stored spelling.
enum class MachineName : int32_t {
    Distiller = 0,
    CleaningStation = 1,
    Slots = 2,
    OceanBedCleaner = 3,
    OilExtractor = 4,
    OceanCleaner = 5,
    AnimalRescue = 6,
    SolarOven = 7,
    NoElectricityFridge = 8,
    Windmill = 9,
    DistillerL2 = 10,
    OceanPlasticCleaner = 11,
    SolarCooker = 12,
    TidalEnegry = 13,
};

/// What a price is paid in; NotForSale marks an item that cannot be bought now.
enum class Currency : int32_t { Money = 0, Diamond = 1, NotForSale = 2 };

/// The kind of a registered map element ("elem" records, MAP_ALLOCATIONS), and in the
/// buildables catalogue the kind of ground an element must stand on.
enum class MapElementName : int32_t {
    Empty = 0,  ///< no element; as ground: ordinary free land
    Shore = 1,
    Shed = 2,
    WaterTank = 3,
    Trash = 4,
    Growable = 5,
    Tool = 6,
    Machine = 7,
    Workshop = 8,
    Ocean = 9,
};

/// The state of a planted plant; stored in plant records. Young is the highest value.
enum class GrowableState : int32_t { Ripe = 0, Dry = 1, Dead = 2, Young = 3 };

/// The 37 products; the product stock is an array of 37 counters in this order.
enum class Product : int32_t {
    Salt = 0,
    RecycledGlass = 1,
    RecycledPlastic = 2,
    RecycledCloth = 3,
    CleanGlass = 4,
    CleanPlastic = 5,
    Apple = 6,
    Compost = 7,
    Tea = 8,
    Vinegar = 9,
    TeaTreeOil = 10,
    Pickles = 11,
    Cucumber = 12,
    Herring = 13,
    PickledHerring = 14,
    UniversalCleaner = 15,
    Tomato = 16,
    Honey = 17,
    Strawberry = 18,
    StrawberryTea = 19,
    WholegrainBread = 20,
    WholegrainFlour = 21,
    Wheat = 22,
    HoneyOatRoll = 23,
    Oat = 24,
    Mushroom = 25,
    OatFlour = 26,
    StrawberryCake = 27,
    TShirt = 28,
    StrawberryJam = 29,
    Lemon = 30,
    LemonCurd = 31,
    AppleJam = 32,
    LemonCordial = 33,
    DriedShrimp = 34,
    Shrimp = 35,
    DriedTomato = 36,
};

/// The production buildings whose product lists and batch amounts are catalogued.
enum class Builder : int32_t {
    CleaningStation = 0,
    BottlingWorkshop = 1,
    OilExtractor = 2,
    SolarOven = 3,
    SolarCooker = 4,
    ClothingWorkshop = 5,
    Windmill = 6,
};

/// The 13 energy cards of the card game.
enum class TopTrumpCardType : int32_t {
    Solar = 0,
    Hydroelectric = 1,
    Tidal = 2,
    Geothermal = 3,
    SolarTower = 4,
    Coal = 5,
    Bio = 6,
    NaturalGas = 7,
    Incineration = 8,
    Wind = 9,
    Wave = 10,
    Oil = 11,
    Nuclear = 12,
};

/// The compared values of an energy card.
enum class TopTrumpCardCategory : int32_t {
    Cost = 0,
    Reliability = 1,
    LifeSpan = 2,
    Friendliness = 3,
    Danger = 4,
};

/// The state of a card on the table.
enum class TopTrumpCardState : int32_t { Initialized = 0, Dealt = 1, Chosen = 2, Over = 3 };

/// The animals that can be rescued.
enum class Animal : int32_t { Turtle = 0 };

/// The stores that hold products; the names appear in a player message.
enum class FoodHolder : int32_t { Shed = 0, Fridge = 1 };

/// The scripted tutorials; one stored "shown" flag per value.
enum class Tutorials : int32_t {
    Menus = 0,
    Land = 1,
    RecyclingBin = 2,
    RecyclingGame = 3,
    AppleTree = 4,
    Marketplace = 5,
    CleaningStation = 6,
    OceanBedCleaner = 7,
    Cucumber = 8,
    TopTrump = 9,
    CleanTurtle = 10,
    Distiller = 11,
};

/// The side from which the tutorial's pointer and bubble point at a target.
enum class Direction : int32_t { NORTH = 0, SOUTH = 1, EAST = 2, WEST = 3 };

/// The kinds of local reminder; there is no value 0.
enum class NotificationType : int32_t { GrowableMatured = 1, ProductReady = 2, OrderCompleted = 3 };

/// How a task counts.
enum class TaskType : int32_t { Action = 0, Having = 1 };

/// The last value of each enumeration; GetMaxValue adds one.
template <class E>
struct LastValue;
template <>
struct LastValue<GameState> {
    static constexpr auto value = GameState::Gameplay;
};
template <>
struct LastValue<HUDState> {
    static constexpr auto value = HUDState::TaskPopup;
};
template <>
struct LastValue<GrowableType> {
    static constexpr auto value = GrowableType::Crop;
};
template <>
struct LastValue<GrowableName> {
    static constexpr auto value = GrowableName::EnglishIvy;
};
template <>
struct LastValue<ToolName> {
    static constexpr auto value = ToolName::AquaGarden;
};
template <>
struct LastValue<WorkshopName> {
    static constexpr auto value = WorkshopName::Clothing;
};
template <>
struct LastValue<MachineName> {
    static constexpr auto value = MachineName::TidalEnegry;
};
template <>
struct LastValue<Currency> {
    static constexpr auto value = Currency::NotForSale;
};
template <>
struct LastValue<MapElementName> {
    static constexpr auto value = MapElementName::Ocean;
};
template <>
struct LastValue<GrowableState> {
    static constexpr auto value = GrowableState::Young;
};
template <>
struct LastValue<Product> {
    static constexpr auto value = Product::DriedTomato;
};
template <>
struct LastValue<Builder> {
    static constexpr auto value = Builder::Windmill;
};
template <>
struct LastValue<TopTrumpCardType> {
    static constexpr auto value = TopTrumpCardType::Nuclear;
};
template <>
struct LastValue<TopTrumpCardCategory> {
    static constexpr auto value = TopTrumpCardCategory::Danger;
};
template <>
struct LastValue<TopTrumpCardState> {
    static constexpr auto value = TopTrumpCardState::Over;
};
template <>
struct LastValue<Animal> {
    static constexpr auto value = Animal::Turtle;
};
template <>
struct LastValue<FoodHolder> {
    static constexpr auto value = FoodHolder::Fridge;
};
template <>
struct LastValue<Tutorials> {
    static constexpr auto value = Tutorials::Distiller;
};
template <>
struct LastValue<Direction> {
    static constexpr auto value = Direction::WEST;
};
template <>
struct LastValue<NotificationType> {
    static constexpr auto value = NotificationType::OrderCompleted;
};
template <>
struct LastValue<TaskType> {
    static constexpr auto value = TaskType::Having;
};

/// The enumeration's last value plus one: the length of arrays indexed by it.
template <class E>
constexpr int Count() {
    return static_cast<int>(LastValue<E>::value) + 1;
}

/// True when `value` names a member of E (every enumeration here is contiguous from its first
/// value, which is 0 except for NotificationType).
template <class E>
constexpr bool IsDefined(int64_t value) {
    constexpr int64_t first = std::is_same_v<E, NotificationType> ? 1 : 0;
    return value >= first && value < Count<E>();
}

/// The value's name as the code spells it (for the driver's dump and for logs).
const char* Name(GameState v);
const char* Name(HUDState v);
const char* Name(GrowableType v);
const char* Name(GrowableName v);
const char* Name(ToolName v);
const char* Name(WorkshopName v);
const char* Name(MachineName v);
const char* Name(Currency v);
const char* Name(MapElementName v);
const char* Name(GrowableState v);
const char* Name(Product v);
const char* Name(Builder v);
const char* Name(TopTrumpCardType v);
const char* Name(TopTrumpCardCategory v);
const char* Name(TopTrumpCardState v);
const char* Name(Animal v);
const char* Name(FoodHolder v);
const char* Name(Tutorials v);
const char* Name(Direction v);
const char* Name(NotificationType v);
const char* Name(TaskType v);

}  // namespace Enums
