/*
 * Opens and closes the shed and fridge menus and keeps the product rows up to date. Opening
 * activates a menu before its slide starts, while closing deactivates it only after the slide has
 * ended. The rows belong to SharedReferences, so the row updates do nothing while that instance is
 * missing.
 */
#include "hud/ShedPanel.h"

#include <string>
#include <utility>

#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "hud/FridgePanel.h"
#include "hud/PanelMotion.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "production/ProductProperties.h"

namespace {

void SlideIn(engine::SceneObject* menu) {
    if (menu != nullptr) {
        menu->SetActive(true);
        PanelMotion::SlideIn(*menu);
    }
}

void SlideOut(engine::SceneObject* menu, std::function<bool()> reopened) {
    if (menu == nullptr) {
        return;
    }
    PanelMotion::SlideOut(*menu, [menu, reopened = std::move(reopened)] {
        // Asked when the slide ends, not when it starts, so a menu opened again in between is not
        // switched off by the older close. An empty function counts as not reopened.
        if (!reopened || !reopened()) {
            menu->SetActive(false);
        }
    });
}

}  // namespace

void ShedPanel::ShowShed() {
    SlideIn(ShedMenu);
}

void ShedPanel::HideShed(std::function<bool()> reopened) {
    SlideOut(ShedMenu, std::move(reopened));
}

void ShedPanel::ShowFridge() {
    if (FridgeMenu == nullptr) {
        return;
    }
    FridgeMenu->SetActive(true);
    // Filled before the slide starts, so the panel comes in with current figures.
    RefreshFridge();
    PanelMotion::SlideIn(*FridgeMenu);
}

void ShedPanel::HideFridge(std::function<bool()> reopened) {
    SlideOut(FridgeMenu, std::move(reopened));
}

void ShedPanel::RefreshFridge() {
    if (auto* panel = FridgeMenu ? FridgeMenu->GetComponent<FridgePanel>() : nullptr) {
        panel->Refresh();
    }
}

void ShedPanel::UpdateProductAmount(Enums::Product product) {
    const SharedReferences* references = SharedReferences::Instance;
    const ScoreManager* score = ScoreManager::Instance;
    const auto index = static_cast<size_t>(product);
    // The product's numeric value is its row index, so a value past the list is rejected here, as
    // is an empty entry.
    if (references == nullptr || score == nullptr || index >= references->Products.size() ||
        references->Products[index] == nullptr) {
        return;
    }
    engine::SceneObject* label = Utils::GetChild(*references->Products[index], {2, 0});
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) {
        text->text = std::to_string(score->ProductScore(product));
    }
}

void ShedPanel::UpdateLocks(int level) {
    const SharedReferences* references = SharedReferences::Instance;
    if (references == nullptr) {
        return;
    }
    // Bounded by both the list and the enum, so surplus rows never become invalid products. A
    // product with unlockLevel 5 shows from level 5 on, and its row is hidden again if a lower
    // level is passed.
    for (size_t i = 0;
         i < references->Products.size() && static_cast<int>(i) < Enums::Count<Enums::Product>();
         ++i) {
        const auto product = static_cast<Enums::Product>(i);
        Utils::SetActive(level >= ProductProperties::Get(product).unlockLevel,
                         {references->Products[i]});
    }
}
