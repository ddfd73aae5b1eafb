#include "tasks/TaskManager.h"

#include "core/SharedReferences.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/DumpRegistry.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "tasks/Task.h"
#include "tasks/TaskProperties.h"

TaskManager::TaskManager() = default;
TaskManager::~TaskManager() = default;

engine::PreferenceStore& TaskManager::Store() const {
    return scene().services().store();
}

void TaskManager::Start() {
    {
        // Every task writes its loaded state back as it is built: one commit for all of them.
        engine::StoreBatch batch(Store());
        taskProperties_ = std::make_unique<TaskProperties>(*this);
    }
    ManageTasks();
    if (SettingsManager* settings = SettingsManager::Instance) {
        listeners_.Add(settings->sceneObject(), settings->onLevelUp, [this] { ManageTasks(); });
    }
    if (auto* registry = engine::DumpRegistry::Find(scene())) {
        registry->Add("tasks", sceneObject(), [this] { return DumpTasks(); });
    }
}

void TaskManager::OnDestroy() {
    listeners_.RemoveAll();
}

void TaskManager::ManageTasks() {
    const SettingsManager* settings = SettingsManager::Instance;
    if (taskProperties_ == nullptr || settings == nullptr) {
        return;
    }
    const int level = settings->CurrentExperienceLevel();
    for (const auto& task : taskProperties_->TaskList) {
        if (activeTasks_ >= MAX_ACTIVE_TASKS) {
            break;
        }
        if (task->Completed() || task->Active() || level < task->UnlockLevel) {
            continue;
        }
        // Counted before it activates: a task that completes at its activation (an oil
        // extractor already stands) has left again by the time Activate returns, and the list
        // it refilled meanwhile must see the right number.
        ++activeTasks_;
        task->Activate();
    }
    UpdateTaskButton();
}

void TaskManager::OnTaskCompleted(Task& task) {
    --activeTasks_;
    if (engine::SceneObject* row = task.TaskRow()) {
        scene().Destroy(*row);
    }
    ManageTasks();
}

engine::SceneObject* TaskManager::GetNewTaskRow() {
    const SharedReferences* references = SharedReferences::Instance;
    if (TaskList == nullptr || references == nullptr || !references->PrefabTaskRow) {
        return nullptr;
    }
    return &scene().Instantiate(references->PrefabTaskRow, TaskList);
}

void TaskManager::UpdateTaskButton() {
    bool unseen = false;
    if (taskProperties_ != nullptr) {
        for (const auto& task : taskProperties_->TaskList) {
            if (task->Active() && !task->Seen()) {
                unseen = true;
                break;
            }
        }
    }
    markerShown_ = unseen;
    if (HUDManager* hud = HUDManager::Instance) {
        if (unseen) {
            hud->ShowTaskExclaimation();
        } else {
            hud->HideTaskExclaimation();
        }
    }
}

void TaskManager::ShowTaskComplete(const Task& task) {
    completedToShow_.push_back(&task);
}

void TaskManager::Update(float /*dt*/) {
    // The action that finished a task may still change the HUD after it: placing a building
    // drops the selection by setting the state outright, which would strand a popup opened in
    // the middle of it. A frame later the action is over and the popup stacks as it should.
    std::vector<const Task*> finished = std::move(completedToShow_);
    completedToShow_.clear();
    HUDManager* hud = HUDManager::Instance;
    for (const Task* task : finished) {
        if (hud != nullptr) {
            hud->ShowTaskComplete(task->TaskDescription, task->RewardDescription, task->PrizeIcon);
        }
    }
}

nlohmann::ordered_json TaskManager::DumpTasks() const {
    nlohmann::ordered_json active = nlohmann::ordered_json::array();
    auto add = [&active](const Task& task) {
        active.push_back({{"id", task.ID},
                          {"text", task.TaskDescription},
                          {"count", task.CompletedEventCount()},
                          {"required", task.RequiredEventCount},
                          {"seen", task.Seen()}});
    };
    if (taskProperties_ != nullptr) {
        // In the order the player sees the rows; without a list, in catalogue order.
        std::vector<const Task*> shown;
        for (const auto& task : taskProperties_->TaskList) {
            if (task->Active()) {
                shown.push_back(task.get());
            }
        }
        if (TaskList != nullptr) {
            std::vector<const Task*> ordered;
            for (size_t i = 0; i < TaskList->childCount(); ++i) {
                for (const Task* task : shown) {
                    if (task->TaskRow() == TaskList->child(i)) {
                        ordered.push_back(task);
                    }
                }
            }
            if (ordered.size() == shown.size()) {
                shown = std::move(ordered);
            }
        }
        for (const Task* task : shown) {
            add(*task);
        }
    }
    return {{"active", std::move(active)}, {"marker", markerShown_}};
}
