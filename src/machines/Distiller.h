#pragma once

#include <string_view>

#include "machines/DistillerBase.h"
#include "platform/Event.h"

/// The solar distiller: 1 water per hour while water is below capacity, and 1 salt every
/// 5 hours always. From experience level 3 a tap offers the electric upgrade, which halves the
/// water period for good.
///
/// Stored: "LAST_TIME_WATER_COLLECTED" and "LAST_TIME_SALT_COLLECTED" (global dates); the map
/// record holds "position" and "Upgraded" ("true"/"false"; a record without it loads as a new,
/// basic distiller).
class Distiller : public DistillerBase {
  public:
    static constexpr int UpgradeAt = 3;
    static constexpr int UpgradePrice = 100;
    static constexpr std::string_view KEY_LAST_TIME_WATER_COLLECTED = "LAST_TIME_WATER_COLLECTED";
    static constexpr std::string_view KEY_LAST_TIME_SALT_COLLECTED = "LAST_TIME_SALT_COLLECTED";
    static constexpr std::string_view TEXT_UPGRADE =
        "Upgrade to electric distiller that runs on solar energy to produce water in half the "
        "time.";
    static constexpr std::string_view TEXT_UPGRADE_BUTTON = "Buy for $100";

    bool Upgraded = false;
    engine::DateTime LastTimeSaltCollected;
    /// Seconds per water unit: 3600, halved by the upgrade. Per game, not per process.
    float WaterGenerationTimeSeconds = 3600;
    float SaltGenerationTime = 18000;

    Distiller()
        : DistillerBase(Enums::MachineName::Distiller, std::string(KEY_LAST_TIME_WATER_COLLECTED)) {
    }

    float WaterGenerationTime() const override { return WaterGenerationTimeSeconds; }
    /// Takes the price and upgrades; short of coins the shop opens and nothing changes.
    void BuyUpgrade();
    void ApplyUpgrade();
    /// Game seconds until the next salt.
    double SaltSecondsLeft() const;

    void Save() override;
    void OnLoad(const Properties& data) override;
    /// From experience level 3, until bought, a tap offers the upgrade; otherwise it tells
    /// when the next water and salt come.
    void OnPointerUp(engine::Tap& tap) override;
    std::string InfoText() const override;
    nlohmann::ordered_json DumpState() const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Properties RecordProperties() const override;
    void ShowUpgradeMarker(bool shown);
    void StartSalt();
    void StartSaltTimer();
    engine::Routine ProduceSalt(float seconds);

    engine::SimpleEvent::Handle levelListener_ = 0;
    double saltTimerEnds_ = 0;  ///< game time of the next salt
};
