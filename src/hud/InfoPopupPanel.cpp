/*
 * Fills the info popup and hands its motion to PanelMotion. Show writes the message and switches
 * the popup on, after which SlideIn brings it into view; SlideOut moves it away but leaves it
 * active, so Close has to follow to switch it off.
 */
#include "hud/InfoPopupPanel.h"

#include <utility>

#include "core/Utils.h"
#include "hud/PanelMotion.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

void InfoPopupPanel::Show(std::string_view message, std::function<void()> callback,
                          std::string_view buttonMessage) {
    if (InfoPopupText != nullptr) {
        InfoPopupText->text = std::string(message);
    }
    Utils::SetActive(true, {InfoPopup});
    if (InfoPopupButton == nullptr) {
        return;
    }
    InfoPopupButton->sceneObject().SetActive(static_cast<bool>(callback));
    if (callback) {
        engine::SceneObject* caption = InfoPopupButton->sceneObject().child(0);
        if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr) {
            text->text = std::string(buttonMessage);
        }
        Utils::HookButton(*InfoPopupButton, std::move(callback));
    }
}

void InfoPopupPanel::SlideIn() {
    if (InfoPopup != nullptr) {
        PanelMotion::SlideIn(*InfoPopup);
    }
}

void InfoPopupPanel::SlideOut(std::function<void()> then) {
    if (InfoPopup != nullptr) {
        PanelMotion::SlideOut(*InfoPopup, std::move(then));
    } else if (then) {
        // With no popup to move, the caller's next step still runs, so a closing sequence is not
        // left waiting.
        then();
    }
}

void InfoPopupPanel::Close() {
    Utils::SetActive(false, {InfoPopup});
}

const std::string* InfoPopupPanel::ShownMessage() const {
    if (InfoPopup == nullptr || !InfoPopup->activeSelf() || InfoPopupText == nullptr) {
        return nullptr;
    }
    // Points into the label itself, so the next Show changes the text behind it.
    return &InfoPopupText->text;
}
