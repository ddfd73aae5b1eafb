// The catalogue of tasks, in registration order, and its registration.
#include "tasks/TaskProperties.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "tasks/TaskManager.h"

using Enums::Animal;
using Enums::GrowableName;
using Enums::MachineName;
using Enums::Product;
using Enums::ToolName;
using Enums::WorkshopName;
using Kind = TaskCounts::Kind;

namespace {

// How each row of the table counts and pays, in the words of its columns.
constexpr TaskCounts ListOf(TaskPlainEvent event) {
    // The 0 is a filler, as a plain event has nothing to filter. PlainEvents picks the event and
    // Activation returns an empty action, so each raise counts one: task 4 needs ten raises of
    // OnRecycle.
    return {Kind::Event, 0, event};
}
// The plant travels as an int because all kinds share one value field; Activation casts it back to
// GrowableName. Each matching planting counts one, so task 2 needs seven raises with AloeVera, and
// other plants do not disturb it.
constexpr TaskCounts Planted(GrowableName plant) {
    return {Kind::Planted, static_cast<int>(plant)};
}
// This value stays an int all the way and is compared directly with the argument of
// OnGrowableWatered. GrowableManager is looked up when the task activates, not when this row is
// registered.
constexpr TaskCounts Watered(GrowableName plant) {
    return {Kind::Watered, static_cast<int>(plant)};
}
// Counts units, not raises: for task 6, adding 4 apples and then 6 makes the required 10. What was
// added before the task became active is not counted.
constexpr TaskCounts Added(Product product) {
    return {Kind::Added, static_cast<int>(product)};
}
// Counts the amount each capture reports. Several such rows can be active together, each with its
// own listener: tasks 14 and 15 both unlock at level 5, and a capture of 30 then adds 30 to each.
// What exceeds a task's required count is dropped, not carried over to the next carbon row.
constexpr TaskCounts CarbonCaptured() {
    return {Kind::CarbonCaptured};
}
// Needs no value, because a finished game counts whatever its result.
constexpr TaskCounts EnergyGameFinished() {
    return {Kind::EnergyGameFinished};
}
// Hooks the same event as EnergyGameFinished but counts only true, so while tasks 7 and 8 are both
// active, one won game advances both.
constexpr TaskCounts EnergyGameWon() {
    return {Kind::EnergyGameWon};
}
// The price must equal the diamonds paid in a single conversion. It is not the required count:
// task 10 has price 20 and count 1, so one conversion at 20 completes it, while two at 10 would
// not count.
constexpr TaskCounts DiamondsConverted(int price) {
    return {Kind::DiamondsConverted, price};
}
// Here the required count is in diamonds: task 11 asks for 10, which spending 4 and then 6
// fulfils.
constexpr TaskCounts DiamondsSpent() {
    return {Kind::DiamondsSpent};
}
// Counts the pieces OnTrashAdded reports, so one raise can advance the task by several. The
// Recycle rows count raises of OnRecycle instead, one each.
constexpr TaskCounts TrashAdded() {
    return {Kind::TrashAdded};
}
// The animal's number is matched against the argument of OnAnimalCleaned, one count for each
// matching raise; task 53 needs two with Turtle.
constexpr TaskCounts AnimalCleaned(Animal animal) {
    return {Kind::AnimalCleaned, static_cast<int>(animal)};
}
// For machines found as MachineProducer objects and told apart by Name. Those standing at
// activation count at once, so a player who already owns an Oil Extractor completes task 26 as it
// activates.
constexpr TaskCounts HasMachine(MachineName machine) {
    return {Kind::HasMachine, static_cast<int>(machine)};
}
// For machines recognised by their class. The machine needs a case in CheckIfUserHasOfClass;
// without one, those already standing are not counted and only later registrations are.
constexpr TaskCounts HasMachineOfClass(MachineName machine) {
    return {Kind::HasMachineOfClass, static_cast<int>(machine)};
}
// Workshops are told apart by Name, so a row for another workshop needs no change in
// CheckIfUserHas.
constexpr TaskCounts HasWorkshop(WorkshopName workshop) {
    return {Kind::HasWorkshop, static_cast<int>(workshop)};
}
// Unlike a workshop, a tool needs a case in the ToolName switch of CheckIfUserHas that names its
// class, or the ones already standing are missed.
constexpr TaskCounts HasTool(ToolName tool) {
    return {Kind::HasTool, static_cast<int>(tool)};
}
// Reward and PrizeIcon both take this one value, so what is paid and the icon come from the same
// source. The reward text is a separate column and must be kept in step by hand: changing
// Diamonds(5) does not change "5 diamonds".
constexpr TaskPays Diamonds(int amount) {
    return {TaskPays::Kind::Diamonds, amount};
}
// The amount is in the coins that the reward texts name: task 2 says "100 coins" and pays
// Money(100).
constexpr TaskPays Money(int amount) {
    return {TaskPays::Kind::Money, amount};
}
// Names only how many pieces; there is no product to choose, which is why the reward texts speak
// of random trash.
constexpr TaskPays Trash(int amount) {
    return {TaskPays::Kind::Trash, amount};
}
// The parameters read like the reward text, product and then amount, but TaskPays stores the
// amount first, so the order is swapped here. The other builders leave the product member unset.
constexpr TaskPays Goods(Product product, int amount) {
    return {TaskPays::Kind::Product, amount, product};
}

// ID, unlock level, task text, required count, what it counts, reward text, what it pays.
// Task 51's reward text names bottles of Gherkins, which is what Pickles are (task 31): it
// pays Pickles, so its text, its icon and what the player gets agree.
constexpr std::array<TaskEntry, 91> kCatalogue{{
    {1, 2, "Expand land once", 1, ListOf(TaskPlainEvent::LandExpanded), "5 diamonds", Diamonds(5)},
    {2, 2, "Plant 7 Aloe Vera", 7, Planted(GrowableName::AloeVera), "100 coins", Money(100)},
    {3, 3, "Water 5 Spider Plants", 5, Watered(GrowableName::SpiderPlant),
     "10 random trash in Recycle Bin", Trash(10)},
    {4, 3, "Recycle 10 trash", 10, ListOf(TaskPlainEvent::Recycle), "5 diamonds", Diamonds(5)},
    {5, 3, "Plant 5 Apple Trees", 5, Planted(GrowableName::AppleTree), "1 Clean Glass",
     Goods(Product::CleanGlass, 1)},
    {6, 4, "Collect 10 Apples", 10, Added(Product::Apple), "3 Clean Glasses",
     Goods(Product::CleanGlass, 3)},
    {7, 4, "Play Energy Game", 1, EnergyGameFinished(), "1 diamond", Diamonds(1)},
    {8, 4, "Win energy game 5 times", 5, EnergyGameWon(), "2 diamonds", Diamonds(2)},
    {9, 4, "Watch a video ad from the store", 1, ListOf(TaskPlainEvent::RewardAdComplete),
     "1 diamond", Diamonds(1)},
    {10, 4, "Convert 20 diamonds to coins", 1, DiamondsConverted(20),
     "5 random trash in Recycle Bin", Trash(5)},
    {11, 5, "Spend 10 diamonds", 10, DiamondsSpent(), "5 Tea leaves", Goods(Product::Tea, 5)},
    {12, 5, "Plant 5 Tea trees", 5, Planted(GrowableName::TeaTree), "5 random trash in Recycle Bin",
     Trash(5)},
    {13, 5, "Collect 10 Tea tree leaves", 10, Added(Product::Tea), "200 coins", Money(200)},
    {14, 5, "Capture 50 carbon", 50, CarbonCaptured(), "100 coins", Money(100)},
    {15, 5, "Capture 200 carbon", 200, CarbonCaptured(), "300 coins", Money(300)},
    {16, 6, "Have a bottling building", 1, HasWorkshop(WorkshopName::Bottling), "2 clean plastic",
     Goods(Product::CleanPlastic, 2)},
    {17, 6, "Use the Vertical Garden", 1, ListOf(TaskPlainEvent::VerticalGardenUsed),
     "1 clean glass", Goods(Product::CleanGlass, 1)},
    {18, 6, "Spin the slot machine", 1, ListOf(TaskPlainEvent::SlotsPlayed), "1 diamond",
     Diamonds(1)},
    {19, 6, "Plant 10 Gerbera Daisies", 10, Planted(GrowableName::GerberaDaisy), "5 diamonds",
     Diamonds(5)},
    {20, 6, "Win Energy Game 10 times", 10, EnergyGameWon(), "10 random trash in Recycle Bin",
     Trash(10)},
    {21, 6, "Have 2 Vertical Gardens", 2, HasTool(ToolName::VerticalGarden), "5 Tomatoes",
     Goods(Product::Tomato, 5)},
    {22, 6, "Complete an order in the Marketplace", 1, ListOf(TaskPlainEvent::OrderCompleted),
     "50 Coins", Money(50)},
    {23, 6, "Recycle 20 trash", 20, ListOf(TaskPlainEvent::Recycle), "2 Clean Glasses",
     Goods(Product::CleanGlass, 2)},
    {24, 6, "Produce 20 Vinegar", 20, Added(Product::Vinegar), "10 random trash in Recycle Bin",
     Trash(10)},
    {25, 7, "Capture 200 Carbon", 200, CarbonCaptured(), "200 Coins", Money(200)},
    {26, 7, "Have Oil Extractor", 1, HasMachine(MachineName::OilExtractor),
     "10 random trash in Recycle Bin", Trash(10)},
    {27, 7, "Recycle 40 trash", 40, ListOf(TaskPlainEvent::Recycle), "5 Diamonds", Diamonds(5)},
    {28, 7, "Produce 40 bottles of Tea Tree Oil", 40, Added(Product::TeaTreeOil),
     "2 Wholegrain Flour", Goods(Product::WholegrainFlour, 2)},
    {29, 8, "Plough 10 fields", 10, ListOf(TaskPlainEvent::FieldPloughed), "100 coins", Money(100)},
    {30, 8, "Plant 10 Cucumbers", 10, Planted(GrowableName::Cucumber), "2 Clean Glasses",
     Goods(Product::CleanGlass, 2)},
    {31, 8, "Produce 10 bottles of Gherkins", 10, Added(Product::Pickles), "2 Wholegrain flour",
     Goods(Product::WholegrainFlour, 2)},
    {32, 8, "Recycle 70 trash", 70, ListOf(TaskPlainEvent::Recycle), "10 Wheat",
     Goods(Product::Wheat, 10)},
    {33, 8, "Expand land", 1, ListOf(TaskPlainEvent::LandExpanded), "200 coins", Money(200)},
    {34, 9, "Collect 2 Herrings", 2, Added(Product::Herring), "2 Herrings",
     Goods(Product::Herring, 2)},
    {35, 9, "Produce 5 Pickled Herrings", 5, Added(Product::PickledHerring), "50 Coins", Money(50)},
    {36, 9, "Collect 50 trash", 50, TrashAdded(), "2 Clean Plastic",
     Goods(Product::CleanPlastic, 2)},
    {37, 9, "Recycle 100 trash", 100, ListOf(TaskPlainEvent::Recycle), "3 Strawberries",
     Goods(Product::Strawberry, 3)},
    {38, 9, "Capture 300 carbon", 300, CarbonCaptured(), "5 Diamonds", Diamonds(5)},
    {39, 10, "Have a Solar Oven", 1, HasMachine(MachineName::SolarOven), "5 Tomatoes",
     Goods(Product::Tomato, 5)},
    {40, 10, "Produce 10 Sun Dried Tomatoes", 10, Added(Product::DriedTomato), "5 Clean Plastic",
     Goods(Product::CleanPlastic, 5)},
    {41, 10, "Produce 50 bottles of Vinegar", 50, Added(Product::Vinegar), "200 Coins", Money(200)},
    {42, 10, "Plant 10 Silver Queen Snakes", 10, Planted(GrowableName::SilverQueenSnake),
     "20 Recycled Glass", Goods(Product::RecycledGlass, 20)},
    {43, 10, "Recycle 100 trash", 100, ListOf(TaskPlainEvent::Recycle), "3 Herrings",
     Goods(Product::Herring, 3)},
    {44, 11, "Plant 10 White Peace Lilies", 10, Planted(GrowableName::WhitePeaceLily),
     "5 Clean Glass", Goods(Product::CleanGlass, 5)},
    {45, 11, "Produce 30 bottles of Universal Cleaner", 30, Added(Product::UniversalCleaner),
     "5 Diamonds", Diamonds(5)},
    {46, 11, "Capture 400 Carbon", 400, CarbonCaptured(), "10 Recycled Plastic",
     Goods(Product::RecycledPlastic, 10)},
    {47, 11, "Produce 100 Dried Tomatoes", 100, Added(Product::DriedTomato), "2 Wheat Flour",
     Goods(Product::WholegrainFlour, 2)},
    {48, 11, "Collect 200 trash", 200, TrashAdded(), "3 Vinegar", Goods(Product::Vinegar, 3)},
    {49, 12, "Have a No-Electricity Fridge", 1, HasMachineOfClass(MachineName::NoElectricityFridge),
     "1 Universal Cleaner", Goods(Product::UniversalCleaner, 1)},
    {50, 12, "Plant 20 Silver Queen Snakes", 20, Planted(GrowableName::SilverQueenSnake),
     "1 Universal Cleaner", Goods(Product::UniversalCleaner, 1)},
    {51, 12, "Have an Animal Rescue Station", 1, HasMachineOfClass(MachineName::AnimalRescue),
     "2 bottles of Gherkins", Goods(Product::Pickles, 2)},
    {52, 12, "Have a Beehive", 1, HasTool(ToolName::Beehive), "2 bottles of Tea Tree Oil",
     Goods(Product::TeaTreeOil, 2)},
    {53, 12, "Clean 2 Turtles", 2, AnimalCleaned(Animal::Turtle), "2 Wholegrain Flour",
     Goods(Product::WholegrainFlour, 2)},
    {54, 13, "Collect 5 Honey", 5, Added(Product::Honey), "2 Strawberries",
     Goods(Product::Strawberry, 2)},
    {56, 13, "Make 30 Strawberry Teas", 30, Added(Product::StrawberryTea), "3 Clean Plastic",
     Goods(Product::CleanPlastic, 3)},
    {57, 13, "Plant 20 Strawberry", 20, Planted(GrowableName::Strawberry), "3 Herrings",
     Goods(Product::Herring, 3)},
    {58, 13, "Capture 500 Carbon", 500, CarbonCaptured(), "500 Coins", Money(500)},
    {59, 14, "Have a Windmill", 1, HasMachine(MachineName::Windmill), "4 Wheat",
     Goods(Product::Wheat, 4)},
    {60, 14, "Plant 10 Wheat", 10, Planted(GrowableName::Wheat), "5 Diamonds", Diamonds(5)},
    {61, 14, "Harvest 50 Wheat", 50, Added(Product::Wheat), "5 Clean Glass",
     Goods(Product::CleanGlass, 5)},
    {62, 14, "Produce 50 Wholegrain flour", 50, Added(Product::WholegrainFlour),
     "5 Universal Cleaner", Goods(Product::UniversalCleaner, 5)},
    {63, 14, "Bake 30 Wholegrain Breads", 30, Added(Product::WholegrainBread), "100 Coins",
     Money(100)},
    {64, 15, "Plant 10 Oats", 10, Planted(GrowableName::Oat), "2 Honey", Goods(Product::Honey, 2)},
    {65, 15, "Collect 50 Oats", 50, Added(Product::Oat), "5 Honey", Goods(Product::Honey, 5)},
    {66, 15, "Bake 10 Honey Oat Rolls", 10, Added(Product::HoneyOatRoll), "50 Coins", Money(50)},
    {67, 15, "Capture 500 Carbon", 500, CarbonCaptured(), "500 Coins", Money(500)},
    {68, 15, "Produce 30 Apple Jam", 30, Added(Product::AppleJam), "1 Diamond", Diamonds(1)},
    {69, 16, "Have a Mushroom Farm", 1, HasTool(ToolName::MushroomFarm), "1 Diamond", Diamonds(1)},
    {70, 16, "Collect 5 Mushrooms", 5, Added(Product::Mushroom), "5 Recycled Plastic",
     Goods(Product::RecycledPlastic, 5)},
    {71, 16, "Produce 20 Oat Flour", 20, Added(Product::OatFlour), "3 Clean Glasses",
     Goods(Product::CleanGlass, 3)},
    {72, 16, "Bake 30 Honey Oat Rolls", 30, Added(Product::HoneyOatRoll), "2 Diamonds",
     Diamonds(2)},
    {73, 16, "Win 10 Energy Games", 10, EnergyGameWon(), "5 Pickled Herrings",
     Goods(Product::PickledHerring, 5)},
    {74, 17, "Have a Clothing Factory", 1, HasWorkshop(WorkshopName::Clothing),
     "5 Recycled Clothes", Goods(Product::RecycledCloth, 5)},
    {75, 17, "Produce 20 T-Shirts", 20, Added(Product::TShirt), "50 Coins", Money(50)},
    {76, 17, "Bake 50 Strawberry Cakes", 50, Added(Product::StrawberryCake), "5 Universal Cleaner",
     Goods(Product::UniversalCleaner, 5)},
    {77, 17, "Plough 100 fields", 100, ListOf(TaskPlainEvent::FieldPloughed), "100 Coins",
     Money(100)},
    {78, 17, "Capture 500 Carbon", 500, CarbonCaptured(), "500 Coins", Money(500)},
    {79, 18, "Have a Solar Cooker", 1, HasMachine(MachineName::SolarCooker), "2 Apples",
     Goods(Product::Apple, 2)},
    {80, 18, "Plant 10 Lemon Trees", 10, Planted(GrowableName::LemonTree), "2 Clean Glass",
     Goods(Product::CleanGlass, 2)},
    {81, 18, "Collect 50 Lemons", 50, Added(Product::Lemon), "5 Honey", Goods(Product::Honey, 5)},
    {82, 18, "Produce 40 Strawberry Jam", 40, Added(Product::StrawberryJam), "5 Pickled Herrings",
     Goods(Product::PickledHerring, 5)},
    {83, 18, "Produce 40 Lemon Curd", 40, Added(Product::LemonCurd), "5 Strawberries",
     Goods(Product::Strawberry, 5)},
    {84, 19, "Have a Shrimp Cage", 1, HasTool(ToolName::ShrimpCage), "2 Clean Plastic",
     Goods(Product::CleanPlastic, 2)},
    {85, 19, "Collect 10 Shrimps", 10, Added(Product::Shrimp), "5 Clean Plastic",
     Goods(Product::CleanPlastic, 5)},
    {86, 19, "Produce 40 Apple Jam", 40, Added(Product::AppleJam), "5 Lemon Curd",
     Goods(Product::LemonCurd, 5)},
    {87, 19, "Capture 500 Carbon", 500, CarbonCaptured(), "500 Coins", Money(500)},
    {88, 19, "Sort 300 recycled material", 300, ListOf(TaskPlainEvent::Recycle), "10 Diamonds",
     Diamonds(10)},
    {90, 20, "Make 20 Lemon Cordial", 20, Added(Product::LemonCordial), "3 Clean Glass",
     Goods(Product::CleanGlass, 3)},
    {91, 20, "Have an Aqua Garden", 1, HasTool(ToolName::AquaGarden), "2 Shrimps",
     Goods(Product::Shrimp, 2)},
    {92, 20, "Capture 500 Carbon", 500, CarbonCaptured(), "10 Diamonds", Diamonds(10)},
    {93, 20, "Produce 40 Lemon Cordial", 40, Added(Product::LemonCordial), "200 Coins", Money(200)},
}};

}  // namespace

