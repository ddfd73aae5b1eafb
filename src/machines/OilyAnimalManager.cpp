/*
 * Decides when an oily animal lies on the beach, cleans it and sends it off with a reward for the
 * player. Start and each level-up call ShowAnimal, which may pick a random animal and show its
 * oily look; CleanAnimal then checks the station, takes the cleaner, stores the day's count and
 * starts the swim. ShowingAnimal ties the two together: while set it blocks a second animal, once
 * clear it blocks a second cleaning. The experience point can bring a level-up and so another
 * ShowAnimal, which needs flag and count already updated.
 */
#include "machines/OilyAnimalManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "building/AnimalProperties.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "machines/AnimalRescue.h"
#include "platform/DumpRegistry.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "production/ProductProperties.h"

namespace {

constexpr size_t kOilyLook = 0;
constexpr size_t kCleanLook = 1;
constexpr float kSwimSeconds = 1.5f;
constexpr float kSwimDistance = 0.9f;  ///< out to sea, away from the island's centre

// Without settings the level reads as 0, too low for animals, so none appears.
int Level() {
    const SettingsManager* settings = SettingsManager::Instance;
    return settings ? settings->CurrentExperienceLevel() : 0;
}

}  // namespace

void OilyAnimalManager::Start() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        // Added before the level check, so a game that starts below the level still gets animals
        // once a level-up reaches it.
        levelListener_ = settings->onLevelUp.Add([this] { ShowAnimal(); });
    }
    AddDumpSection();
    if (Level() < Constants::ANIMALS_APPEAR_AFTER) {
        return;
    }
    engine::PreferenceStore& store = scene().services().store();
    const auto last = Utils::GetDate(store, std::string(KEY_LAST_ANIMAL_COLLECTED));
    if (last) {
        LastAnimalCollected = *last;
    }
    // Only the day number counts; a count outside what a day allows is a damaged save.
    if (last && last->Day() == scene().services().clock().Now().Day()) {
        // A stored 7 becomes 2 and holds back further animals today; a stored -3 becomes 0.
        AnimalsCollectedToday = std::clamp(
            store.GetInt(std::string(KEY_ANIMALS_COLLECTED_TODAY), 0), 0, MaxAnimalsPerDay);
    }
    ShowAnimal();
}

void OilyAnimalManager::OnDestroy() {
    if (SettingsManager* settings = SettingsManager::Instance; settings && levelListener_) {
        settings->onLevelUp.Remove(levelListener_);
    }
}

void OilyAnimalManager::ShowAnimal() {
    SharedReferences* references = SharedReferences::Instance;
    // The random roll stands last, so it is drawn only when an animal may appear. Range excludes
    // its upper bound: it gives 0 or 1, and 0 shows an animal.
    if (references == nullptr || Level() < Constants::ANIMALS_APPEAR_AFTER ||
        AnimalsCollectedToday >= MaxAnimalsPerDay || ShowingAnimal ||
        references->SysRandom().Range(0, 2) != 0) {
        return;
    }
    ShowingAnimal = true;
    AnimalToShow =
        static_cast<Enums::Animal>(references->SysRandom().Range(0, Enums::Count<Enums::Animal>()));
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnAnimalAppeared.Invoke();
    }
    ShowLook(true);
}

void OilyAnimalManager::ShowLook(bool oily) {
    engine::SceneObject* animal = AnimalProperties::Animals(AnimalToShow);
    if (animal == nullptr) {
        return;
    }
    // A swim still running would go on moving the animal and hide it at the end, so it stops
    // before the new look is placed.
    if (swimming_ != 0) {
        StopCoroutine(swimming_);
        swimming_ = 0;
    }
    if (!beachSpotKnown_) {
        beachSpot_ = animal->transform().localPosition();
        beachSpotKnown_ = true;
    }
    animal->transform().SetLocalPosition(beachSpot_);
    Utils::SetActive(oily, {animal->child(kOilyLook)});
    Utils::SetActive(!oily, {animal->child(kCleanLook)});
    animal->SetActive(true);
}

