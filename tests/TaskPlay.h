#pragma once

// The tasks as a player meets them in a headless game: starting at a level with chosen tasks at
// the head of the list, reading the list as the dump and the rows show it, and building.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskProperties.h"

/// The experience total that derives `level` at a start.
inline int ExperienceFor(int level) {
    return std::accumulate(Constants::LEVELS_EXPERIENCE.begin(),
                           Constants::LEVELS_EXPERIENCE.begin() + level, 0);
}

class TasksTest : public ::testing::Test {
  public:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }

    /// Starts the game again at `level`, every tutorial seen, with the tasks `first` as the
    /// first of the list: every task with a lower ID than the last of them is stored completed.
    void StartWith(int level, const std::vector<int>& first = {},
                   const std::map<std::string, int>& stored = {}) {
        Store("EXPERIENCE", "\"" + std::to_string(ExperienceFor(level)) + "\"");
        play.app().store().SetString("TutorialShown",
                                     nlohmann::ordered_json(std::vector<bool>(12, true)).dump());
        const int last = first.empty() ? 0 : *std::max_element(first.begin(), first.end());
        for (const TaskEntry& entry : TaskProperties::Entries()) {
            if (entry.id < last && std::find(first.begin(), first.end(), entry.id) == first.end()) {
                play.app().store().SetInt(std::to_string(entry.id) + "_c", 1);
            }
        }
        for (const auto& [key, value] : stored) {
            play.app().store().SetInt(key, value);
        }
        Restart();
    }
    void Store(const std::string& key, const std::string& value) {
        play.Do("store set " + key + " " + value);
    }
    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
    }

    std::vector<int> ActiveIds() {
        std::vector<int> ids;
        const nlohmann::ordered_json dump = play.Dump();
        for (const nlohmann::ordered_json& task : dump["tasks"]["active"]) {
            ids.push_back(task["id"]);
        }
        return ids;
    }
    Task& TaskOf(int id) {
        Task* task = TaskManager::Instance->taskProperties()->Find(id);
        EXPECT_NE(task, nullptr) << id;
        return *task;
    }
    int Count(int id) { return TaskOf(id).CompletedEventCount(); }
    int StoredInt(const std::string& key, int fallback = -1) {
        return play.app().store().GetInt(key, fallback);
    }
    std::string RowText(int id, std::initializer_list<int> path) {
        engine::SceneObject* row = TaskOf(id).TaskRow();
        EXPECT_NE(row, nullptr) << id;
        engine::SceneObject* child = row ? Utils::GetChild(*row, path) : nullptr;
        return child ? child->GetComponent<engine::Text>()->text : "";
    }
    UnifiedEvents& Events() { return *UnifiedEvents::Instance; }
    ScoreManager& Score() { return *ScoreManager::Instance; }
    HUDManager& Hud() { return *HUDManager::Instance; }
    void Planted(Enums::GrowableName plant, int times = 1) {
        for (int i = 0; i < times; ++i) {
            BaseClickHandler::Instance->OnGrowablePlanted.Invoke(static_cast<int>(plant));
        }
    }
    void OpenList() {
        play.Do("press HUD/TaskButton");
        play.Do("run 1");
    }
    void CloseList() {
        play.Do("press HUD/TaskPopup/Panel/CloseButton");
        play.Do("run 1");
    }
    void CollectReward() {
        play.Do("frames 1");  // the reward shows once the action that earned it is over
        play.Do("press HUD/TaskCompletePopup/Panel/CollectButton");
        play.Do("run 1");
        CloseList();
    }
};

/// A player who builds: the buildings are placed through the build menus' selection.
class TaskBuildingTest : public TasksTest {
  public:
    void SetUp() override {
        TasksTest::SetUp();
        play.Do("store set MONEY \"100000\"");
    }
    void Place(Enums::MachineName machine, const std::string& cell) {
        Hud().SelectMachine(static_cast<int>(machine), nullptr);
        PlaceAt(cell);
    }
    void Place(Enums::ToolName tool, const std::string& cell) {
        Hud().SelectTool(static_cast<int>(tool), nullptr);
        PlaceAt(cell);
    }
    void PlaceAt(const std::string& cell) {
        const size_t before = play.Dump()["elements"].size();
        play.Do("tap-cell " + cell);
        play.Do("run 1");
        ASSERT_EQ(play.Dump()["elements"].size(), before + 1) << "nothing was built at " << cell;
        if (Hud().State() == Enums::HUDState::MachineSelected) {
            Hud().UnselectMachine();
        }
        if (Hud().State() == Enums::HUDState::ToolSelected) {
            Hud().UnselectTool();
        }
    }
    void Uncomplete(int id) {
        play.app().store().SetInt(std::to_string(id) + "_c", 0);
        play.app().store().SetInt(std::to_string(id) + "_ec", 0);
    }
};
