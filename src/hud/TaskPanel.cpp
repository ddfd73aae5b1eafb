/*
 * Switches the task popups and the marker on or off and fills the reward popup from what the
 * caller passes in.
 */
#include "hud/TaskPanel.h"

#include <string>

#include "core/Utils.h"
#include "platform/Ui.h"

void TaskPanel::ShowList() {
    Utils::SetActive(true, {TaskPopup});
}

void TaskPanel::HideList() {
    Utils::SetActive(false, {TaskPopup});
}

void TaskPanel::ShowMarker(bool shown) {
    Utils::SetActive(shown, {TaskExclaimation});
}

// Each text or image is optional and skipped when unset. The strings are copied, so the views need
// only last for the call; the sprite is stored as a pointer and must outlive its display.
void TaskPanel::ShowComplete(std::string_view description, std::string_view prize,
                             const engine::Sprite* prizeSprite) {
    Utils::SetActive(true, {TaskCompletePopup});
    if (TaskPopupDescriptionText != nullptr) {
        TaskPopupDescriptionText->text = std::string(description);
    }
    if (TaskCompleteButtonText != nullptr) {
        TaskCompleteButtonText->text = "Collect your " + std::string(prize);
    }
    if (TaskCompletedRewardImage != nullptr) {
        TaskCompletedRewardImage->sprite = prizeSprite;
    }
}

void TaskPanel::HideComplete() {
    Utils::SetActive(false, {TaskCompletePopup});
}
