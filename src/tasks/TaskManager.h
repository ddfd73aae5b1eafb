#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Singleton.h"
#include "tasks/Listeners.h"

namespace engine {
class PreferenceStore;
class SceneObject;
}  // namespace engine
class Task;
class TaskProperties;

/// Keeps the task list: at most five tasks are active at a time, taken in catalogue order from
/// those the player's experience level has unlocked. The list is filled at start, at every
/// level-up and whenever a task completes. Its start must come after the map has recreated the
/// island, because a task that asks what the player has counts what stands at its activation.
class TaskManager : public engine::Singleton<TaskManager> {
  public:
    static constexpr int MAX_ACTIVE_TASKS = 5;

    TaskManager();
    ~TaskManager() override;

    /// The vertical list that holds the task rows; set by the scene's content.
    engine::SceneObject* TaskList = nullptr;
    /// Tasks active now.
    int ActiveTasks() const { return activeTasks_; }
    /// The catalogue; empty before the start.
    TaskProperties* taskProperties() const { return taskProperties_.get(); }

    /// Activates eligible tasks, in catalogue order, until five are active.
    void ManageTasks();
    /// A finished task leaves: its row goes and the list is refilled.
    void OnTaskCompleted(Task& task);
    /// A new row at the bottom of the list; nullptr when the scene has no list.
    engine::SceneObject* GetNewTaskRow();
    /// Shows the HUD's task marker while an active task is unseen, else hides it.
    void UpdateTaskButton();
    /// Opens the reward popup of a finished task once the action that finished it is over.
    void ShowTaskComplete(const Task& task);

    /// The listeners the tasks put on the game's events; removed when the tasks go.
    Listeners& listeners() { return listeners_; }
    engine::PreferenceStore& Store() const;
    /// Whether the HUD's task marker is up, as the player sees it.
    bool TaskMarkerShown() const { return markerShown_; }

  protected:
    void Start() override;
    void Update(float dt) override;
    /// Still, but for a finished task waiting to be shown in the next frame.
    engine::Redraw redraw() const override {
        return completedToShow_.empty() ? engine::Redraw::Still : engine::Redraw::Moving;
    }
    void OnDestroy() override;

  private:
    /// The state dump's "tasks": the active tasks in the order of their rows, and the marker.
    nlohmann::ordered_json DumpTasks() const;

    std::unique_ptr<TaskProperties> taskProperties_;
    int activeTasks_ = 0;
    bool markerShown_ = false;
    std::vector<const Task*> completedToShow_;
    Listeners listeners_;
};
