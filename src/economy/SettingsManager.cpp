#include "economy/SettingsManager.h"

#include <algorithm>
#include <string>

#include "core/Map.h"
#include "economy/HudPort.h"
#include "economy/ScoreManager.h"
#include "economy/StoredRange.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/NotificationManager.h"
#include "shell/SoundManager.h"

using Economy::ClampStored;

namespace {

const std::string KEY_EXPERIENCE_LEVEL(Constants::KEY_EXPERIENCE_LEVEL);
const std::string KEY_CO2_LEVEL(Constants::KEY_CO2_LEVEL);
const std::string KEY_MAX_WATER_LEVEL(Constants::KEY_MAX_WATER_LEVEL);
const std::string KEY_CURRENT_LAND_LEVEL(Constants::KEY_CURRENT_LAND_LEVEL);

int ExperienceTarget(int level) {
    return level < SettingsManager::LAST_EXPERIENCE_LEVEL
               ? Constants::LEVELS_EXPERIENCE.at(static_cast<size_t>(level))
               : 0;
}

}  // namespace

engine::PreferenceStore& SettingsManager::Store() const {
    return scene().services().store();
}

void SettingsManager::Start() {
    HookMap();
    catalogues_.Initialize();
    NotificationManager::Initialize(sceneObject());
    // The shed stands from the start; the fridge becomes available when one is built.
    catalogues_.foodHolders.Available[static_cast<size_t>(Enums::FoodHolder::Shed)] = true;
    LoadLevels();
    if (ScoreManager* score = ScoreManager::Instance) {
        score->Initialize();
    }
}

void SettingsManager::OnDestroy() {
    Map* map = Map::Instance;
    if (map != nullptr && map->LandLevelChanged == &onLandUp) {
        map->LandLevel = nullptr;
        map->LandLevelChanged = nullptr;
    }
}

// The map scales the island to the land level and grows it when land is bought. It starts after
// this manager, so the hooks are in place when it first reads them.
void SettingsManager::HookMap() {
    Map* map = Map::Instance;
    if (map == nullptr) {
        return;
    }
    map->LandLevel = [this] { return landLevel_; };
    map->LandLevelChanged = &onLandUp;
}

void SettingsManager::LoadLevels() {
    engine::PreferenceStore& store = Store();
    maxWaterCapacity_ =
        ClampStored<int>(KEY_MAX_WATER_LEVEL,
                         store.GetInt(KEY_MAX_WATER_LEVEL, Constants::DEFAULT_WATER_CAPACITY), 0);
    landLevel_ = ClampStored<int>(KEY_CURRENT_LAND_LEVEL, store.GetInt(KEY_CURRENT_LAND_LEVEL, 0),
                                  0, LAST_LAND_LEVEL);
    currentExperienceLevel_ =
        ClampStored<int>(KEY_EXPERIENCE_LEVEL,
                         store.GetInt(KEY_EXPERIENCE_LEVEL, Constants::DEFAULT_EXPERIENCE_LEVEL), 1,
                         LAST_EXPERIENCE_LEVEL);
    nextExperienceLevelAt_ = ExperienceTarget(currentExperienceLevel_);
    currentCo2Level_ =
        ClampStored<int>(KEY_CO2_LEVEL, store.GetInt(KEY_CO2_LEVEL, Constants::DEFAULT_CO2_LEVEL),
                         0, LAST_CO2_LEVEL);
    if (currentCo2Level_ < LAST_CO2_LEVEL) {
        nextCo2LevelAt_ = Constants::LEVELS_CO2.at(static_cast<size_t>(currentCo2Level_));
    }
}

void SettingsManager::AddWaterCapacity(int units) {
    maxWaterCapacity_ = std::max(0, maxWaterCapacity_ + units);
}

void SettingsManager::NextExperienceLevel() {
    if (currentExperienceLevel_ >= LAST_EXPERIENCE_LEVEL) {
        return;
    }
    ++currentExperienceLevel_;
    SoundManager::PlayLevelUp();
    Store().SetInt(KEY_EXPERIENCE_LEVEL, currentExperienceLevel_);
    nextExperienceLevelAt_ = ExperienceTarget(currentExperienceLevel_);
    // The panel opens before the event, so the level-up's listeners find it shown.
    if (hud_ != nullptr) {
        hud_->ShowLevelUp(currentExperienceLevel_);
    }
    onLevelUp.Invoke();
}

void SettingsManager::UpdateExperienceLevel(int level) {
    currentExperienceLevel_ = std::clamp(level, 1, LAST_EXPERIENCE_LEVEL);
    engine::SetIfChanged(Store(), KEY_EXPERIENCE_LEVEL, currentExperienceLevel_);
    nextExperienceLevelAt_ = ExperienceTarget(currentExperienceLevel_);
}

bool SettingsManager::ElibigleForMoreLand() const {
    const ScoreManager* score = ScoreManager::Instance;
    if (landLevel_ >= LAST_LAND_LEVEL || score == nullptr) {
        return false;
    }
    auto level = static_cast<size_t>(landLevel_);
    return currentExperienceLevel_ >= Constants::LEVELS_LAND_UNLOCKED_AT_EXPERIENCE.at(level) &&
           score->Co2ThisLevel() >= Constants::LEVELS_LAND_UNLOCKED_AT_CO2.at(level);
}

bool SettingsManager::ExpandLand() {
    // The HUD offers land only while it can be bought; testing here as well keeps a stray call
    // from buying land the player has not earned, or reading past the end of the land tables.
    if (!ElibigleForMoreLand()) {
        return false;
    }
    ScoreManager& score = *ScoreManager::Instance;
    engine::PreferenceStore& store = Store();
    int price = Constants::LEVELS_LAND_PRICES.at(static_cast<size_t>(landLevel_));
    if (!score.SetMoney(static_cast<float>(-price))) {
        if (hud_ != nullptr) {
            hud_->ShowIAPMenu();
        }
        return false;
    }
    ++landLevel_;
    currentCo2Level_ = std::min(currentCo2Level_ + 1, LAST_CO2_LEVEL);
    store.SetInt(KEY_CURRENT_LAND_LEVEL, landLevel_);
    store.SetInt(KEY_CO2_LEVEL, currentCo2Level_);
    if (currentCo2Level_ < LAST_CO2_LEVEL) {
        nextCo2LevelAt_ = Constants::LEVELS_CO2.at(static_cast<size_t>(currentCo2Level_));
    }
    onLandUp.Invoke();
    return true;
}
