#pragma once

#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// The level-up popup: the level's message and what it unlocks, three unlocks a page with
/// buttons to page on and back. HUDManager's ShowLevelUp and HideLevelUp move the HUD state.
class LevelUpPanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    /// Child 1 / child 1 is the list of the page's unlocks.
    engine::SceneObject* LevelUpPopup = nullptr;
    engine::Text* LevelUpAchievementText = nullptr;
    engine::SceneObject* LevelUpNextBtn = nullptr;
    engine::SceneObject* LevelUpPrevBtn = nullptr;

    /// Shows the popup with the message of the level just reached.
    void Open(int level);
    /// The level's unlocks from the first page.
    void ShowFirstPage();
    void Next();
    void Prev();
    void Close();
    int CurrentPage() const { return currentPage_; }
    int MaxPage() const { return maxPage_; }

  private:
    void ShowPage();

    int level_ = 0;
    int currentPage_ = 0;
    int maxPage_ = 0;
};
