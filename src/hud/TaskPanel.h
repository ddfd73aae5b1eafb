#pragma once

#include <string_view>

#include "platform/Behaviour.h"

namespace engine {
class Image;
class SceneObject;
class Text;
struct Sprite;
}  // namespace engine

/// The task list popup, whose rows the tasks add under TaskList, the reward popup of a
/// finished task, and the "new" marker on the HUD's task button. HUDManager's task operations
/// move the HUD state and show them through this panel.
class TaskPanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    engine::SceneObject* TaskPopup = nullptr;
    /// The vertical list that holds one row per active task.
    engine::SceneObject* TaskList = nullptr;
    engine::SceneObject* TaskCompletePopup = nullptr;
    engine::Text* TaskPopupDescriptionText = nullptr;
    engine::Text* TaskCompleteButtonText = nullptr;
    engine::Image* TaskCompletedRewardImage = nullptr;
    /// The marker on the HUD's task button.
    engine::SceneObject* TaskExclaimation = nullptr;

    void ShowList();
    void HideList();
    void ShowMarker(bool shown);
    /// Fills the reward popup and shows it; a second completion overwrites the first's texts.
    void ShowComplete(std::string_view description, std::string_view prize,
                      const engine::Sprite* prizeSprite);
    void HideComplete();
};
