#pragma once

#include <functional>
#include <string_view>

#include "platform/Behaviour.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

/// The upgrade menu: a confirm dialog with a message and one buy button, which offers a
/// building's upgrade, more room in a production queue or the next land. HUDManager's
/// ShowUpgradeMenu and HideUpgradeMenu move the HUD state.
class UpgradePanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    /// Child 0 is the backdrop image, child 1 the panel.
    engine::SceneObject* UpgradeMenu = nullptr;
    engine::Text* UpgradeInfoText = nullptr;
    engine::Text* UpgradeButtonText = nullptr;
    engine::Button* BuyUpgradeButton = nullptr;

    /// Fills the dialog, hooks the buy button to `callback` and slides it in.
    void Show(std::string_view message, std::string_view buttonText,
              std::function<void()> callback);
    void SlideOut(std::function<void()> then);
    void Close();
};
