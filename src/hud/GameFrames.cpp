/*
 * Switches the mini-game frames and the cleaned animal's popup on and off; the popup calls share
 * animal_, which ShowAnimal sets and the others read.
 */
#include "hud/GameFrames.h"

#include "building/AnimalProperties.h"
#include "core/Utils.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

void GameFrames::Show(Frame frame, bool shown) {
    Utils::SetActive(shown, {Of(frame)});
}

engine::SceneObject* GameFrames::Of(Frame frame) const {
    switch (frame) {
        case Frame::TopTrumps:
            return TopTrumpsGame;
        case Frame::Slots:
            return SlotsGame;
        case Frame::Recycling:
            return RecyclingGame;
        case Frame::AdOption:
            return AdOptionMenu;
    }
    return nullptr;
}

void GameFrames::ShowAnimal(Enums::Animal animal, engine::SceneObject* prize,
                            const engine::Sprite* awarded) {
    // Remembered so that HideAnimal, which takes no argument, closes this same popup.
    animal_ = animal;
    Utils::SetActive(true, {AnimalProperties::Popups(animal)});
    // Without a prize object, or without an Image on it, the popup still opens and no picture is
    // changed.
    if (auto* image = prize ? prize->GetComponent<engine::Image>() : nullptr) {
        image->sprite = awarded;
    }
}

void GameFrames::HideAnimal() {
    Utils::SetActive(false, {AnimalProperties::Popups(animal_)});
}

engine::SceneObject* GameFrames::AnimalPopup() const {
    return AnimalProperties::Popups(animal_);
}
