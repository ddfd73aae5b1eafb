/*
 * Fills the upgrade dialog and moves it in and out. Show checks each scene reference for null on
 * its own, so an unset one skips just its own step.
 */
#include "hud/UpgradePanel.h"

#include <string>
#include <utility>

#include "core/Utils.h"
#include "hud/PanelMotion.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

void UpgradePanel::Show(std::string_view message, std::string_view buttonText,
                        std::function<void()> callback) {
    if (BuyUpgradeButton != nullptr) {
        Utils::HookButton(*BuyUpgradeButton, std::move(callback));
    }
    if (UpgradeInfoText != nullptr) {
        UpgradeInfoText->text = std::string(message);
    }
    if (UpgradeButtonText != nullptr) {
        UpgradeButtonText->text = std::string(buttonText);
    }
    // Comes last, so text and button are ready before the panel moves.
    if (UpgradeMenu != nullptr) {
        UpgradeMenu->SetActive(true);
        PanelMotion::SlideIn(*UpgradeMenu);
    }
}

// Without a menu nothing slides and `then` is dropped uncalled.
void UpgradePanel::SlideOut(std::function<void()> then) {
    if (UpgradeMenu != nullptr) {
        PanelMotion::SlideOut(*UpgradeMenu, std::move(then));
    }
}

void UpgradePanel::Close() {
    Utils::SetActive(false, {UpgradeMenu});
}
