// The task list as a player meets it: which tasks are in the list at each level, what counts for
// them and what does not, what they pay, the "new" markers, and what survives a restart. Each
// story plays a headless game; the tasks wanted first in the list are put there by storing every
// earlier task as completed, as a player who has done them would have it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TaskPlay.h"
#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "plants/GrowableManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "production/ProductProperties.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskProperties.h"
#include "trash/RecycleBin.h"

namespace {

using Enums::GrowableName;
using Enums::Product;
using json = nlohmann::ordered_json;

// An ID of 1 at the start, 93 at the end, 91 distinct IDs and neither 55 nor 89 leave one possible
// set, because 93 - 2 = 91. A task added or taken out therefore has to change several of these
// checks together.
TEST(TaskCatalogueTest, HoldsNinetyOneTasksInAscendingUniqueIdsWithoutFiftyFiveAndEightyNine) {
    const auto entries = TaskProperties::Entries();
    ASSERT_EQ(entries.size(), 91u);
    std::set<int> ids;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].id);
        EXPECT_TRUE(ids.insert(entries[i].id).second) << "an ID stored twice";
        if (i > 0) {
            // IDs must rise strictly, while levels may repeat but not fall. A walk through the
            // catalogue in ID order thus meets the tasks of lower levels first.
            EXPECT_LT(entries[i - 1].id, entries[i].id);
            EXPECT_LE(entries[i - 1].level, entries[i].level);
        }
        EXPECT_GE(entries[i].count, 1);
    }
    EXPECT_EQ(ids.count(55) + ids.count(89), 0u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 93);
}

TEST_F(TasksTest, ASecondTaskWithTheSameIdIsRefused) {
    TaskProperties& catalogue = *TaskManager::Instance->taskProperties();
    // ID 2 is already in the catalogue, so the call must throw. The size check afterwards makes
    // sure the refused task was not appended before the exception left the method.
    EXPECT_THROW(catalogue.RegisterTask(2, {}, "Again", "nothing", 1, 1, nullptr, {}, {}),
                 std::logic_error);
    EXPECT_EQ(catalogue.TaskList.size(), 91u);
}