// Reads no task and no member, only the table itself. The span stays valid for the whole run
// because the table has static storage. An index is not an ID: the IDs skip 55 and 89, so from
// task 56 on they drift apart.
std::span<const TaskEntry> TaskProperties::Entries() {
    return kCatalogue;
}

// Builds every task but activates none; TaskManager::Start calls ManageTasks afterwards. It runs
// inside Start's StoreBatch, so the state each task writes back goes out in one commit. The
// table's order is the order of offer: at level 3 with nothing completed, tasks 1 to 5 fill the
// five places, and at level 4 task 6 waits until one is free.
TaskProperties::TaskProperties(TaskManager& manager) : manager_(manager) {
    for (const TaskEntry& entry : kCatalogue) {
        // One TaskCounts feeds both routes, and a row uses just one of them: ListOf rows get
        // events and an empty activation, the others an activation and no events. Filling both for
        // one row would count the same occurrence twice.
        RegisterTask(entry.id, Reward(entry.pays), entry.text, entry.reward, entry.level,
                     entry.count, PrizeIcon(entry.pays), PlainEvents(entry.counts),
                     Activation(entry.counts, entry.id));
    }
}

// Takes the action, events and activation by value so that they can be moved into the task. The
// texts are copied into strings, because a Task owns its descriptions.
void TaskProperties::RegisterTask(int id, Task::Action onComplete, std::string_view taskDescription,
                                  std::string_view rewardDescription, int unlockLevel,
                                  int eventCount, const engine::Sprite* prizeIcon,
                                  std::vector<TaskEvent> events, Task::Action onActivate) {
    // Must run before the Task is constructed, since the constructor already writes to the store.
    // Two tasks with one ID would share the "_c", "_ec" and "_s" keys and overwrite each other's
    // progress, and listeners could reach only one of them through Find. For the same reason,
    // changing the ID of an existing row cuts it off from the progress stored for it.
    if (TaskDictionary.contains(id)) {
        throw std::logic_error("the task catalogue has two tasks with the ID " +
                               std::to_string(id));
    }
    auto task = std::make_unique<Task>(manager_, Enums::TaskType::Action, std::move(onComplete),
                                       std::move(events), std::string(taskDescription),
                                       std::string(rewardDescription), unlockLevel, eventCount, id,
                                       prizeIcon, std::move(onActivate));
    // The pointer has to be taken before the move below, which leaves task empty. The dictionary
    // does not own the task; the pointer stays valid while TaskList grows, because only the
    // unique_ptr moves and not the Task.
    TaskDictionary[id] = task.get();
    // Appending keeps catalogue order, which ManageTasks relies on when it chooses tasks.
    // Registration must be over before ManageTasks walks this list: growing the vector during a
    // walk would invalidate its iterators, and an activation can start a second walk inside the
    // first.
    TaskList.push_back(std::move(task));
}

// Uses find because operator[] would insert an empty entry for an unknown ID and cannot be called
// in a const method. An ID outside the catalogue, such as 55, gives nullptr, which Count checks
// for. Completed tasks are still found, so callers must test Active themselves.
Task* TaskProperties::Find(int id) const {
    const auto it = TaskDictionary.find(id);
    return it == TaskDictionary.end() ? nullptr : it->second;
}
