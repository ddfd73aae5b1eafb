#pragma once

#include <functional>

#include "core/Enums.h"
#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
}

/// The shed menu, with one stock row per product (SharedReferences::Products), and the fridge
/// menu, whose body is the FridgePanel. Both slide in over a dimmed island. HUDManager's
/// ShowShedMenu and ShowFridgeMenu move the HUD state and show them through this panel.
class ShedPanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    /// Child 0 is the backdrop image, child 1 the panel.
    engine::SceneObject* ShedMenu = nullptr;
    /// Child 0 is the backdrop image, child 1 the panel; it carries the FridgePanel.
    engine::SceneObject* FridgeMenu = nullptr;

    void ShowShed();
    /// Slides the shed menu out; it stays when `reopened` says it was opened again meanwhile.
    void HideShed(std::function<bool()> reopened);
    void ShowFridge();
    void HideFridge(std::function<bool()> reopened);
    /// Shows the fridge menu's stock, capacity and model as they are now.
    void RefreshFridge();
    /// The stock figure of the product's row.
    void UpdateProductAmount(Enums::Product product);
    /// Shows the rows of the products the player's level has unlocked.
    void UpdateLocks(int level);
};
