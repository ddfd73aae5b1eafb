#pragma once

#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

/// Oil-covered animals on the beach. From experience level 12, each start of the game and each
/// level-up gives one chance in two that an animal washes up, unless two have been cleaned
/// today already. A tap on it cleans it with one universal cleaner, which needs an animal rescue
/// station on the island; the animal thanks the player with a random sellable product and one
/// experience point.
///
/// Each animal's scene object (AnimalProperties::Animals) carries its oily look as child 0 and
/// its clean look as child 1. Only the day of the month is compared: two animals cleaned on the
/// 5th also hold back the animals of the 5th of the next month.
///
/// Stored: "LAST_ANIMAL_COLLECTED" (the save's date text) and "ANIMALS_COLLECTED_TODAY" (int).
class OilyAnimalManager : public engine::Singleton<OilyAnimalManager> {
  public:
    static constexpr std::string_view KEY_LAST_ANIMAL_COLLECTED = "LAST_ANIMAL_COLLECTED";
    static constexpr std::string_view KEY_ANIMALS_COLLECTED_TODAY = "ANIMALS_COLLECTED_TODAY";
    static constexpr int MaxAnimalsPerDay = 2;

    engine::DateTime LastAnimalCollected;
    int AnimalsCollectedToday = 0;
    /// An animal is on the beach now; gone after a restart.
    bool ShowingAnimal = false;
    /// Once a rescue station has been found it is not searched again.
    bool RescueCenterExists = false;
    Enums::Animal AnimalToShow{};
    /// Raised with the Animal value of each cleaned animal. The event of an animal washing up is
    /// UnifiedEvents::OnAnimalAppeared, which exists before this manager starts, so the tutorial
    /// can listen from its own start.
    engine::IntEvent OnAnimalCleaned;

    /// A tap on the shown animal.
    void CleanAnimal();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowAnimal();
    /// The animal's oily or clean look, at its place on the beach.
    void ShowLook(bool oily);
    /// The clean animal swims off and is gone.
    engine::Routine SwimOff();
    void AddDumpSection();

    engine::SimpleEvent::Handle levelListener_ = 0;
    uint64_t swimming_ = 0;
    engine::Vector3 beachSpot_{};
    bool beachSpotKnown_ = false;
};
