#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Event.h"
#include "tasks/Listeners.h"

namespace engine {
class PreferenceStore;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;
}  // namespace engine
class TaskManager;

/// A plain event a task counts: every raise counts one. The owner is the object that holds it.
struct TaskEvent {
    const engine::SceneObject* owner = nullptr;
    engine::SimpleEvent* event = nullptr;
};

/// One long-term objective: it counts occurrences of game events until it reaches its required
/// count, then pays its reward once and leaves the task list for good.
///
/// Stored keys, with the ID in decimal: ID + "_c" (int, 1 when completed, else 0), ID + "_ec"
/// (int, the count so far) and ID + "_s" (int, 1 once the player has opened the task list while
/// the task was shown, else 0).
class Task {
  public:
    using Action = std::function<void()>;

    /// Stores the arguments and loads the task's stored state, writing "_c" and "_ec" back.
    Task(TaskManager& manager, Enums::TaskType type, Action onComplete,
         std::vector<TaskEvent> events, std::string taskDescription, std::string rewardDescription,
         int unlockLevel, int requiredEventCount, int id, const engine::Sprite* prizeIcon,
         Action onActivate);
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    const Enums::TaskType Type;
    const std::vector<TaskEvent> Events;
    const int RequiredEventCount;
    const std::string TaskDescription;
    const std::string RewardDescription;
    const int UnlockLevel;
    const int ID;
    const engine::Sprite* const PrizeIcon;

    bool Completed() const { return completed_; }
    bool Seen() const { return seen_; }
    int CompletedEventCount() const { return completedEventCount_; }
    /// In the list and counting; not stored.
    bool Active() const { return active_; }
    /// The row shown while the task is active; nullptr when there is none.
    engine::SceneObject* TaskRow() const;
    engine::SceneObject* ExclaimationMark() const {
        return TaskRow() ? exclaimationMark_ : nullptr;
    }

    /// Puts the task in the list: counts from now on, shows its row and runs its activation.
    void Activate();
    /// Counts one occurrence; ignored unless the task is active.
    void AddEventCount();

  private:
    void SetCompleted(bool value);
    void SetSeen(bool value);
    void SetCompletedEventCount(int value);
    void HookEvents();
    void UnhookEvents();
    void SetUI(engine::SceneObject* row);
    void UpdateStatus();
    void MarkAsComplete();
    void OnTaskPopupShown();
    engine::PreferenceStore& Store() const;

    TaskManager& manager_;
    const Action onComplete_;
    const Action onActivate_;
    bool completed_ = false;
    bool seen_ = false;
    int completedEventCount_ = 0;
    bool active_ = false;
    engine::SceneObject* taskRow_ = nullptr;
    /// Expires when the row is freed: a row destroyed at completion is never touched again.
    std::weak_ptr<const void> rowAlive_;
    engine::Text* completedEventCountText_ = nullptr;
    engine::RectTransform* progressBar_ = nullptr;
    engine::SceneObject* exclaimationMark_ = nullptr;
    std::vector<Listeners::Id> eventListeners_;
};
