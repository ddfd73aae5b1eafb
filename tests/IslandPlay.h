#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "PlaySession.h"
#include "core/Coord.h"
#include "core/Enums.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

/// Play on a fresh island through the driver, with what the tests of placed elements share: a
/// player who can afford and reach every building, a tap on a cell, a placement through the
/// HUD, a restart on the same save, and the element's dump and stored record.
class IslandPlay : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override {
        play.Do("frames 2");
        Prepare();
    }
    /// Level 20 and more coins and diamonds: every building is offered and affordable.
    void Prepare() {
        SettingsManager::Instance->UpdateExperienceLevel(20);
        ScoreManager::Instance->SetMoney(5000);
        ScoreManager::Instance->SetDiamonds(100);
    }
    /// The game is killed and started again on the same save.
    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
        AfterRestart();
    }
    /// What a test does again after each restart (nothing unless it says).
    virtual void AfterRestart() {}

    engine::Scene& scene() { return play.app().scene(); }
    engine::PreferenceStore& store() { return scene().services().store(); }
    HUDManager& hud() { return *HUDManager::Instance; }
    ScoreManager& score() { return *ScoreManager::Instance; }
    SettingsManager& settings() { return *SettingsManager::Instance; }
    nlohmann::json Popup() { return play.Dump()["popup"]; }
    /// The element's stored record at its anchor cell.
    nlohmann::json Record(Coord cell) {
        return nlohmann::json::parse(store().GetString("elemprop" + cell.ToString()));
    }
    /// The dump's entry of the first element with this name, or null.
    nlohmann::ordered_json Element(std::string_view name) {
        const nlohmann::ordered_json elements = play.Dump()["elements"];
        for (const auto& element : elements) {
            if (element["name"] == name) {
                return element;
            }
        }
        return nullptr;
    }
    /// The dump's entry of the element anchored at a cell, or null.
    nlohmann::ordered_json ElementAt(Coord cell) {
        const nlohmann::ordered_json elements = play.Dump()["elements"];
        for (const auto& element : elements) {
            if (element["position"] == cell.ToString()) {
                return element;
            }
        }
        return nullptr;
    }

    /// A tap on the cell, and `frames` frames after it.
    void TapCell(Coord cell, int frames = 1) {
        play.Do("tap-cell " + std::to_string(cell.x) + " " + std::to_string(cell.y));
        play.Do("frames " + std::to_string(frames));
    }
    /// Selects the tool or machine in the HUD and taps the cell to build it there.
    void Place(Enums::ToolName tool, Coord cell, int frames = 1) {
        hud().SelectTool(static_cast<int>(tool), nullptr);
        ASSERT_EQ(hud().State(), Enums::HUDState::ToolSelected);
        TapCell(cell, frames);
    }
    void Place(Enums::MachineName machine, Coord cell, int frames = 2) {
        hud().SelectMachine(static_cast<int>(machine), nullptr);
        ASSERT_EQ(hud().State(), Enums::HUDState::MachineSelected);
        TapCell(cell, frames);
    }
};
