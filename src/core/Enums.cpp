/*
 * Turns enumeration values into their spelled names. Each Name overload holds a constant table in
 * the order of the enumeration's values and passes it to one shared lookup, which does the range
 * check and answers "?" for a value without an entry. The link between value and name is position
 * alone, so a value appended to an enumeration needs its name appended here. The returned pointers
 * refer to string literals, which last for the whole run and must not be freed.
 */
#include "core/Enums.h"

#include <cstddef>

namespace Enums {

namespace {
// N is deduced from the table passed in, so the bound follows the table's real length and not the
// enumeration's. A value whose name has not been added yet therefore gives "?" instead of a read
// past the end.
template <class E, size_t N>
const char* Lookup(E value, const char* const (&names)[N], int first = 0) {
    // Subtracting `first` maps the enumeration's lowest value to index 0.
    int index = static_cast<int>(value) - first;
    // Both ends are tested because these enumerations have a fixed 32-bit type, so a number cast
    // from stored data may be negative or too large and still arrive here. N is cast to int to
    // keep the comparison signed.
    return index >= 0 && index < static_cast<int>(N) ? names[index] : "?";
}
}  // namespace

const char* Name(GameState v) {
    static const char* const names[] = {"Initializing", "Gameplay"};
    return Lookup(v, names);
}

// LandMenu keeps its place at 13 although that state is never entered; dropping it would shift
// each later name by one, and UpgradeMenu, 14, would be reported as RecyclingGame.
const char* Name(HUDState v) {
    static const char* const names[] = {
        "Initialized",     "SeedsMenu",          "ToolsMenu",    "MachinesMenu",
        "WorkshopsMenu",   "ShedMenu",           "SeedSelected", "ToolSelected",
        "MachineSelected", "WorkshopSelected",   "InfoPopup",    "IAPMenu",
        "LevelUp",         "LandMenu",           "UpgradeMenu",  "RecyclingGame",
        "MarketMenu",      "BuilderMenu",        "SlotsGame",    "LandInfo",
        "TopTrumpsGame",   "AnimalCleanedPopup", "FridgeMenu",   "Tutorial",
        "AdOptionMenu",    "TaskComplete",       "TaskPopup"};
    return Lookup(v, names);
}

const char* Name(GrowableType v) {
    static const char* const names[] = {"Plant", "Tree", "Bush", "Crop"};
    return Lookup(v, names);
}

// One name per line in value order, so the index can be counted: Cucumber is the eighth line and
// has value 7.
const char* Name(GrowableName v) {
    static const char* const names[] = {"AloeVera",
                                        "SpiderPlant",
                                        "AppleTree",
                                        "WeepingFig",
                                        "TeaTree",
                                        "GerberaDaisy",
                                        "RedEyedDracaenaBush",
                                        "Cucumber",
                                        "SilverQueenSnake",
                                        "Tomato",
                                        "WhitePeaceLily",
                                        "PinkAzaleaBush",
                                        "Strawberry",
                                        "Wheat",
                                        "Oat",
                                        "GoldenPothos",
                                        "YellowChrysanthemum",
                                        "LemonTree",
                                        "OakTree",
                                        "EnglishIvy"};
    return Lookup(v, names);
}

const char* Name(ToolName v) {
    static const char* const names[] = {
        "RecycleBin",  "CompostingBin", "VerticalGarden", "Plough",     "FishingRod",
        "HydroGarden", "Beehive",       "MushroomFarm",   "ShrimpCage", "AquaGarden"};
    return Lookup(v, names);
}

// Short forms without the word Workshop; the Builder overload spells the same two buildings
// BottlingWorkshop and ClothingWorkshop, so the two outputs do not match as text.
const char* Name(WorkshopName v) {
    static const char* const names[] = {"Bottling", "Clothing"};
    return Lookup(v, names);
}

// The last name repeats the enumerator's own spelling, so a search for the dumped text finds the
// code.
const char* Name(MachineName v) {
    static const char* const names[] = {
        "Distiller",    "CleaningStation",     "Slots",       "OceanBedCleaner",     "OilExtractor",
        "OceanCleaner", "AnimalRescue",        "SolarOven",   "NoElectricityFridge", "Windmill",
        "DistillerL2",  "OceanPlasticCleaner", "SolarCooker", "TidalEnegry"};
    return Lookup(v, names);
}

const char* Name(Currency v) {
    static const char* const names[] = {"Money", "Diamond", "NotForSale"};
    return Lookup(v, names);
}

const char* Name(MapElementName v) {
    static const char* const names[] = {"Empty",    "Shore", "Shed",    "WaterTank", "Trash",
                                        "Growable", "Tool",  "Machine", "Workshop",  "Ocean"};
    return Lookup(v, names);
}

// The order is that of the stored numbers, not of a plant's life: Young comes last, at 3.
const char* Name(GrowableState v) {
    static const char* const names[] = {"Ripe", "Dry", "Dead", "Young"};
    return Lookup(v, names);
}

// Some names also occur among the plants with other numbers: Cucumber is 12 here and 7 as a plant.
// A name or number from a dump has meaning only together with its enumeration.
const char* Name(Product v) {
    static const char* const names[] = {"Salt",
                                        "RecycledGlass",
                                        "RecycledPlastic",
                                        "RecycledCloth",
                                        "CleanGlass",
                                        "CleanPlastic",
                                        "Apple",
                                        "Compost",
                                        "Tea",
                                        "Vinegar",
                                        "TeaTreeOil",
                                        "Pickles",
                                        "Cucumber",
                                        "Herring",
                                        "PickledHerring",
                                        "UniversalCleaner",
                                        "Tomato",
                                        "Honey",
                                        "Strawberry",
                                        "StrawberryTea",
                                        "WholegrainBread",
                                        "WholegrainFlour",
                                        "Wheat",
                                        "HoneyOatRoll",
                                        "Oat",
                                        "Mushroom",
                                        "OatFlour",
                                        "StrawberryCake",
                                        "TShirt",
                                        "StrawberryJam",
                                        "Lemon",
                                        "LemonCurd",
                                        "AppleJam",
                                        "LemonCordial",
                                        "DriedShrimp",
                                        "Shrimp",
                                        "DriedTomato"};
    return Lookup(v, names);
}

// Numbered independently of MachineName: CleaningStation is 0 here and 1 there, so a value of one
// cannot be cast to the other.
const char* Name(Builder v) {
    static const char* const names[] = {"CleaningStation", "BottlingWorkshop", "OilExtractor",
                                        "SolarOven",       "SolarCooker",      "ClothingWorkshop",
                                        "Windmill"};
    return Lookup(v, names);
}

const char* Name(TopTrumpCardType v) {
    static const char* const names[] = {
        "Solar",      "Hydroelectric", "Tidal", "Geothermal", "SolarTower", "Coal",   "Bio",
        "NaturalGas", "Incineration",  "Wind",  "Wave",       "Oil",        "Nuclear"};
    return Lookup(v, names);
}

const char* Name(TopTrumpCardCategory v) {
    static const char* const names[] = {"Cost", "Reliability", "LifeSpan", "Friendliness",
                                        "Danger"};
    return Lookup(v, names);
}

const char* Name(TopTrumpCardState v) {
    static const char* const names[] = {"Initialized", "Dealt", "Chosen", "Over"};
    return Lookup(v, names);
}

// A table of one entry, so every value but 0 gives "?".
const char* Name(Animal v) {
    static const char* const names[] = {"Turtle"};
    return Lookup(v, names);
}

const char* Name(FoodHolder v) {
    static const char* const names[] = {"Shed", "Fridge"};
    return Lookup(v, names);
}

// These name lessons, not the objects they teach: RecyclingBin is the lesson, while the tool
// itself is named RecycleBin.
const char* Name(Tutorials v) {
    static const char* const names[] = {
        "Menus",     "Land",        "RecyclingBin",    "RecyclingGame",
        "AppleTree", "Marketplace", "CleaningStation", "OceanBedCleaner",
        "Cucumber",  "TopTrump",    "CleanTurtle",     "Distiller"};
    return Lookup(v, names);
}

// Opposite sides sit next to each other, 0 with 1 and 2 with 3, so stepping through the values
// does not go round the compass.
const char* Name(Direction v) {
    static const char* const names[] = {"NORTH", "SOUTH", "EAST", "WEST"};
    return Lookup(v, names);
}

const char* Name(NotificationType v) {
    static const char* const names[] = {"GrowableMatured", "ProductReady", "OrderCompleted"};
    // This enumeration begins at 1, hence the explicit first value: 1 becomes index 0,
    // GrowableMatured, and 3 becomes index 2, OrderCompleted. A value of 0 becomes -1 and gives
    // "?". With the default of 0, each name would be one off and 3 would find none.
    return Lookup(v, names, 1);
}

const char* Name(TaskType v) {
    static const char* const names[] = {"Action", "Having"};
    return Lookup(v, names);
}

}  // namespace Enums
