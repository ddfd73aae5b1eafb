#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace engine {
class Animator;
class SceneObject;
struct Sprite;
}  // namespace engine
class HUDManager;

/// The four build menus (seeds, tools, machines, workshops) and their buttons: each item's
/// price, lock and unlock level, the items' buttons, the badge of the selection on the menu
/// button, and the show and hide animations. HUDManager's menu and selection operations move
/// the HUD state and show the menus through this panel.
class BuildMenus : public engine::Behaviour {
  public:
    /// The four menus, in the order their states and selections are numbered.
    enum class Menu { Seeds, Tools, Machines, Workshops };
    /// The price label of a building the game cannot place yet.
    static constexpr std::string_view TEXT_COMING_SOON = "Coming soon";

    // Scene references, set by the content.
    engine::SceneObject* SeedsMenu = nullptr;
    engine::SceneObject* ToolsMenu = nullptr;
    engine::SceneObject* MachinesMenu = nullptr;
    engine::SceneObject* WorkshopsMenu = nullptr;
    /// Child 1 of each menu button is its selection badge, whose child 0 is the badge's image.
    engine::SceneObject* SeedsButton = nullptr;
    engine::SceneObject* ToolsButton = nullptr;
    engine::SceneObject* MachinesButton = nullptr;
    engine::SceneObject* WorkshopsButton = nullptr;
    /// Child i is the item of enumeration value i.
    engine::SceneObject* SeedsContent = nullptr;
    engine::SceneObject* ToolsContent = nullptr;
    engine::SceneObject* MachinesContent = nullptr;
    engine::SceneObject* WorkshopsContent = nullptr;

    /// Gathers the menus' parts and wires their items to the HUD's selection and info popup.
    void Init(HUDManager& hud);
    /// Every menu hidden at once, with no animation.
    void HideAll();
    void UpdatePrice(Enums::GrowableName name);
    void UpdatePrice(Enums::ToolName name);
    void UpdatePrice(Enums::MachineName name);
    void UpdatePrice(Enums::WorkshopName name);
    /// Locks what the player's level does not reach yet and prices the rest.
    void UpdateLocks(int level);
    void Show(Menu menu);
    void Hide(Menu menu);
    /// The menu button's badge with the picture of the item selected.
    void ShowBadge(Menu menu, const engine::Sprite* image);
    void HideBadge(Menu menu);

  private:
    /// What the four menus have in common, gathered from the scene references.
    struct Parts {
        engine::SceneObject* menu = nullptr;
        engine::SceneObject* button = nullptr;
        engine::SceneObject* content = nullptr;
        engine::Animator* buttonAnimator = nullptr;
        std::vector<engine::Animator*> itemAnimators;
        uint64_t routine = 0;  ///< the show or hide animation playing, 0 when none
    };

    Parts& PartsOf(Menu menu) { return menus_.at(static_cast<size_t>(menu)); }
    engine::Routine ShowRoutine(Menu menu);
    engine::Routine HideRoutine(Menu menu);

    std::array<Parts, 4> menus_;
};
