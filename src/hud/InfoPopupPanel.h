#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

/// The info popup: a message and, when the caller gives one, a button that runs the caller's
/// callback. HUDManager's ShowInfoPopup and HideInfoPopup move the HUD state, hold the UI
/// blocker and wait for the guide; this panel fills the popup and moves it.
class InfoPopupPanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    /// Child 0 is the backdrop image, child 1 the panel.
    engine::SceneObject* InfoPopup = nullptr;
    engine::Text* InfoPopupText = nullptr;
    /// Its child 0 is the caption.
    engine::Button* InfoPopupButton = nullptr;

    /// Shows the message, and the button captioned `buttonMessage` exactly when there is a
    /// callback (the button does not close the popup by itself).
    void Show(std::string_view message, std::function<void()> callback,
              std::string_view buttonMessage);
    void SlideIn();
    void SlideOut(std::function<void()> then);
    void Close();
    /// The message on screen, or nullptr while the popup is hidden.
    const std::string* ShownMessage() const;
};
