#include "hud/MossaSpeech.h"

#include "platform/SceneObject.h"
#include "platform/Ui.h"

void MossaSpeech::Append(std::vector<std::string> messages) {
    for (std::string& message : messages) {
        queue_.push_back(std::move(message));
    }
    if (speaking_) {
        ShowFront();
    }
}

void MossaSpeech::ShowFront() {
    if (queue_.empty()) {
        return;
    }
    if (SpeechText != nullptr) {
        SpeechText->text = queue_.front();
    }
    if (NextButtonText != nullptr) {
        NextButtonText->text = queue_.size() > 1 ? "Next" : "OK";
    }
}

engine::Routine MossaSpeech::Speak(std::vector<std::string> messages) {
    // The routine runs on the HUD; the panel may go with its scene while she speaks.
    const auto alive = sceneObject().Liveness();
    speaking_ = true;
    Append(std::move(messages));
    sceneObject().SetActive(true);
    while (!queue_.empty()) {
        advance_ = false;
        ShowFront();
        // Wait for the player's tap on the bubble.
        do {
            co_await engine::NextFrame{};
            if (alive.expired()) {
                co_return;
            }
        } while (!advance_);
        queue_.pop_front();
    }
    speaking_ = false;
    sceneObject().SetActive(false);
}
