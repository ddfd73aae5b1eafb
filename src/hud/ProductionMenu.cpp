/*
 * Runs a builder's production menu: a scroll list of its products, the selected product's recipe,
 * the ordering and the upgrade button. Show fills the list and sets up the listeners and the
 * progress routine, and Hide takes them down, so the two have to alternate. A scroll leads to
 * OnItemSelected, which rebuilds the recipe and has ValidateIngredients record what is in stock;
 * Produce decides by that record. Products, list entries and slot listeners are tied together by
 * index, so their order has to agree.
 */
#include "hud/ProductionMenu.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "building/BuilderProperties.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "hud/ScrollFocus.h"
#include "hud/ScrollSnapper.h"
#include "platform/Animator.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "production/Producer.h"
#include "production/ProductProperties.h"

using Enums::HUDState;

namespace {

/// The children that stay: those destroyed this frame are still in the tree until it ends.
std::vector<engine::SceneObject*> Items(const engine::SceneObject* parent) {
    // Callers read this right after CompleteChildCount, so a dying entry must not pass for one
    // that can be filled. No parent gives an empty list.
    std::vector<engine::SceneObject*> items;
    if (parent != nullptr) {
        for (engine::SceneObject* child : parent->children()) {
            if (!child->destroyed()) {
                items.push_back(child);
            }
        }
    }
    return items;
}

engine::SceneObject* ProductContent(const engine::SceneObject* view) {
    return view != nullptr ? Utils::GetChild(*view, {0, 0}) : nullptr;
}

// Follows child indices from the item and fetches a component there. Null comes back for a null
// item, a path that leads nowhere or an absent component, so callers need just one test.
template <class T>
T* Part(engine::SceneObject* item, std::initializer_list<int> path) {
    engine::SceneObject* part = item != nullptr ? Utils::GetChild(*item, path) : nullptr;
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

}  // namespace

// Call Hide before the next Show: each listener id has room for one registration, and a second
// Show would overwrite it. producer_ is read for the counts and slots, so it has to be set by
// then; without it the counts stay blank.
void ProductionMenu::Show(Enums::Builder name) {
    name_ = name;
    UpdateUpgradeButton(name);
    // Makes OnItemSelected fill the recipe even when the index equals the one left by the previous
    // builder.
    fresh_ = true;
    const auto products = BuilderProperties::ProductList(name);
    if (auto* focus = BuilderProductScrollView
                          ? BuilderProductScrollView->GetComponent<ScrollFocus>()
                          : nullptr) {
        scrollListener_ = focus->OnScroll.Add([this] { OnItemSelected(); });
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        // The ingredients' colours follow the stock while the menu is open.
        stockListener_ = score->OnProductsChanged.Add([this] {
            const HUDManager* hud = HUDManager::Instance;
            if (hud != nullptr && hud->State() == HUDState::BuilderMenu) {
                ValidateIngredients();
            }
        });
    }
    engine::SceneObject* content = ProductContent(BuilderProductScrollView);
    if (content != nullptr) {
        // The entry count is settled first, so that entry i below stands for product i.
        CompleteChildCount(PrefabBuilderProductItem, *content, static_cast<int>(products.size()));
        const auto items = Items(content);
        for (size_t i = 0; i < products.size() && i < items.size(); ++i) {
            // Each item carries its product's name, as the driver's UI paths show it.
            items[i]->SetName(Enums::Name(products[i].product));
            if (auto* icon = Part<engine::Image>(items[i], {0, 0})) {
                icon->sprite = SharedReferences::Instance
                                   ? SharedReferences::Instance->ProductIconCache.at(
                                         static_cast<size_t>(products[i].product))
                                   : nullptr;
            }
            if (auto* count = Part<engine::Text>(items[i], {1, 0})) {
                const Producable* slot = producer_ ? producer_->Slot(products[i].product) : nullptr;
                count->text = slot != nullptr ? std::to_string(slot->Queued) : "";
            }
            ListenToSlot(products[i].product, static_cast<int>(i));
        }
    }
    progressRoutine_ = StartCoroutine(UpdateProgress());
    BuilderMenu->SetActive(true);
    OnItemSelected();
}

// Compares addresses, so another producer's departure leaves the menu as it is. With producer_
// null, the progress overlays go off and Produce returns without ordering.
void ProductionMenu::Forget(const Producer& producer) {
    if (producer_ == &producer) {
        producer_ = nullptr;
    }
}

// Captures the index, not the entry, so AnimateNumber finds the entry that stands there when the
// run completes.
void ProductionMenu::ListenToSlot(Enums::Product product, int index) {
    if (Producable* slot = producer_ ? producer_->Slot(product) : nullptr) {
        slot->OnProductionComplete.Add([this, index] { AnimateNumber(index); });
    }
}

// Undoes Show. Each part is tested on its own, so a scroll view or score manager that has gone
// does not stop the rest.
void ProductionMenu::Hide() {
    if (auto* focus = BuilderProductScrollView
                          ? BuilderProductScrollView->GetComponent<ScrollFocus>()
                          : nullptr) {
        focus->OnScroll.Remove(scrollListener_);
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        score->OnProductsChanged.Remove(stockListener_);
    }
    if (BuilderMenu != nullptr) {
        BuilderMenu->SetActive(false);
    }
    // The menu is the only listener of the slots' runs.
    if (producer_ != nullptr) {
        for (auto& [product, slot] : producer_->ProductionLine) {
            slot->OnProductionComplete.RemoveAll();
        }
    }
    // Zero means no routine, so a repeated Hide does not stop one twice.
    if (progressRoutine_ != 0) {
        StopCoroutine(progressRoutine_);
        progressRoutine_ = 0;
    }
}

// Has no end of its own: it redraws once a frame until Hide stops it.
engine::Routine ProductionMenu::UpdateProgress() {
    while (true) {
        const auto products = BuilderProperties::ProductList(name_);
        const auto items = Items(ProductContent(BuilderProductScrollView));
        const engine::DateTime now = scene().services().clock().Now();
        for (size_t i = 0; i < products.size() && i < items.size(); ++i) {
            // The count label is this overlay's child 0, so hiding the overlay hides the number
            // too.
            engine::SceneObject* overlay = Utils::GetChild(*items[i], {1});
            if (overlay == nullptr) {
                continue;
            }
            const Producable* slot = producer_ ? producer_->Slot(products[i].product) : nullptr;
            const bool producing = slot != nullptr && slot->IsProducing();
            overlay->SetActive(producing);
            if (producing) {
                if (auto* fill = overlay->GetComponent<engine::Image>()) {
                    // The elapsed share of the run: 30 seconds into 120 fill 0.25.
                    fill->SetFillAmount(
                        static_cast<float>(now.SecondsSince(slot->LastProductionStartedAt)) /
                        slot->ProductionSeconds);
                }
            }
        }
        co_await engine::NextFrame{};
    }
}

void ProductionMenu::OnItemSelected() {
    auto* snapper = BuilderProductScrollView
                        ? BuilderProductScrollView->GetComponent<ScrollSnapper>()
                        : nullptr;
    const auto products = BuilderProperties::ProductList(name_);
    // Also guards the clamp below, whose upper bound would be -1 for an empty list.
    if (products.empty()) {
        return;
    }
    int selected = snapper != nullptr ? snapper->WhichItemSelected() : 0;
    selected = std::clamp(selected, 0, static_cast<int>(products.size()) - 1);
    // A scroll that stays on the same product ends here, sparing a rebuild of the recipe.
    if (selected == lastProductSelected_ && !fresh_) {
        return;
    }
    fresh_ = false;
    lastProductSelected_ = selected;
    const Enums::Product product = products[static_cast<size_t>(selected)].product;
    const auto recipe = ProductProperties::Get(product).recipe;
    if (Ingredients != nullptr) {
        CompleteChildCount(PrefabIngredientItem, *Ingredients, static_cast<int>(recipe.size()));
    }
    if (BuilderMenuProductNameText != nullptr) {
        BuilderMenuProductNameText->text =
            std::to_string(products[static_cast<size_t>(selected)].amount) + "x " +
            std::string(ProductProperties::GetName(product));
    }
    const auto items = Items(Ingredients);
    for (size_t i = 0; i < recipe.size() && i < items.size(); ++i) {
        items[i]->SetName(Enums::Name(recipe[i].product));
        if (auto* name = Part<engine::Text>(items[i], {1, 0})) {
            name->text = std::string(ProductProperties::GetName(recipe[i].product));
        }
        if (auto* amount = Part<engine::Text>(items[i], {2})) {
            amount->text = std::to_string(recipe[i].amount);
        }
    }
    ValidateIngredients();
}

void ProductionMenu::ValidateIngredients() {
    const auto products = BuilderProperties::ProductList(name_);
    // A negative index would turn into a huge size_t and fail the range test below too.
    const auto selected = static_cast<size_t>(lastProductSelected_);
    const ScoreManager* score = ScoreManager::Instance;
    ingredientStatus_.clear();
    if (selected >= products.size() || score == nullptr) {
        return;
    }
    const auto recipe = ProductProperties::Get(products[selected].product).recipe;
    const auto items = Items(Ingredients);
    for (size_t i = 0; i < recipe.size(); ++i) {
        // Exactly the needed amount is enough: 3 held for 3.
        const bool inStock = score->ProductScore(recipe[i].product) >= recipe[i].amount;
        // Recorded before the entry test, so an ingredient with no entry on screen can still block
        // an order.
        ingredientStatus_.push_back(inStock);
        if (i >= items.size()) {
            continue;
        }
        if (auto* icon = Part<engine::Image>(items[i], {0})) {
            icon->sprite = ProductProperties::GetIcon(recipe[i].product);
        }
        const engine::Color32 colour = inStock ? Constants::COLOR_INGREDIENT_SUFFICIENT
                                               : Constants::COLOR_INGREDIENT_INSUFFICIENT;
        if (auto* name = Part<engine::Text>(items[i], {1, 0})) {
            name->color = colour;
        }
        if (auto* amount = Part<engine::Text>(items[i], {2})) {
            amount->color = colour;
        }
    }
}

// Decides by the record of the last ValidateIngredients instead of asking the stock again; one
// false refuses the whole order and shakes what is short.
void ProductionMenu::Produce() {
    // Still fresh means that no selection has been made for this builder, and lastProductSelected_
    // may belong to another.
    if (fresh_) {
        OnItemSelected();
    }
    const auto products = BuilderProperties::ProductList(name_);
    const auto selected = static_cast<size_t>(lastProductSelected_);
    if (producer_ == nullptr || selected >= products.size()) {
        return;
    }
    if (std::find(ingredientStatus_.begin(), ingredientStatus_.end(), false) !=
        ingredientStatus_.end()) {
        ShakeIngredient();
        return;
    }
    const Enums::Product product = products[selected].product;
    producer_->Produce(product);
    AnimateNumber(lastProductSelected_);
    // The slot may have been made by this order; the menu follows its runs from now on.
    if (Producable* slot = producer_ ? producer_->Slot(product) : nullptr) {
        const int index = lastProductSelected_;
        slot->OnProductionComplete.Add([this, index] { AnimateNumber(index); });
    }
    ValidateIngredients();
}

// Status and entries follow the recipe's order, so index i is the same ingredient in both.
void ProductionMenu::ShakeIngredient() {
    const auto items = Items(Ingredients);
    for (size_t i = 0; i < ingredientStatus_.size() && i < items.size(); ++i) {
        if (!ingredientStatus_[i]) {
            if (auto* shake = Part<engine::Animator>(items[i], {1, 0})) {
                shake->SetTrigger("start");
            }
        }
    }
}

void ProductionMenu::AnimateNumber(int index) {
    const auto products = BuilderProperties::ProductList(name_);
    if (producer_ == nullptr || index < 0 || index >= static_cast<int>(products.size())) {
        return;
    }
    const Producable* slot = producer_->Slot(products[static_cast<size_t>(index)].product);
    // With nothing queued the label keeps its last number; UpdateProgress hides it with the
    // overlay once the slot stops producing.
    if (slot == nullptr || slot->Queued == 0) {
        return;
    }
    const auto items = Items(ProductContent(BuilderProductScrollView));
    if (static_cast<size_t>(index) < items.size()) {
        if (auto* count = Part<engine::Text>(items[static_cast<size_t>(index)], {1, 0})) {
            count->text = std::to_string(slot->Queued);
        }
        if (auto* pop = Part<engine::Animator>(items[static_cast<size_t>(index)], {1, 0})) {
            pop->SetTrigger("start");
        }
    }
}

// Brings the parent to the needed number of entries: from 2 to 4 adds two copies, from 5 to 3
// destroys entries 3 and 4, and 0 still keeps entry 0. An empty template adds nothing, so callers
// also bound their loops by the entries present.
void ProductionMenu::CompleteChildCount(const engine::Template& item, engine::SceneObject& parent,
                                        int needed) {
    auto items = Items(&parent);
    for (size_t i = items.size(); static_cast<int>(i) < needed && item; ++i) {
        scene().Instantiate(item, &parent);
    }
    // The list keeps its first entry as the pattern of the others.
    for (auto i = static_cast<size_t>(std::max(needed, 1)); i < items.size(); ++i) {
        scene().Destroy(*items[i]);
    }
}

void ProductionMenu::UpdateUpgradeButton(Enums::Builder name) {
    if (BuilderMenuUpgradeButton == nullptr) {
        return;
    }
    SettingsManager* settings = SettingsManager::Instance;
    const bool offered =
        settings != nullptr && settings->catalogues().builders.UpgradeCallback.count(name) != 0;
    BuilderMenuUpgradeButton->sceneObject().SetActive(offered);
    if (offered) {
        // The callback is looked up at the tap, not kept from now, because the catalogue can
        // change in between.
        Utils::HookButton(*BuilderMenuUpgradeButton, [this, name] {
            SettingsManager* current = SettingsManager::Instance;
            if (current == nullptr) {
                return;
            }
            auto& callbacks = current->catalogues().builders.UpgradeCallback;
            if (auto it = callbacks.find(name); it != callbacks.end()) {
                // A copy: the upgrade removes its own entry.
                const std::function<void()> upgrade = it->second;
                upgrade();
            }
            // By now the entry may be gone, which hides the button, or replaced, which hooks it
            // again.
            UpdateUpgradeButton(name);
        });
    }
}