TEST_F(TasksTest, AFirstStartListsTheTasksOfItsLevelInIdOrderAtMostFive) {
    struct Case {
        int level;
        std::vector<int> active;
    };
    // Level 1 has no task, level 2 has two, and level 3 is enough for a full list. Level 20
    // expects the same five as level 3: with more tasks eligible than rows, the lowest IDs win.
    const Case cases[] = {{1, {}}, {2, {1, 2}}, {3, {1, 2, 3, 4, 5}}, {20, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A first start as far as the tasks go: none of them has stored anything yet.
        for (const TaskEntry& entry : TaskProperties::Entries()) {
            // Each task stores up to three keys: "_c" for completed, "_ec" for its count and "_s"
            // for seen. They are deleted in every round because the cases share one store, and
            // what the level 2 start wrote would otherwise still be there for level 3.
            for (const char* suffix : {"_c", "_ec", "_s"}) {
                play.app().store().DeleteKey(std::to_string(entry.id) + suffix);
            }
        }
        StartWith(c.level);
        EXPECT_EQ(ActiveIds(), c.active);
        EXPECT_EQ(TaskManager::Instance->ActiveTasks(), static_cast<int>(c.active.size()));
        // Every task has written its state at the start, seen or not.
        EXPECT_EQ(StoredInt("93_c"), 0);
        EXPECT_EQ(StoredInt("93_ec"), 0);
        // The seen key stays absent until the list has been opened, unlike the other two, which
        // are written as 0 at the start.
        EXPECT_FALSE(play.app().store().HasKey("93_s"));
    }
}

TEST_F(TasksTest, ALevelUpFillsTheListAndACompletionAddsTheNextEligibleTaskAtTheBottom) {
    StartWith(2);
    ASSERT_EQ(ActiveIds(), (std::vector<int>{1, 2}));
    // SetExperience takes an amount to add, not a new total, so the distance between the two level
    // thresholds is passed.
    Score().SetExperience(ExperienceFor(3) - ExperienceFor(2));
    play.Do("run 1");
    EXPECT_EQ(ActiveIds(), (std::vector<int>{1, 2, 3, 4, 5}));

    Score().SetExperience(ExperienceFor(4) - ExperienceFor(3));
    play.Do("run 1");
    ASSERT_EQ(ActiveIds(), (std::vector<int>{1, 2, 3, 4, 5})) << "five is the limit";
    // The list was full when level 4 was reached, so task 6 had to wait. Completing task 1 frees a
    // row, and the next frame shows the others moved up with 6 behind them.
    Hud().OnLandExpanded.Invoke();  // task 1: "Expand land once"
    play.Do("frames 1");
    EXPECT_EQ(ActiveIds(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(TaskManager::Instance->ActiveTasks(), 5);
    const engine::SceneObject& list = *TaskManager::Instance->TaskList;
    ASSERT_EQ(list.childCount(), 5u);
    // Rows are children of the list in display order, so index 4 is the bottom one. The count of
    // five before it also proves that the row of task 1 has left the list.
    EXPECT_EQ(list.child(4), TaskOf(6).TaskRow());
    EXPECT_EQ(RowText(6, {0}), "Collect 10 Apples");
    // The numbers are child indexes down from the row: {0} is the description, {1, 1} the reward
    // text and {2} the progress as count/goal. A changed row layout breaks these paths.
    EXPECT_EQ(RowText(6, {1, 1}), "Get 3 Clean Glasses");
    EXPECT_EQ(RowText(6, {2}), "0/10");
}

TEST_F(TasksTest, ACountSurvivesARestartAndACompletedTaskNeverReturnsNorPaysAgain) {
    StartWith(2);
    Planted(GrowableName::AloeVera, 3);
    EXPECT_EQ(StoredInt("2_ec"), 3);
    Restart();
    EXPECT_EQ(Count(2), 3);
    EXPECT_EQ(RowText(2, {2}), "3/7");
    const float bar = TaskOf(2)
                          .TaskRow()
                          ->child(1)
                          ->child(0)
                          ->child(0)
                          ->GetComponent<engine::RectTransform>()
                          ->Size()
                          .x;
    // The fill's own child gives the full width to compare with. With 3 of 7 planted the fill must
    // be 3/7 of it, so a child 70 wide would go with a fill 30 wide; the tolerance absorbs float
    // rounding.
    const float full = TaskOf(2)
                           .TaskRow()
                           ->child(1)
                           ->child(0)
                           ->child(0)
                           ->child(0)
                           ->GetComponent<engine::RectTransform>()
                           ->Size()
                           .x;
    EXPECT_NEAR(bar, full * 3 / 7, 0.01f);

    const float money = Score().Money();
    // The stored 3 plus these 4 reach the goal of 7. The reward is paid within the event itself,
    // before any frame runs; the popup state is checked a frame later.
    Planted(GrowableName::AloeVera, 4);
    EXPECT_EQ(Score().Money(), money + 100);
    EXPECT_EQ(StoredInt("2_c"), 1);
    play.Do("frames 1");
    EXPECT_EQ(play.Dump()["hud"]["state"], "TaskComplete");
    CollectReward();

    Restart();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{1}));
    EXPECT_EQ(Score().Money(), money + 100);
    // Seven more plants would fill the goal a second time. Neither the money nor the stored count
    // moves, because a completed task has stopped counting.
    Planted(GrowableName::AloeVera, 7);
    EXPECT_EQ(Score().Money(), money + 100);
    EXPECT_EQ(StoredInt("2_ec"), 7);
}

TEST_F(TasksTest, StoredCountsOutOfRangeAreMendedAndAFullOnePaysOnceAtActivation) {
    // The third argument puts raw values into the store before the game starts. A count of -3 is
    // raised to 0, and a completion flag of 2 is read as not completed, since nothing but 1 means
    // done.
    StartWith(2, {}, {{"2_ec", -3}, {"1_c", 2}});
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(RowText(2, {2}), "0/7");
    EXPECT_EQ(ActiveIds(), (std::vector<int>{1, 2})) << "only a stored 1 is completed";
    // What was read is written back as the game holds it.
    EXPECT_EQ(StoredInt("2_ec"), 0);
    EXPECT_EQ(StoredInt("1_c"), 0);

    const float money = Score().Money();
    // 9 is past the goal of 7, so the task finishes as soon as the restart activates it and pays
    // its 100 without any event. The completion flag is stored along with that, which is why the
    // second restart below pays nothing.
    play.app().store().SetInt("2_ec", 9);
    Restart();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{1}));
    EXPECT_EQ(Score().Money(), money + 100);
    EXPECT_EQ(StoredInt("2_c"), 1);
    EXPECT_EQ(play.Dump()["panel"], "TaskCompletePopup");
    Restart();
    EXPECT_EQ(Score().Money(), money + 100);
}

