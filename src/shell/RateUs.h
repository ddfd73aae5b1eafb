#pragma once

#include "platform/Event.h"
#include "platform/Singleton.h"

/// Asks once for a store rating, 60 seconds after the game scene becomes active, when the player
/// is at experience level 4 or above and a store page is configured. Child 0 is the popup.
class RateUs : public engine::Singleton<RateUs> {
  public:
    static constexpr const char* KEY_RATED = "rated";
    static constexpr float SHOW_DELAY_SECONDS = 60;

    /// Shows the popup when the game scene is active and the player is above level 3.
    void Show();
    /// The popup's answer: `stars` above 2 open the store page; any answer closes the popup
    /// for good.
    void Rate(int stars);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine ShowAfterDelay();
    void StopListening();

    engine::SimpleEvent::Handle sceneChangedHandle_ = 0;
};
