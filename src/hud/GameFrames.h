#pragma once

#include "core/Enums.h"
#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
struct Sprite;
}  // namespace engine

/// The frames the mini-games fill (the energy cards, the slots machine, the recycling game),
/// the advert offer that takes the shop's place, and the thank-you popup of a cleaned animal.
/// HUDManager's Show and Hide operations move the HUD state and show them through this panel.
class GameFrames : public engine::Behaviour {
  public:
    enum class Frame { TopTrumps, Slots, Recycling, AdOption };

    // Scene references, set by the content.
    engine::SceneObject* TopTrumpsGame = nullptr;
    engine::SceneObject* SlotsGame = nullptr;
    engine::SceneObject* RecyclingGame = nullptr;
    engine::SceneObject* AdOptionMenu = nullptr;

    void Show(Frame frame, bool shown);
    engine::SceneObject* Of(Frame frame) const;
    /// The animal's popup (AnimalProperties::Popups), its prize image showing `awarded`.
    void ShowAnimal(Enums::Animal animal, engine::SceneObject* prize,
                    const engine::Sprite* awarded);
    void HideAnimal();
    /// The animal whose popup is shown or was shown last.
    Enums::Animal Animal() const { return animal_; }
    engine::SceneObject* AnimalPopup() const;

  private:
    Enums::Animal animal_{};
};