TEST_F(TasksTest, TheMarkersShowNewTasksUntilTheListHasBeenOpened) {
    StartWith(2);
    EXPECT_TRUE(play.Dump()["tasks"]["marker"]);
    EXPECT_TRUE(play.app().scene().Find("HUD/TaskButton/TaskExclaimation")->activeSelf());

    OpenList();
    EXPECT_FALSE(play.Dump()["tasks"]["marker"]);
    EXPECT_FALSE(play.app().scene().Find("HUD/TaskButton/TaskExclaimation")->activeSelf());
    // Seen is stored at the first opening, although the rows keep their mark until the next one.
    // The stored flag and the visible mark may therefore differ for as long as the list stays
    // open.
    EXPECT_EQ(StoredInt("1_s"), 1);
    EXPECT_EQ(StoredInt("2_s"), 1);
    // The rows still say "new" during this first look, and no more from the next one on.
    EXPECT_TRUE(TaskOf(1).ExclaimationMark()->activeSelf());
    CloseList();
    OpenList();
    EXPECT_FALSE(TaskOf(1).ExclaimationMark()->activeSelf());
    EXPECT_FALSE(TaskOf(2).ExclaimationMark()->activeSelf());
    CloseList();

    // Tasks that arrive with a level are new again; a restart keeps what was seen.
    Score().SetExperience(ExperienceFor(3) - ExperienceFor(2));
    play.Do("run 1");
    EXPECT_TRUE(play.Dump()["tasks"]["marker"]);
    EXPECT_FALSE(TaskOf(2).ExclaimationMark()->activeSelf());
    EXPECT_TRUE(TaskOf(3).ExclaimationMark()->activeSelf());
    // The list was not opened after the level-up, so task 3 is still unseen when the game restarts
    // and keeps its mark, while task 1 has its seen flag in the store.
    Restart();
    EXPECT_TRUE(play.Dump()["tasks"]["marker"]);
    EXPECT_FALSE(TaskOf(1).ExclaimationMark()->activeSelf());
    EXPECT_TRUE(TaskOf(3).ExclaimationMark()->activeSelf());
}

TEST_F(TasksTest, ATaskFinishedBeforeItWasSeenLeavesNothingBehindForTheList) {
    StartWith(2);
    // Task 1 is completed before the list was ever opened, so it was never marked as seen.
    Hud().OnLandExpanded.Invoke();
    ASSERT_TRUE(TaskOf(1).Completed());
    CollectReward();  // the reward opens the list: the finished task's row has gone
    // The first opening marks tasks as seen and the following one takes their marks away. Opening
    // twice runs both steps after a row has gone, where a leftover reference to the finished task
    // would show.
    OpenList();
    CloseList();
    OpenList();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{2}));
    EXPECT_EQ(TaskManager::Instance->TaskList->childCount(), 1u);
}

