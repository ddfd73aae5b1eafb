#pragma once

#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Scene.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class Producer;

/// The production menu of a workshop or producing machine: the building's products in a
/// snapping list, the selected product's recipe with the stock's verdict on each ingredient,
/// the progress of every running slot, and the create and upgrade buttons. It keeps the link to
/// the building it shows; HUDManager moves the HUD state and opens and closes it.
class ProductionMenu : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    /// The menu's frame. Its product list's content is BuilderProductScrollView's child 0 /
    /// child 0; each product item has its icon at child 0 / child 0 and its progress overlay as
    /// child 1, whose child 0 is the queue count. Each ingredient item of Ingredients has its
    /// icon as child 0, its name at child 1 / child 0 and its amount as child 2.
    engine::SceneObject* BuilderMenu = nullptr;
    engine::SceneObject* BuilderProductScrollView = nullptr;
    engine::SceneObject* Ingredients = nullptr;
    engine::Text* BuilderMenuProductNameText = nullptr;
    engine::Button* BuilderMenuUpgradeButton = nullptr;
    /// The list items the menu adds when a building makes more products or a recipe has more
    /// ingredients than the list holds.
    engine::Template PrefabBuilderProductItem;
    engine::Template PrefabIngredientItem;

    /// The building whose menu is open or was opened last; nullptr once it has gone.
    Producer* Shown() const { return producer_; }
    void Link(Producer& producer) { producer_ = &producer; }
    void Forget(const Producer& producer);

    /// Fills the menu for the building kind `name` and shows it.
    void Show(Enums::Builder name);
    void Hide();
    /// Shows the recipe of the product the list has come to rest on.
    void OnItemSelected();
    /// Orders the selected product, or shakes the missing ingredients.
    void Produce();
    void UpdateUpgradeButton(Enums::Builder name);
    const std::vector<bool>& IngredientStatus() const { return ingredientStatus_; }
    int LastProductSelected() const { return lastProductSelected_; }

  private:
    engine::Routine UpdateProgress();
    void ValidateIngredients();
    void ShakeIngredient();
    void AnimateNumber(int index);
    /// Listens to a slot's runs for as long as the menu is open.
    void ListenToSlot(Enums::Product product, int index);
    /// Adds items made by `item`, or destroys the last children, until `parent` has `needed`;
    /// the first child always stays.
    void CompleteChildCount(const engine::Template& item, engine::SceneObject& parent, int needed);

    Producer* producer_ = nullptr;
    Enums::Builder name_{};
    bool fresh_ = false;
    int lastProductSelected_ = 0;
    std::vector<bool> ingredientStatus_;
    uint64_t progressRoutine_ = 0;
    uint64_t scrollListener_ = 0;
    uint64_t stockListener_ = 0;
};