void OilyAnimalManager::CleanAnimal() {
    // The clean animal is still on its way out to sea: it has been cleaned already.
    if (!ShowingAnimal) {
        return;
    }
    HUDManager* hud = HUDManager::Instance;
    ScoreManager* score = ScoreManager::Instance;
    SharedReferences* references = SharedReferences::Instance;
    if (hud == nullptr || score == nullptr || references == nullptr) {
        return;
    }
    // Checked before the cleaner is taken, so a tap without a station costs nothing.
    if (!RescueCenterExists) {
        RescueCenterExists = scene().FindObjectOfType<AnimalRescue>(true) != nullptr;
        if (!RescueCenterExists) {
            hud->ShowInfoPopup(Constants::MESSAGE_NO_RESCUE_CENTER);
            return;
        }
    }
    engine::PreferenceStore& store = scene().services().store();
    // Takes one cleaner. A refusal returns before flag, count or date change, so the animal stays
    // and can be tapped again.
    if (!score->SetProduct(Enums::Product::UniversalCleaner, -1, true)) {
        hud->ShowInfoPopup(Constants::MESSAGE_NO_CLEANER);
        return;
    }
    OnAnimalCleaned.Invoke(static_cast<int>(AnimalToShow));
    ShowingAnimal = false;
    AnimalsCollectedToday += 1;
    LastAnimalCollected = scene().services().clock().Now().WholeSeconds();
    // Date and count belong together: Start reads the count only when the stored day matches
    // today's.
    Utils::SetDate(store, std::string(KEY_LAST_ANIMAL_COLLECTED), LastAnimalCollected);
    store.SetInt(std::string(KEY_ANIMALS_COLLECTED_TODAY), AnimalsCollectedToday);

    const Enums::Animal cleaned = AnimalToShow;
    ShowLook(false);
    swimming_ = StartCoroutine(SwimOff());
    // No product qualifies only below the level animals appear from; the animal is cleaned
    // all the same, with nothing to give.
    const auto prize = ProductProperties::GetSellable(Level(), references->SysRandom());
    if (prize) {
        score->SetProduct(*prize, 1, true);
    }
    // The thank-you comes before the experience point: a level-up it brings opens over the
    // thank-you, where the thank-you could not open over the level-up.
    hud->ShowAnimalCleaned(cleaned, AnimalProperties::Prizes(cleaned),
                           prize ? ProductProperties::GetIcon(*prize) : nullptr);
    score->SetExperience(1);
}

// Moves the animal along the line from the local origin through its beach spot, then hides it and
// puts it back. From (3, 0, 4) the length is 5 and the direction (0.6, 0, 0.8); after 0.75 seconds
// it is 0.9 * 0.75 / 1.5 = 0.45 further out. A spot at the origin gives no direction: the length
// check avoids a division by zero and the animal stays in place until hidden.
engine::Routine OilyAnimalManager::SwimOff() {
    engine::SceneObject* animal = AnimalProperties::Animals(AnimalToShow);
    const engine::Vector3 from = beachSpot_;
    const float length = std::sqrt(from.x * from.x + from.z * from.z);
    const engine::Vector3 out =
        length > 0 ? engine::Vector3{from.x / length, 0, from.z / length} : engine::Vector3{};
    for (float t = 0; t < kSwimSeconds && animal != nullptr; t += scene().deltaTime()) {
        animal->transform().SetLocalPosition(from + out * (kSwimDistance * t / kSwimSeconds));
        co_await engine::NextFrame{};
    }
    if (animal != nullptr) {
        animal->SetActive(false);
        animal->transform().SetLocalPosition(from);
    }
    swimming_ = 0;
}

void OilyAnimalManager::AddDumpSection() {
    engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene());
    if (registry == nullptr) {
        return;
    }
    // AnimalToShow keeps its last value after a cleaning, so the name is given only while an
    // animal is shown.
    registry->Add("animal", sceneObject(), [this] {
        return nlohmann::ordered_json{
            {"shown", ShowingAnimal},
            {"animal", ShowingAnimal ? nlohmann::ordered_json(Enums::Name(AnimalToShow))
                                     : nlohmann::ordered_json(nullptr)},
            {"collectedToday", AnimalsCollectedToday}};
    });
}
