// How the tasks count: the plain events handed to a task, and the listeners a task's activation
// installs on the game's events, each filtered for its plant kind, product or building and
// calling the task through its ID.
#include <functional>

#include "building/BaseClickHandler.h"
#include "core/Map.h"
#include "core/UnifiedEvents.h"
#include "hud/HUDManager.h"
#include "machines/AnimalRescue.h"
#include "machines/OilyAnimalManager.h"
#include "market/Marketplace.h"
#include "plants/GrowableManager.h"
#include "platform/Scene.h"
#include "production/Fridge.h"
#include "production/MachineProducer.h"
#include "production/Workshop.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskProperties.h"
#include "tools/AquaGarden.h"
#include "tools/TimedTools.h"
#include "tools/VerticalGarden.h"

using Enums::MapElementName;
using Kind = TaskCounts::Kind;

namespace {

// Counts by class alone, without comparing a Name, so it suits kinds that have a class of their
// own. The result is a snapshot: CountStandingAndRegistrations has to follow it with a listener to
// catch what is built later.
template <class T>
int CountStanding(const engine::Scene& scene) {
    return static_cast<int>(scene.FindObjectsOfType<T>().size());
}

}  // namespace

// Looks up the event's owner while the catalogue is being built, not when the task activates. An
// instance that is null at that moment gives the task an empty list, and the task does not ask
// here again.
std::vector<TaskEvent> TaskProperties::PlainEvents(const TaskCounts& counts) const {
    // Has to come before event is read: builders such as Planted fill only kind and value, so for
    // those rows the event member carries no choice.
    if (!counts.IsList()) {
        return {};
    }
    // Land and orders have owners of their own, so they are settled before the UnifiedEvents check
    // below; a missing UnifiedEvents does not cost them their event.
    if (counts.event == TaskPlainEvent::LandExpanded) {
        HUDManager* hud = HUDManager::Instance;
        return hud ? std::vector<TaskEvent>{{&hud->sceneObject(), &hud->OnLandExpanded}}
                   : std::vector<TaskEvent>{};
    }
    if (counts.event == TaskPlainEvent::OrderCompleted) {
        Marketplace* market = Marketplace::Instance;
        return market ? std::vector<TaskEvent>{{&market->sceneObject(), &market->OnOrderCompleted}}
                      : std::vector<TaskEvent>{};
    }
    UnifiedEvents* events = UnifiedEvents::Instance;
    if (events == nullptr) {
        return {};
    }
    const engine::SceneObject* owner = &events->sceneObject();
    switch (counts.event) {
        case TaskPlainEvent::Recycle:
            return {{owner, &events->OnRecycle}};
        case TaskPlainEvent::RewardAdComplete:
            return {{owner, &events->OnRewardAdComplete}};
        case TaskPlainEvent::VerticalGardenUsed:
            return {{owner, &events->OnVerticalGardenUsed}};
        case TaskPlainEvent::SlotsPlayed:
            return {{owner, &events->OnSlotsPlayed}};
        case TaskPlainEvent::FieldPloughed:
            return {{owner, &events->OnFieldPloughed}};
        // Both have already returned above; they are named so that the switch covers them without
        // a default.
        case TaskPlainEvent::OrderCompleted:
        case TaskPlainEvent::LandExpanded:
            break;
    }
    return {};
}

