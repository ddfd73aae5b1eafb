#pragma once

#include "core/Constants.h"
#include "economy/Catalogues.h"
#include "platform/Event.h"
#include "platform/Singleton.h"

namespace engine {
class PreferenceStore;
}
class HudPort;

/// The player's progression: the experience level, the CO2 level, the land level (expansions
/// bought) and the water capacity. Its start-up is the game's: it must be the first manager
/// created in the game scene, so that it starts first. It fills the session's catalogues,
/// registers the reminder channel, loads the levels and then lets ScoreManager load the
/// resources, before any other manager reads them.
///
/// Stored keys: "EXPERIENCE_LEVEL", "CO2_LEVEL", "CURRENT_LAND_LEVEL" (ints, written here) and
/// "MAX_WATER_LEVEL" (int, only read: the level-2 distiller adds its capacity at every start).
class SettingsManager : public engine::Singleton<SettingsManager> {
  public:
    static constexpr int LAST_EXPERIENCE_LEVEL = 20;
    static constexpr int LAST_CO2_LEVEL = static_cast<int>(Constants::LEVELS_CO2.size());
    static constexpr int LAST_LAND_LEVEL = static_cast<int>(Constants::LEVELS_LAND_PRICES.size());

    /// The experience target of the current level; 0 at the last level.
    int NextExperienceLevelAt() const { return nextExperienceLevelAt_; }
    /// The CO2 target of the current CO2 level. After the last land purchase it keeps its value
    /// until the next start, where it becomes 0.
    int NextCo2LevelAt() const { return nextCo2LevelAt_; }
    int CurrentExperienceLevel() const { return currentExperienceLevel_; }
    int CurrentCo2Level() const { return currentCo2Level_; }
    int MaxWaterCapacity() const { return maxWaterCapacity_; }
    int LandLevel() const { return landLevel_; }

    /// More water capacity while a machine stands (not stored: added again at every start).
    void AddWaterCapacity(int units);

    /// One experience level up, with sound, level-up panel and onLevelUp; nothing at the last.
    void NextExperienceLevel();
    /// Sets and saves the level derived from the experience total, without any celebration.
    void UpdateExperienceLevel(int level);
    /// Whether the next land expansion can be bought: there is more land, and the experience
    /// level and the CO2 toward this level reach its conditions.
    bool ElibigleForMoreLand() const;
    /// Buys the next land expansion. Refused (false, nothing changes) when it cannot be bought
    /// now; when the coins are short the shop opens.
    bool ExpandLand();

    engine::SimpleEvent onLevelUp;
    engine::SimpleEvent onLandUp;

    /// The catalogue entries of this game session.
    Catalogues& catalogues() { return catalogues_; }
    const Catalogues& catalogues() const { return catalogues_; }

    /// The HUD registers itself here (and removes itself with nullptr before it goes).
    void SetHud(HudPort* hud) { hud_ = hud; }
    HudPort* hud() const { return hud_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::PreferenceStore& Store() const;
    void HookMap();
    void LoadLevels();

    int nextExperienceLevelAt_ = 0;
    int nextCo2LevelAt_ = 0;
    int currentExperienceLevel_ = Constants::DEFAULT_EXPERIENCE_LEVEL;
    int currentCo2Level_ = Constants::DEFAULT_CO2_LEVEL;
    int maxWaterCapacity_ = Constants::DEFAULT_WATER_CAPACITY;
    int landLevel_ = 0;
    Catalogues catalogues_;
    HudPort* hud_ = nullptr;
};
