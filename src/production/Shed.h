#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace engine {
class Image;
class SceneObject;
class Tap;
}  // namespace engine

/// The shed on the shore: always there, holding every product without a limit. A tap opens the
/// shed menu, whose pages the tab buttons switch; the selected tab is shaded.
class Shed : public engine::Behaviour {
  public:
    /// The pages of the shed menu and their tab buttons, one each in the same order; set in the
    /// scene.
    std::vector<engine::SceneObject*> Tabs;
    std::vector<engine::Image*> TabImages;
    /// The page shown.
    int ActiveTab = 0;

    /// The tab buttons' action: shows page `show` in place of the active one.
    void ToggleTab(int show);
    void OnPointerUp(engine::Tap& tap) override;

  protected:
    void Start() override;

  private:
    void ShowTab(int tab, bool shown);
};