// Builds the action that Task::Activate runs later; nothing is hooked yet. The lambdas carry the
// ID because the Task is constructed only after this returns, so there is no pointer to capture.
// They also capture this, which TaskManager keeps alive by owning the TaskProperties.
Task::Action TaskProperties::Activation(const TaskCounts& counts, int id) {
    using Enums::GrowableName;
    using Enums::MachineName;
    using Enums::Product;
    using Enums::ToolName;
    using Enums::WorkshopName;
    // Read once, while the catalogue is built. The actions that capture this pointer test it when
    // they run, but do not look the instance up again; OnProductAdded and OnCarbonCaptured read
    // Instance at activation instead.
    UnifiedEvents* events = UnifiedEvents::Instance;
    const int value = counts.value;
    switch (counts.kind) {
        case Kind::Event:
            return {};
        case Kind::Planted:
            return [this, value, id] { OnGrowablePlanted(static_cast<GrowableName>(value), id); };
        case Kind::Watered:
            return [this, value, id] {
                if (GrowableManager* growables = GrowableManager::Instance) {
                    HookIntEvent(growables->sceneObject(), growables->OnGrowableWatered, value, id);
                }
            };
        case Kind::Added:
            return [this, value, id] { OnProductAdded(static_cast<Product>(value), id); };
        case Kind::CarbonCaptured:
            return [this, id] { OnCarbonCaptured(id); };
        case Kind::EnergyGameFinished:
            return [this, events, id] {
                if (events != nullptr) {
                    // The result is ignored, so a lost game counts as well as a won one.
                    // EnergyGameWon hooks the same event but lets only true through.
                    manager_.listeners().Add(events->sceneObject(), events->OnTopTrumpCompleted,
                                             [this, id](bool) { Count(id); });
                }
            };
        case Kind::EnergyGameWon:
            return [this, events, id] {
                if (events != nullptr) {
                    HookBoolEvent(events->sceneObject(), events->OnTopTrumpCompleted, true, id);
                }
            };
        case Kind::DiamondsConverted:
            return [this, events, value, id] {
                if (events != nullptr) {
                    // Only the diamonds paid matter: the exchange of the smallest coin pack.
                    manager_.listeners().Add(events->sceneObject(), events->OnDiamondsConverted,
                                             [this, value, id](int, int price) {
                                                 // The price is a filter, not an amount: with value
                                                 // 20, a conversion that costs 20 diamonds counts
                                                 // one, and one that costs 40 counts nothing.
                                                 if (price == value) {
                                                     Count(id);
                                                 }
                                             });
                }
            };
        case Kind::DiamondsSpent:
            return [this, events, id] {
                if (events != nullptr) {
                    manager_.listeners().Add(events->sceneObject(), events->OnDiamondsChanged,
                                             [this, id](int delta) {
                                                 // A negative change is spending and counts diamonds,
                                                 // not purchases: -4 counts four. Gains and zero are
                                                 // ignored, so earning diamonds never takes progress
                                                 // back.
                                                 if (delta < 0) {
                                                     Count(id, -delta);
                                                 }
                                             });
                }
            };
        case Kind::TrashAdded:
            return [this, events, id] {
                if (events != nullptr) {
                    HookByAmount(events->sceneObject(), events->OnTrashAdded, id);
                }
            };
        case Kind::AnimalCleaned:
            return [this, value, id] {
                if (OilyAnimalManager* animals = OilyAnimalManager::Instance) {
                    HookIntEvent(animals->sceneObject(), animals->OnAnimalCleaned, value, id);
                }
            };
        case Kind::HasMachine:
            return [this, value, id] { CheckIfUserHas(static_cast<MachineName>(value), id); };
        case Kind::HasWorkshop:
            return [this, value, id] { CheckIfUserHas(static_cast<WorkshopName>(value), id); };
        case Kind::HasTool:
            return [this, value, id] { CheckIfUserHas(static_cast<ToolName>(value), id); };
        case Kind::HasMachineOfClass:
            return
                [this, value, id] { CheckIfUserHasOfClass(static_cast<MachineName>(value), id); };
    }
    return {};
}

// The one way from the filtered listeners to the task. Active is tested before each step because a
// step can complete the task: at 8 of 10 with times 5, two steps finish it and the other three are
// dropped. Zero or negative times count nothing. The pointer stays good through completion, since
// TaskList keeps finished tasks.
void TaskProperties::Count(int id, int times) const {
    Task* task = Find(id);
    for (int i = 0; task != nullptr && i < times && task->Active(); ++i) {
        task->AddEventCount();
    }
}

// Counts one for each raise whose argument equals expected. The listener's ID is not kept, so it
// stays in the manager's listeners until TaskManager::OnDestroy removes them all; after the task
// has completed, Count finds it inactive and does nothing.
void TaskProperties::HookIntEvent(const engine::SceneObject& owner, engine::IntEvent& event,
                                  int expected, int id) {
    manager_.listeners().Add(owner, event, [this, expected, id](int value) {
        if (value == expected) {
            Count(id);
        }
    });
}

// Both arguments must match, and a match counts one whatever their values. It serves map
// registrations, where x is the element kind and y the type within that kind; the type alone would
// not do, as different enums can share a number.
void TaskProperties::HookIntIntEvent(const engine::SceneObject& owner, engine::IntIntEvent& event,
                                     int expectedX, int expectedY, int id) {
    manager_.listeners().Add(owner, event, [this, expectedX, expectedY, id](int x, int y) {
        if (x == expectedX && y == expectedY) {
            Count(id);
        }
    });
}

// Here the second argument is a quantity, not a filter: a raise with Tea and 4 takes task 13 from
// 0 to 4 of its 10, while another product leaves it alone.
void TaskProperties::HookIntIntEvent(const engine::SceneObject& owner, engine::IntIntEvent& event,
                                     Enums::Product expectedProduct, int id) {
    const int expected = static_cast<int>(expectedProduct);
    manager_.listeners().Add(owner, event, [this, expected, id](int product, int amount) {
        if (product == expected) {
            Count(id, amount);
        }
    });
}

