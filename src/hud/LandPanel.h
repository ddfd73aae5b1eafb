#pragma once

#include "platform/Behaviour.h"
#include "platform/Scene.h"

namespace engine {
class SceneObject;
}

/// The land: the button that offers the next expansion while the player may buy it, and the
/// table of land levels with what each needs and costs. HUDManager's ShowLandMenu,
/// ShowLandInfo and HideLandInfo move the HUD state.
class LandPanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    engine::SceneObject* LendMenuButton = nullptr;
    /// Child 1 / child 1 holds the table's four columns, each with its heading as child 0; the
    /// rows are copies of PrefabLandInfoRow (whose first text label takes the cell's value).
    engine::SceneObject* LandInfoPopup = nullptr;
    engine::Template PrefabLandInfoRow;

    /// Adds one row per land level under the table's headings.
    void FillTable();
    void ShowButton(bool shown);
    void ShowInfo(bool shown);
};
