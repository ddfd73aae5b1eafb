/*
 * Tracks one task from activation to reward, keeping its completion, event count and seen flag in
 * the preference store. The constructor restores these values; Activate then hooks the events and
 * fills a row in the task list. Each event passes through AddEventCount, which saves the count,
 * refreshes the row and, at the goal, calls MarkAsComplete.
 */
#include "tasks/Task.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Utils.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "tasks/TaskManager.h"

namespace {

// ID 7 with "_ec" gives "7_ec". Two tasks with the same ID would share their progress, and
// changing an ID leaves its saved progress behind.
std::string Key(int id, const char* suffix) {
    return std::to_string(id) + suffix;
}

}  // namespace

Task::Task(TaskManager& manager, Enums::TaskType type, Action onComplete,
           std::vector<TaskEvent> events, std::string taskDescription,
           std::string rewardDescription, int unlockLevel, int requiredEventCount, int id,
           const engine::Sprite* prizeIcon, Action onActivate)
    : Type(type),
      Events(std::move(events)),
      RequiredEventCount(requiredEventCount),
      TaskDescription(std::move(taskDescription)),
      RewardDescription(std::move(rewardDescription)),
      UnlockLevel(unlockLevel),
      ID(id),
      PrizeIcon(prizeIcon),
      manager_(manager),
      onComplete_(std::move(onComplete)),
      onActivate_(std::move(onActivate)) {
    // Store() goes through manager_, so the manager's store must be usable before any task is
    // built.
    const engine::PreferenceStore& store = Store();
    // Loading uses the setters, which also write: a stored count of -4 becomes 0 in the store as
    // well as in memory.
    SetCompleted(store.GetInt(Key(ID, "_c"), 0) == Utils::TRUE);
    // A count below zero can only come from an edited save; it starts again from nothing.
    SetCompletedEventCount(std::max(0, store.GetInt(Key(ID, "_ec"), 0)));
    SetSeen(store.GetInt(Key(ID, "_s"), 0) == Utils::TRUE);
}

engine::PreferenceStore& Task::Store() const {
    return manager_.Store();
}

void Task::SetCompleted(bool value) {
    completed_ = value;
    engine::SetIfChanged(Store(), Key(ID, "_c"), value ? Utils::TRUE : Utils::FALSE);
}

void Task::SetSeen(bool value) {
    if (seen_ == value) {
        return;
    }
    seen_ = value;
    Store().SetInt(Key(ID, "_s"), value ? Utils::TRUE : Utils::FALSE);
}

void Task::SetCompletedEventCount(int value) {
    completedEventCount_ = value;
    engine::SetIfChanged(Store(), Key(ID, "_ec"), value);
}

engine::SceneObject* Task::TaskRow() const {
    // The row can be destroyed while this pointer remains, so the liveness token is tested before
    // the row itself is touched.
    if (taskRow_ == nullptr || rowAlive_.expired() || taskRow_->destroyed()) {
        return nullptr;
    }
    return taskRow_;
}

void Task::Activate() {
    // A task already seen needs no popup listener, as SetUI hides its marker straight away.
    if (!seen_) {
        if (HUDManager* hud = HUDManager::Instance) {
            manager_.listeners().Add(hud->sceneObject(), hud->OnTaskPopupShown,
                                     [this] { OnTaskPopupShown(); });
        }
    }
    // Must be set before the next two calls: AddEventCount and UpdateStatus both ignore an
    // inactive task, so the row would otherwise start without its count and bar.
    active_ = true;
    HookEvents();
    SetUI(manager_.GetNewTaskRow());
    // The events are hooked by now, so one raised in this callback counts and may finish the task;
    // the active_ test below then prevents a second completion.
    if (onActivate_) {
        onActivate_();
    }
    // A stored count that already reaches the goal (an edited save, or a write that was lost
    // with its completion) completes the task now, paying its reward this once.
    if (active_ && completedEventCount_ >= RequiredEventCount) {
        MarkAsComplete();
    }
}

void Task::AddEventCount() {
    if (!active_) {
        return;
    }
    SetCompletedEventCount(completedEventCount_ + 1);
    // Refreshed before completion, because UpdateStatus skips a finished task: with a goal of 3,
    // the third event still shows "3/3".
    UpdateStatus();
    if (completedEventCount_ >= RequiredEventCount) {
        MarkAsComplete();
    }
}

void Task::HookEvents() {
    for (const TaskEvent& e : Events) {
        if (e.owner != nullptr && e.event != nullptr) {
            eventListeners_.push_back(
                manager_.listeners().Add(*e.owner, *e.event, [this] { AddEventCount(); }));
        }
    }
}

// Removes only the listeners that count events; the one on the task popup is not in this list and
// stays.
void Task::UnhookEvents() {
    for (Listeners::Id id : eventListeners_) {
        manager_.listeners().Remove(id);
    }
    eventListeners_.clear();
}

void Task::SetUI(engine::SceneObject* row) {
    taskRow_ = row;
    // A task without a row still counts events and can complete.
    if (row == nullptr) {
        return;
    }
    row->SetName("Task" + std::to_string(ID));
    rowAlive_ = row->Liveness();
    // Gives null when the child or its text is absent, so a row may lack any of these parts.
    auto textAt = [row](std::initializer_list<int> path) -> engine::Text* {
        engine::SceneObject* child = Utils::GetChild(*row, path);
        return child ? child->GetComponent<engine::Text>() : nullptr;
    };
    if (engine::Text* description = textAt({0})) {
        description->text = TaskDescription;
    }
    if (engine::Text* reward = textAt({1, 1})) {
        reward->text = "Get " + RewardDescription;
    }
    // This pointer and the two below belong to the row, so they may be used only while TaskRow()
    // returns it.
    completedEventCountText_ = textAt({2});
    engine::SceneObject* bar = Utils::GetChild(*row, {1, 0, 0});
    progressBar_ = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
    exclaimationMark_ = Utils::GetChild(*row, {0, 0});
    // A row may show the reward's picture beside the text.
    if (engine::SceneObject* prize = Utils::GetChild(*row, {3})) {
        if (auto* image = prize->GetComponent<engine::Image>()) {
            image->sprite = PrizeIcon;
        }
    }
    if (seen_) {
        Utils::SetActive(false, {exclaimationMark_});
    }
    UpdateStatus();
}

void Task::UpdateStatus() {
    if (!active_ || completed_ || TaskRow() == nullptr) {
        return;
    }
    if (completedEventCountText_ != nullptr) {
        completedEventCountText_->text =
            std::to_string(completedEventCount_) + "/" + std::to_string(RequiredEventCount);
    }
    if (progressBar_ != nullptr) {
        Utils::SetProgress(*progressBar_, static_cast<float>(completedEventCount_),
                           static_cast<float>(RequiredEventCount));
    }
}

void Task::MarkAsComplete() {
    SetCompleted(true);
    // Cleared before the callback, so an event raised while the reward is paid cannot count or
    // complete the task again.
    active_ = false;
    if (onComplete_) {
        onComplete_();
    }
    UnhookEvents();
    manager_.OnTaskCompleted(*this);
    manager_.ShowTaskComplete(*this);
}

void Task::OnTaskPopupShown() {
    // The first opening marks the task as seen and the second hides its marker; later openings
    // merely hide it again.
    if (!seen_) {
        // The marker stays up for this opening, so the player sees which tasks are new.
        SetSeen(true);
    } else if (TaskRow() != nullptr) {
        // A finished task's row is gone; only a row still shown has a marker to hide.
        Utils::SetActive(false, {exclaimationMark_});
    }
    manager_.UpdateTaskButton();
}
