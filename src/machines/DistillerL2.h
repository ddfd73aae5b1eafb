#pragma once

#include <string_view>

#include "machines/DistillerBase.h"

/// The second-level distiller: 1 water every 10 minutes while water is below capacity, and
/// 20 more water capacity while it stands (added again at every start, never stored). It has
/// no salt and no upgrade; a tap tells when its next water comes.
///
/// Stored: "LAST_TIME_WATER_COLLECTED_L2" (a global date); the map record holds "position".
class DistillerL2 : public DistillerBase {
  public:
    static constexpr std::string_view KEY_LAST_TIME_WATER_COLLECTED =
        "LAST_TIME_WATER_COLLECTED_L2";
    static constexpr float WaterGenerationTimeSeconds = 600;
    static constexpr int ExtraWaterCapacity = 20;

    DistillerL2()
        : DistillerBase(Enums::MachineName::DistillerL2,
                        std::string(KEY_LAST_TIME_WATER_COLLECTED)) {}

    float WaterGenerationTime() const override { return WaterGenerationTimeSeconds; }
    void Save() override { SaveRecord(); }

  protected:
    void Start() override;
};