void TaskProperties::HookBoolEvent(const engine::SceneObject& owner, engine::BoolEvent& event,
                                   bool expected, int id) {
    manager_.listeners().Add(owner, event, [this, expected, id](bool value) {
        if (value == expected) {
            Count(id);
        }
    });
}

// Without a filter: the event's argument is itself the number of counts, so a raise with 30 takes
// task 14 from 0 to 30 of 50.
void TaskProperties::HookByAmount(const engine::SceneObject& owner, engine::IntEvent& event,
                                  int id) {
    manager_.listeners().Add(owner, event, [this, id](int amount) { Count(id, amount); });
}

// Looks the handler up at activation; if there is none, no listener is installed and the task
// stays in the list without counting plants.
void TaskProperties::OnGrowablePlanted(Enums::GrowableName expected, int id) {
    if (BaseClickHandler* handler = BaseClickHandler::Instance) {
        HookIntEvent(handler->sceneObject(), handler->OnGrowablePlanted, static_cast<int>(expected),
                     id);
    }
}

void TaskProperties::OnProductAdded(Enums::Product expected, int id) {
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        HookIntIntEvent(events->sceneObject(), events->OnProductAdded, expected, id);
    }
}

void TaskProperties::OnCarbonCaptured(int id) {
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        HookByAmount(events->sceneObject(), events->OnCarbonCaptured, id);
    }
}

// What already stands is counted first, then later registrations one by one. Task 21 needs two
// Vertical Gardens: from a count of 0, one standing makes 1 and the next registration makes 2. If
// the standing ones complete the task, the listener is still added, but Count ignores its raises.
// The map must have recreated the island before this runs, or restored buildings would be missing
// from the snapshot.
void TaskProperties::CountStandingAndRegistrations(int standing, MapElementName kind, int type,
                                                   int id) {
    Count(id, standing);
    if (Map* map = Map::Instance) {
        HookIntIntEvent(map->sceneObject(), map->OnElementRegistered, static_cast<int>(kind), type,
                        id);
    }
}

// Various machines share the MachineProducer class, so the Name tells them apart. Machines counted
// by a class of their own go through CheckIfUserHasOfClass.
void TaskProperties::CheckIfUserHas(Enums::MachineName machine, int id) {
    int standing = 0;
    for (const MachineProducer* producer : manager_.scene().FindObjectsOfType<MachineProducer>()) {
        standing += producer->Name == machine ? 1 : 0;
    }
    CountStandingAndRegistrations(standing, MapElementName::Machine, static_cast<int>(machine), id);
}

void TaskProperties::CheckIfUserHas(Enums::WorkshopName workshop, int id) {
    int standing = 0;
    for (const Workshop* w : manager_.scene().FindObjectsOfType<Workshop>()) {
        standing += w->Name == workshop ? 1 : 0;
    }
    CountStandingAndRegistrations(standing, MapElementName::Workshop, static_cast<int>(workshop),
                                  id);
}

// Each tool has its own class, so the enum value has to be mapped to a type by hand.
void TaskProperties::CheckIfUserHas(Enums::ToolName tool, int id) {
    const engine::Scene& scene = manager_.scene();
    int standing = 0;
    switch (tool) {
        case Enums::ToolName::VerticalGarden:
            standing = CountStanding<VerticalGarden>(scene);
            break;
        case Enums::ToolName::Beehive:
            standing = CountStanding<Beehive>(scene);
            break;
        case Enums::ToolName::MushroomFarm:
            standing = CountStanding<MushroomFarm>(scene);
            break;
        case Enums::ToolName::ShrimpCage:
            standing = CountStanding<ShrimpCage>(scene);
            break;
        case Enums::ToolName::AquaGarden:
            standing = CountStanding<AquaGarden>(scene);
            break;
        // A tool without a case starts from zero standing and counts only those registered from
        // now on. A new HasTool row therefore needs its case above, or tools built before the
        // activation go unnoticed.
        default:
            break;
    }
    CountStandingAndRegistrations(standing, MapElementName::Tool, static_cast<int>(tool), id);
}

// Only the standing count differs from the Name-based check: later machines still arrive as
// MapElementName::Machine with the machine's enum value, so both kinds of row share the same
// registration hook.
void TaskProperties::CheckIfUserHasOfClass(Enums::MachineName machine, int id) {
    const engine::Scene& scene = manager_.scene();
    int standing = 0;
    switch (machine) {
        case Enums::MachineName::NoElectricityFridge:
            standing = CountStanding<Fridge>(scene);
            break;
        case Enums::MachineName::AnimalRescue:
            standing = CountStanding<AnimalRescue>(scene);
            break;
        default:
            break;
    }
    CountStandingAndRegistrations(standing, MapElementName::Machine, static_cast<int>(machine), id);
}
