#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "tasks/Task.h"

namespace engine {
struct Sprite;
}
class TaskManager;

/// The plain events that tasks count, one per raise.
enum class TaskPlainEvent {
    LandExpanded,        ///< HUDManager::OnLandExpanded: a land purchase tried from the land menu
    Recycle,             ///< UnifiedEvents::OnRecycle: a right answer in the sorting game
    RewardAdComplete,    ///< UnifiedEvents::OnRewardAdComplete: never raised, no advert plays
    VerticalGardenUsed,  ///< UnifiedEvents::OnVerticalGardenUsed
    SlotsPlayed,         ///< UnifiedEvents::OnSlotsPlayed
    OrderCompleted,      ///< Marketplace::OnOrderCompleted: a marketplace sale
    FieldPloughed,       ///< UnifiedEvents::OnFieldPloughed
};

/// What a task counts, and how.
struct TaskCounts {
    enum class Kind {
        Event,               ///< a plain event (`event`), one per raise
        Planted,             ///< a plant of kind `value` planted anywhere; one
        Watered,             ///< a plant of kind `value` watered; one
        Added,               ///< product `value` added to the stock; by amount
        CarbonCaptured,      ///< CO2 gained; by amount
        EnergyGameFinished,  ///< an energy card game ended, won or lost; one
        EnergyGameWon,       ///< an energy card game won; one
        DiamondsConverted,   ///< diamonds exchanged for coins at a price of `value`; one
        DiamondsSpent,       ///< diamonds spent; one per diamond
        TrashAdded,          ///< trash put into a recycle bin; by amount
        AnimalCleaned,       ///< an oily animal of kind `value` cleaned; one
        HasMachine,          ///< production machines `value` standing, then registrations
        HasWorkshop,         ///< workshops `value` standing, then registrations
        HasTool,             ///< tools `value` standing (by their class), then registrations
        HasMachineOfClass,   ///< machines `value` of their own class standing, then registrations
    };
    Kind kind{};
    int value = 0;
    TaskPlainEvent event{};

    /// Counted as a plain list of events, removed at completion; the rest are installed by the
    /// task's activation.
    bool IsList() const { return kind == Kind::Event; }
};

/// What a task pays when it completes.
struct TaskPays {
    enum class Kind { Diamonds, Money, Product, Trash };
    Kind kind{};
    int amount = 0;
    Enums::Product product{};
};

/// One row of the catalogue.
struct TaskEntry {
    int id;
    int level;
    std::string_view text;
    int count;
    TaskCounts counts;
    std::string_view reward;
    TaskPays pays;
};

/// The game's 91 tasks: their texts, unlock levels, required counts, what each counts and what
/// it pays. Built once by TaskManager at its start; every task loads its stored state as it is
/// registered. The IDs 55 and 89 are not used.
class TaskProperties {
  public:
    /// The catalogue in registration order (ascending ID).
    static std::span<const TaskEntry> Entries();

    /// Registers every task of the catalogue in order.
    explicit TaskProperties(TaskManager& manager);

    /// The tasks in registration order: the order of activation.
    std::vector<std::unique_ptr<Task>> TaskList;
    /// The same tasks by ID.
    std::map<int, Task*> TaskDictionary;

    /// Constructs the task and appends it. A second task with the same ID is a fault of the
    /// catalogue and throws std::logic_error.
    void RegisterTask(int id, Task::Action onComplete, std::string_view taskDescription,
                      std::string_view rewardDescription, int unlockLevel, int eventCount,
                      const engine::Sprite* prizeIcon, std::vector<TaskEvent> events,
                      Task::Action onActivate);

    /// The task with this ID, or nullptr.
    Task* Find(int id) const;

  private:
    // The activation actions, each for the task `id` (TaskHooks.cpp).
    Task::Action Activation(const TaskCounts& counts, int id);
    std::vector<TaskEvent> PlainEvents(const TaskCounts& counts) const;
    void HookIntEvent(const engine::SceneObject& owner, engine::IntEvent& event, int expected,
                      int id);
    void HookIntIntEvent(const engine::SceneObject& owner, engine::IntIntEvent& event,
                         int expectedX, int expectedY, int id);
    void HookIntIntEvent(const engine::SceneObject& owner, engine::IntIntEvent& event,
                         Enums::Product expectedProduct, int id);
    void HookBoolEvent(const engine::SceneObject& owner, engine::BoolEvent& event, bool expected,
                       int id);
    void HookByAmount(const engine::SceneObject& owner, engine::IntEvent& event, int id);
    void OnGrowablePlanted(Enums::GrowableName expected, int id);
    void OnProductAdded(Enums::Product expected, int id);
    void OnCarbonCaptured(int id);
    void CheckIfUserHas(Enums::MachineName machine, int id);
    void CheckIfUserHas(Enums::WorkshopName workshop, int id);
    void CheckIfUserHas(Enums::ToolName tool, int id);
    void CheckIfUserHasOfClass(Enums::MachineName machine, int id);
    /// Counts `standing` objects, then every registration of (kind, type) with the map.
    void CountStandingAndRegistrations(int standing, Enums::MapElementName kind, int type, int id);
    /// Counts `times` for the task `id`, unit by unit; a task that is not active ignores them.
    void Count(int id, int times = 1) const;

    // The rewards (TaskRewards.cpp).
    Task::Action Reward(const TaskPays& pays) const;
    const engine::Sprite* PrizeIcon(const TaskPays& pays) const;
    static void SetProduct(Enums::Product product, int amount);
    static void SetDiamonds(int amount);
    static void SetCoin(int amount);
    void SetTrash(int amount) const;

    TaskManager& manager_;
};
