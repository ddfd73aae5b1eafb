// Every task can be finished in play: each event a task counts is raised by something the player
// does, shown here by doing it through the game and watching a task that counts it move; and
// every plant, product and building a task names can be planted, made or built. The one
// exception is "Watch a video ad from the store", whose advert never plays.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TaskPlay.h"
#include "building/MachineProperties.h"
#include "building/ToolProperties.h"
#include "building/WorkshopProperties.h"
#include "economy/SettingsManager.h"
#include "machines/OilyAnimalManager.h"
#include "market/Marketplace.h"
#include "minigames/RecyclingGame.h"
#include "plants/GrowableProperties.h"
#include "tools/TimedTools.h"
#include "trash/RecycleBin.h"

namespace {

using Enums::GrowableName;
using Enums::MachineName;
using Enums::Product;
using Enums::ToolName;
using Kind = TaskCounts::Kind;

constexpr int kAdvertTask = 9;

/// The event a task's counting listens to, as its owner names it.
std::string EventOf(const TaskCounts& counts) {
    // Neither switch has a default, so a compiler that warns about unhandled enumerators points
    // here when a kind or event is added. A value that gets through ends at the question mark
    // below, which no raiser carries, so the test over all tasks fails for it.
    switch (counts.kind) {
        case Kind::Event:
            switch (counts.event) {
                case TaskPlainEvent::LandExpanded:
                    return "HUDManager::OnLandExpanded";
                case TaskPlainEvent::Recycle:
                    return "UnifiedEvents::OnRecycle";
                case TaskPlainEvent::RewardAdComplete:
                    return "UnifiedEvents::OnRewardAdComplete";
                case TaskPlainEvent::VerticalGardenUsed:
                    return "UnifiedEvents::OnVerticalGardenUsed";
                case TaskPlainEvent::SlotsPlayed:
                    return "UnifiedEvents::OnSlotsPlayed";
                case TaskPlainEvent::OrderCompleted:
                    return "Marketplace::OnOrderCompleted";
                case TaskPlainEvent::FieldPloughed:
                    return "UnifiedEvents::OnFieldPloughed";
            }
            break;
        case Kind::Planted:
            return "BaseClickHandler::OnGrowablePlanted";
        case Kind::Watered:
            return "GrowableManager::OnGrowableWatered";
        case Kind::Added:
            return "UnifiedEvents::OnProductAdded";
        case Kind::CarbonCaptured:
            return "UnifiedEvents::OnCarbonCaptured";
        case Kind::EnergyGameFinished:
        case Kind::EnergyGameWon:
            return "UnifiedEvents::OnTopTrumpCompleted";
        case Kind::DiamondsConverted:
            return "UnifiedEvents::OnDiamondsConverted";
        case Kind::DiamondsSpent:
            return "UnifiedEvents::OnDiamondsChanged";
        case Kind::TrashAdded:
            return "UnifiedEvents::OnTrashAdded";
        case Kind::AnimalCleaned:
            return "OilyAnimalManager::OnAnimalCleaned";
        // Four kinds share this event and differ in what their value names, so one raiser serves
        // them all.
        case Kind::HasMachine:
        case Kind::HasWorkshop:
        case Kind::HasTool:
        case Kind::HasMachineOfClass:
            return "Map::OnElementRegistered";
    }
    return "?";
}

/// One event, a task that counts it, and what a player does that raises it.
struct Raiser {
    // Must be spelled exactly as EventOf returns it, because the test over all tasks matches the
    // two as text. What follows the colons also becomes the test's name and has to be unique in
    // the table.
    const char* event;
    int task;
    int level;
    /// Set while nothing in the game raises the event yet: who is to raise it.
    const char* missing;
    std::function<void(TaskBuildingTest&)> play;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a Raiser would be shown as raw bytes.
void PrintTo(const Raiser& r, std::ostream* os) {
    *os << r.event;
}

// One purchase serves three raisers: it converts diamonds to coins, changes the diamond count and,
// through the task it finishes, brings trash. The diamonds are set first so that there is
// something to convert.
void BuyTheSmallestCoinPack(TaskBuildingTest& t) {
    t.Score().SetDiamonds(20);
    t.play.Do("press HUD/DiamondCounter/ShopButton");
    t.play.Do("run 1");
    t.play.Do("press HUD/IAPMenu/Panel/Coins1k");
    t.play.Do("run 1");
}

/// The energy game's task has seen its game end.
bool TaskOf7Done(TaskBuildingTest& t) {
    return t.TaskOf(7).Completed();
}

// Selects the seed straight through the HUD instead of the menu, then taps the cell, given as x
// and y with a space between. The order matters, since the tap acts on the current selection.
void PlantAt(TaskBuildingTest& t, GrowableName seed, const std::string& cell) {
    t.Hud().SelectSeed(static_cast<int>(seed), nullptr);
    t.play.Do("tap-cell " + cell);
    t.play.Do("frames 2");
}

/// Plants an apple tree, lets it ripen while the game is closed, and picks its apple.
void HarvestAnApple(TaskBuildingTest& t) {
    PlantAt(t, GrowableName::AppleTree, "-3 -3");
    // One second more than the tree needs, so it is past ripening when the game starts again. The
    // tap after that picks instead of planting.
    t.play.Do("clock advance " +
              std::to_string(GrowableProperties::Get(GrowableName::AppleTree).secondsToMature + 1));
    t.Restart();
    t.play.Do("tap-cell -3 -3");
    t.play.Do("run 2");
}

// Each entry only plays its action and leaves the check of the task to TaskRaiserTest. An ASSERT
// inside a lambda leaves only that lambda, so the test's own check still runs afterwards. The
// missing field is null in every entry at present, so none of these tests is skipped.
const Raiser kRaisers[] = {
    {"HUDManager::OnLandExpanded", 1, 2, nullptr,
     [](TaskBuildingTest& t) {
         t.Score().SetCo2(1);
         t.play.Do("press HUD/LendMenuButton");
         t.play.Do("run 1");
         t.play.Do("press HUD/UpgradeMenu/Panel/BuyUpgradeButton");
         t.play.Do("run 1");
     }},
    {"BaseClickHandler::OnGrowablePlanted", 2, 2, nullptr,
     [](TaskBuildingTest& t) { PlantAt(t, GrowableName::AloeVera, "-3 -3"); }},
    {"GrowableManager::OnGrowableWatered", 3, 3, nullptr,
     [](TaskBuildingTest& t) {
         PlantAt(t, GrowableName::SpiderPlant, "-3 -3");
         t.play.Do("run " +
                   std::to_string(
                       GrowableProperties::Get(GrowableName::SpiderPlant).secondsToMature + 1));
         t.play.Do("tap-cell -3 -3");  // harvested, it dries
         t.play.Do("frames 2");
         t.play.Do("tap-cell -3 -3");  // and is watered
         t.play.Do("frames 2");
     }},
    {"UnifiedEvents::OnRecycle", 4, 3, nullptr,
     [](TaskBuildingTest& t) {
         // Trash in the bin, the sorting game opened over it, and the piece put in its bin.
         t.Place(ToolName::RecycleBin, "-3 -3");
         // The lookup is dereferenced at once, so the bin has to be placed before it.
         RecycleBin& bin = *t.play.app().scene().FindObjectOfType<RecycleBin>();
         bin.AddTrash();
         bin.ShowRecyclingGame();
         t.play.Do("frames 2");
         // Read from the game itself, since the test does not fix which piece comes up. An answer
         // other than glass or plastic goes to the fabric bin.
         const Product answer = RecyclingGame::Instance->CorrectAnswer;
         const char* target = answer == Product::RecycledGlass     ? "GlassBin"
                              : answer == Product::RecycledPlastic ? "PlasticBin"
                                                                   : "FabricBin";
         t.play.Do(std::string("press HUD/RecyclingGame/Panel/Bins/") + target);
         t.play.Do("run 1");
     }},
    {"UnifiedEvents::OnProductAdded", 6, 4, nullptr, HarvestAnApple},
    {"UnifiedEvents::OnTopTrumpCompleted", 7, 4, nullptr,
     [](TaskBuildingTest& t) {
         // A whole game, always playing the first category, until the result shows.
         t.play.Do("press HUD/TopTrumpButton");
         t.play.Do("run 1");
         // The test does not know how many rounds a game takes, so it deals until task 7 is done,
         // with 100 rounds as a stop against looping forever.
         for (int guard = 0; guard < 100 && !TaskOf7Done(t); ++guard) {
             t.play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
             t.play.Do("run 1");
             // A press on the deal button does not always lead to the Dealt state, and a category
             // is chosen only there, followed by a second press to go on. In other states the loop
             // simply presses the button again.
             if (t.play.Dump()["topTrumps"]["state"] == "Dealt") {
                 t.play.Do("press HUD/TopTrumpsGame/Panel/Table/PlayerCard/Categories/Cost");
                 t.play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
                 t.play.Do("run 1");
             }
         }
     }},
    {"UnifiedEvents::OnDiamondsConverted", 10, 4, nullptr, BuyTheSmallestCoinPack},
    {"UnifiedEvents::OnDiamondsChanged", 11, 5, nullptr, BuyTheSmallestCoinPack},
    {"UnifiedEvents::OnCarbonCaptured", 14, 5, nullptr, HarvestAnApple},
    {"UnifiedEvents::OnVerticalGardenUsed", 17, 6, nullptr,
     [](TaskBuildingTest& t) {
         t.Place(ToolName::VerticalGarden, "-3 -3");
         PlantAt(t, GrowableName::AloeVera, "-3 -3");
     }},
    {"UnifiedEvents::OnSlotsPlayed", 18, 6, nullptr,
     [](TaskBuildingTest& t) {
         t.Place(MachineName::Slots, "-3 -3");
         t.play.Do("tap-cell -3 -3");
         t.play.Do("run 1");
         t.play.Do("press HUD/SlotsGame/Panel/PlayButton");
         t.play.Do("run 3");
     }},
    {"Marketplace::OnOrderCompleted", 22, 6, nullptr,
     [](TaskBuildingTest& t) {
         Marketplace& market = *Marketplace::Instance;
         ASSERT_FALSE(market.Entries.empty());
         // The stock is set to exactly the amount the first offer asks for, and the click on index
         // 0 takes that same offer. The reference is read before the click, which may change the
         // entries.
         const MarketplaceItem& offer = market.Entries.front();
         t.Score().SetProduct(offer.Product, offer.Amount, true);
         market.OnItemClick(0);
         t.play.Do("run 2");
     }},
    {"UnifiedEvents::OnFieldPloughed", 29, 8, nullptr,
     [](TaskBuildingTest& t) { t.Place(ToolName::Plough, "-3 -3"); }},
    {"UnifiedEvents::OnTrashAdded", 36, 9, nullptr,
     [](TaskBuildingTest& t) {
         // "Convert 20 diamonds to coins" pays its trash into the bin.
         t.Place(ToolName::RecycleBin, "-3 -3");
         // The trash is a reward of task 10, so that task must be open and active beside 36. The
         // test has already called StartWith with 36 alone, hence the second call.
         t.Uncomplete(10);
         t.StartWith(9, {10, 36});
         BuyTheSmallestCoinPack(t);
     }},
    {"OilyAnimalManager::OnAnimalCleaned", 53, 12, nullptr,
     [](TaskBuildingTest& t) {
         t.Place(MachineName::AnimalRescue, "-3 -3");
         t.Score().SetProduct(Product::UniversalCleaner, 1, true);
         OilyAnimalManager& animals = *OilyAnimalManager::Instance;
         // Each level-up may wash an animal up; the seeded draw brings one within a few.
         for (int i = 0; i < 40 && !animals.ShowingAnimal; ++i) {
             SettingsManager::Instance->onLevelUp.Invoke();
         }
         ASSERT_TRUE(animals.ShowingAnimal);
         animals.CleanAnimal();
     }},
    {"Map::OnElementRegistered", 26, 7, nullptr,
     [](TaskBuildingTest& t) { t.Place(MachineName::OilExtractor, "-3 -3"); }},
};

class TaskRaiserTest : public TaskBuildingTest, public ::testing::WithParamInterface<Raiser> {};

TEST_P(TaskRaiserTest, APlayerActionRaisesItAndItsTaskCounts) {
    const Raiser& r = GetParam();
    if (r.missing != nullptr) {
        GTEST_SKIP() << "nothing raises " << r.event << " yet: it is raised by " << r.missing
                     << ", which the game does not have";
    }
    // Must come before the action, so the task is already counting when the event is raised.
    StartWith(r.level, {r.task});
    r.play(*this);
    // One action may finish a task or only move it along, so either a completion or a count above
    // zero will do.
    EXPECT_TRUE(TaskOf(r.task).Completed() || Count(r.task) > 0)
        << r.event << " did not reach task " << r.task;
}

INSTANTIATE_TEST_SUITE_P(Events, TaskRaiserTest, ::testing::ValuesIn(kRaisers),
                         [](const ::testing::TestParamInfo<Raiser>& param) {
                             std::string name = param.param.event;
                             // Drops the owner, because a test name may not hold colons:
                             // UnifiedEvents::OnRecycle becomes OnRecycle.
                             return name.substr(name.find("::") + 2);
                         });

/// Whether a plant, a producing building, a timed tool or the recycling game yields `product`.
bool Yielded(Product product) {
    for (int g = 0; g < Enums::Count<GrowableName>(); ++g) {
        const auto& plant = GrowableProperties::Get(static_cast<GrowableName>(g));
        // A plant that is not for sale does not count as a source, since the player could not buy
        // its seed.
        if (plant.product == product && plant.currency != Enums::Currency::NotForSale) {
            return true;
        }
    }
    for (int b = 0; b < Enums::Count<Enums::Builder>(); ++b) {
        for (const auto& yield : BuilderProperties::ProductList(static_cast<Enums::Builder>(b))) {
            if (yield.product == product) {
                return true;
            }
        }
    }
    for (const TimedToolKind* kind :
         {&Beehive::KIND, &FishingRod::KIND, &MushroomFarm::KIND, &ShrimpCage::KIND}) {
        if (kind->product == product) {
            return true;
        }
    }
    return false;
}

TEST_F(TasksTest, EveryTaskCountsAnEventThatPlayRaisesForThingsThePlayerCanHave) {
    std::set<std::string> raised;
    std::set<std::string> missing;
    for (const Raiser& r : kRaisers) {
        (r.missing ? missing : raised).insert(r.event);
    }
    const Catalogues& catalogues = SettingsManager::Instance->catalogues();
    for (const TaskEntry& entry : TaskProperties::Entries()) {
        SCOPED_TRACE("task " + std::to_string(entry.id));
        const std::string event = EventOf(entry.counts);
        if (entry.id == kAdvertTask) {
            EXPECT_EQ(event, "UnifiedEvents::OnRewardAdComplete");
            continue;
        }
        // An event still waiting for its raiser passes here and is reported by the skip at the
        // end, so it shows without failing.
        EXPECT_TRUE(raised.contains(event) || missing.contains(event))
            << event << " has no raiser in play";
        // One number whose meaning depends on the kind: a plant, a product, a machine, a workshop
        // or a tool. It may be cast only inside the case for its kind.
        const int value = entry.counts.value;
        switch (entry.counts.kind) {
            case Kind::Planted:
            case Kind::Watered:
                EXPECT_NE(GrowableProperties::Get(static_cast<GrowableName>(value)).currency,
                          Enums::Currency::NotForSale);
                break;
            case Kind::Added:
                EXPECT_TRUE(Yielded(static_cast<Product>(value)))
                    << Enums::Name(static_cast<Product>(value)) << " is never made";
                break;
            case Kind::HasMachine:
            case Kind::HasMachineOfClass:
                EXPECT_TRUE(MachineProperties::Prefab(static_cast<MachineName>(value)));
                EXPECT_NE(catalogues.machines[static_cast<MachineName>(value)].currency,
                          Enums::Currency::NotForSale);
                break;
            case Kind::HasWorkshop:
                EXPECT_TRUE(WorkshopProperties::Prefab(static_cast<Enums::WorkshopName>(value)));
                break;
            case Kind::HasTool:
                EXPECT_TRUE(ToolProperties::Prefab(static_cast<ToolName>(value)));
                EXPECT_NE(catalogues.tools[static_cast<ToolName>(value)].currency,
                          Enums::Currency::NotForSale);
                break;
            // For the other kinds no named thing is checked; it is enough that their event has a
            // raiser.
            default:
                break;
        }
    }
    std::string list;
    for (const std::string& event : missing) {
        list += "\n  " + event;
    }
    // Skipping comes last, after every task has been checked, and a failure recorded above still
    // counts as a failure.
    if (!missing.empty()) {
        GTEST_SKIP() << "the tasks counting these events wait for their raisers:" << list;
    }
}

}  // namespace