TEST_F(TasksTest, ACountForATaskNotInTheListIsIgnored) {
    // No task is active at level 1, so the three plants find nobody to count them. They are not
    // credited later either, when task 2 enters the list at level 2.
    StartWith(1);
    Planted(GrowableName::AloeVera, 3);
    EXPECT_EQ(StoredInt("2_ec"), 0);
    StartWith(2);
    EXPECT_EQ(Count(2), 0);
}

// These helpers are free functions because the lambdas in the case table are created outside the
// fixture. They look up Instance when called, so each lambda reaches the game that StartWith has
// just started.
ScoreManager& ScoreOf() {
    return *ScoreManager::Instance;
}
UnifiedEvents& EventsOf() {
    return *UnifiedEvents::Instance;
}
// Raises the planting event alone, without going through a tap on the ground. The tasks listen to
// the event, so that is enough to make them count.
void PlantedOf(GrowableName plant) {
    BaseClickHandler::Instance->OnGrowablePlanted.Invoke(static_cast<int>(plant));
}

/// One event and what it counts for the tasks in the list.
struct CountCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and made
    // of letters and digits, as GoogleTest requires.
    const char* what;
    int level;
    std::vector<int> first;  ///< the tasks put first in the list
    std::function<void()> raise;
    std::map<int, int> counts;  ///< task ID → its count afterwards (-1: completed)
};

// GoogleTest finds this by its name and argument types. Without it a failure would print the
// struct as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.what;
}

class TaskCountingTest : public TasksTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TaskCountingTest, CountsWhatItsTasksNameAndNothingElse) {
    const CountCase& c = GetParam();
    StartWith(c.level, c.first);
    c.raise();
    // Tasks that must stay untouched are listed with 0, so a case checks both what counts and what
    // does not. The value -1 cannot be a real count and stands for completion; the count is then
    // not compared.
    for (const auto& [id, count] : c.counts) {
        SCOPED_TRACE(id);
        if (count < 0) {
            EXPECT_TRUE(TaskOf(id).Completed());
        } else {
            EXPECT_FALSE(TaskOf(id).Completed());
            EXPECT_EQ(Count(id), count);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, TaskCountingTest,
    ::testing::Values(CountCase{"AnotherPlantKind",
                                3,
                                {2, 5},
                                [] {
                                    // Task 5 counts the spider plant and not the apple tree,
                                    // giving 1. Task 2 wants aloe vera and stays at 0.
                                    PlantedOf(GrowableName::SpiderPlant);
                                    PlantedOf(GrowableName::AppleTree);
                                },
                                {{2, 0}, {5, 1}}},
                      CountCase{"WateringCountsItsKind",
                                3,
                                {3},
                                [] {
                                    // One of the two plants is a spider plant, the kind task 3
                                    // names, so two events give a count of 1.
                                    auto& watered = GrowableManager::Instance->OnGrowableWatered;
                                    watered.Invoke(static_cast<int>(GrowableName::AloeVera));
                                    watered.Invoke(static_cast<int>(GrowableName::SpiderPlant));
                                },
                                {{3, 1}}},
                      CountCase{"AHarvestOfThreeApples",
                                4,
                                {6},
                                [] { ScoreOf().SetProduct(Product::Apple, 3, false); },
                                {{6, 3}}},
                      CountCase{"AStockThatFallsNeverCounts",
                                4,
                                {6},
                                [] {
                                    // SetProduct takes a change. After +2 and -2 the stock is back
                                    // where it was, yet the count stays at 2: a fall neither adds
                                    // to it nor takes away from it.
                                    ScoreOf().SetProduct(Product::Apple, 2, false);
                                    ScoreOf().SetProduct(Product::Apple, -2, false);
                                },
                                {{6, 2}}},
                      CountCase{"ALostEnergyGame",
                                16,
                                {7, 8, 20, 73},
                                [] { EventsOf().OnTopTrumpCompleted.Invoke(false); },
                                {{7, -1}, {8, 0}, {20, 0}, {73, 0}}},
                      CountCase{"AWonEnergyGame",
                                16,
                                {8, 20, 73},
                                [] { EventsOf().OnTopTrumpCompleted.Invoke(true); },
                                {{8, 1}, {20, 1}, {73, 1}}},
                      CountCase{"DiamondsConvertedAtAnotherPrice",
                                5,
                                {10, 11},
                                [] {
                                    // The 60 diamonds cover the price of 56. Task 10 wants the
                                    // 20-diamond conversion and stays at 0, while the 56 spent are
                                    // enough to complete task 11.
                                    ScoreOf().SetDiamonds(60);
                                    ScoreOf().BuyMoney(3000, 56);
                                },
                                {{10, 0}, {11, -1}}},
                      CountCase{"TwentyDiamondsConverted",
                                5,
                                {10},
                                [] {
                                    ScoreOf().SetDiamonds(20);
                                    ScoreOf().BuyMoney(1000, 20);
                                },
                                {{10, -1}}},
                      CountCase{"DiamondsGainedAndFourSpentAtOnce",
                                5,
                                {11},
                                [] {
                                    // Gaining 9 adds nothing and spending 4 adds 4. A count of 1
                                    // would mean that spendings were counted instead of diamonds,
                                    // and 13 that gains were included.
                                    ScoreOf().SetDiamonds(9);
                                    ScoreOf().SetDiamonds(-4);
                                },
                                {{11, 4}}},
                      CountCase{"CarbonByAmount",
                                5,
                                {14, 15},
                                [] {
                                    // Two calls of 30 give 60 on task 15, so the amount is counted
                                    // and not the number of calls. The same carbon is enough to
                                    // finish task 14.
                                    ScoreOf().SetCo2(30);
                                    ScoreOf().SetCo2(30);
                                },
                                {{14, -1}, {15, 60}}}),
    [](const ::testing::TestParamInfo<CountCase>& param) { return param.param.what; });

TEST_F(TasksTest, AnAmountPastTheGoalCompletesTheTaskOnceAndPaysOnce) {
    StartWith(4, {6});
    Score().SetProduct(Product::Apple, 3, false);
    ASSERT_EQ(Count(6), 3);
    // Taken before the task completes, so that the three glasses paid can be told from any the
    // player already had.
    const int glass = Score().ProductScore(Product::CleanGlass);
    // 3 + 12 = 15 passes the goal of 10. The count is held at 10, both in memory and in the store,
    // and the surplus does not bring a second reward.
    Score().SetProduct(Product::Apple, 12, false);
    EXPECT_TRUE(TaskOf(6).Completed());
    EXPECT_EQ(Count(6), 10);
    EXPECT_EQ(StoredInt("6_ec"), 10);
    EXPECT_EQ(Score().ProductScore(Product::CleanGlass), glass + 3);
    play.Do("frames 1");
    EXPECT_EQ(play.app()
                  .scene()
                  .Find("HUD/TaskCompletePopup/Panel/CollectButton/Caption")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Collect your 3 Clean Glasses");
    EXPECT_EQ(play.app()
                  .scene()
                  .Find("HUD/TaskCompletePopup/Panel/RewardFrame/Reward")
                  ->GetComponent<engine::Image>()
                  ->sprite,
              ProductProperties::GetIcon(Product::CleanGlass));
}

TEST_F(TasksTest, AProductRewardCountsForAnotherTaskOfThatProduct) {
    // "Plant 10 Oats" pays 2 Honey, which "Collect 5 Honey" counts.
    StartWith(15, {54, 64});
    // The tenth oat completes task 64, and its honey is paid inside that same event. Task 54 has
    // therefore counted 2 by the time the call returns, so completing one task can advance another
    // in the middle of an event.
    Planted(GrowableName::Oat, 10);
    EXPECT_TRUE(TaskOf(64).Completed());
    EXPECT_EQ(Count(54), 2);
    EXPECT_EQ(Score().ProductScore(Product::Honey), 2);
}

TEST_F(TasksTest, TheGherkinBottlesOfTheAnimalRescueTaskArePickles) {
    StartWith(12, {51});
    ASSERT_EQ(TaskOf(51).RewardDescription, "2 bottles of Gherkins");
    // The text says Gherkins while the product is Pickles, so the reward cannot be recognised by
    // comparing the words; the icon shows which product was chosen.
    EXPECT_EQ(TaskOf(51).PrizeIcon, ProductProperties::GetIcon(Product::Pickles));
}

}  // namespace

TEST_F(TaskBuildingTest, HaveOilExtractorCountsOnlyOilExtractorsAndCompletesAtActivation) {
    StartWith(10);
    Place(Enums::MachineName::SolarOven, "-3 -3");
    // Starts again with the oven already standing, so task 26 looks over the existing buildings
    // when it becomes active and must pass over this one.
    StartWith(10, {26});
    EXPECT_EQ(Count(26), 0) << "a solar oven is not an oil extractor";

    Place(Enums::MachineName::OilExtractor, "-3 0");
    EXPECT_TRUE(TaskOf(26).Completed());
    // The building's placement drops the selection; the reward comes over the island after it.
    EXPECT_EQ(play.Dump()["hud"],
              json::parse(R"({"state":"TaskComplete","stack":["Initialized"]})"));
    CollectReward();

    // Standing when the task becomes active, the extractor completes it at once.
    Uncomplete(26);
    Restart();
    EXPECT_TRUE(TaskOf(26).Completed());
    EXPECT_EQ(StoredInt("26_c"), 1);
    EXPECT_EQ(play.Dump()["panel"], "TaskCompletePopup");
    // A task that finishes while it is being activated must not keep a row in the list.
    const std::vector<int> active = ActiveIds();
    EXPECT_EQ(std::find(active.begin(), active.end(), 26), active.end());
}

TEST_F(TaskBuildingTest, AHavingTaskCountsWhatStandsAgainAtEveryStart) {
    StartWith(6);
    Place(Enums::ToolName::VerticalGarden, "-3 -3");
    // The garden was placed before this start, so the count of 1 comes from what stands on the
    // island and not from a placement event.
    StartWith(6, {21});
    EXPECT_EQ(Count(21), 1);
    // Activation adds the standing gardens to the stored count: 1 stored + 1 standing = 2, which
    // completes the task.
    Restart();
    EXPECT_TRUE(TaskOf(21).Completed()) << "the one garden is counted once more after a restart";
}

TEST_F(TaskBuildingTest, ATrashRewardGoesIntoTheRecycleBinAndWithoutOneNothingIsPaid) {
    auto waterFiveSpiderPlants = [] {
        // One event is raised per plant, since each counts as one watering; five of them reach the
        // goal of task 3.
        for (int i = 0; i < 5; ++i) {
            GrowableManager::Instance->OnGrowableWatered.Invoke(
                static_cast<int>(GrowableName::SpiderPlant));
        }
    };
    // Task 36 is in the list to show whether the trash paid by task 3 arrived anywhere. Without a
    // bin task 3 still completes, but its reward is lost and 36 stays at 0.
    StartWith(9, {3, 36});
    waterFiveSpiderPlants();
    EXPECT_TRUE(TaskOf(3).Completed());
    EXPECT_EQ(Count(36), 0) << "no bin took the trash";
    CollectReward();

    Place(Enums::ToolName::RecycleBin, "-3 -3");
    // Opens task 3 again so that the same five waterings can earn the same reward, this time with
    // a bin standing.
    Uncomplete(3);
    Restart();
    waterFiveSpiderPlants();
    EXPECT_TRUE(TaskOf(3).Completed());
    // The 10 pieces of trash show up twice, as the count of task 36 and as the contents of the
    // bin, so the reward passes through the bin and is not merely added to the task.
    EXPECT_EQ(Count(36), 10);
    const RecycleBin* bin = play.app().scene().FindObjectOfType<RecycleBin>();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->Filled, 10);
}
