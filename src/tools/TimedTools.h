#pragma once

#include "tools/TimedHarvestTool.h"

// The four timed harvest tools. They differ only in their kind (product, period and record
// keys); each keeps the operation names its players' guide uses.

/// Honey every 2 hours.
class Beehive : public TimedHarvestTool {
  public:
    static const TimedToolKind KIND;
    static constexpr float HoneyGenerationTime = 7200;
    static constexpr int MaxHoneyCapacity = 1;
    Beehive() : TimedHarvestTool(KIND) {}
    void StartProducingHoney() { StartProducing(); }
    void CollectHoney() { Collect(); }
};

/// Herring every 30 minutes; stands in the ocean.
class FishingRod : public TimedHarvestTool {
  public:
    static const TimedToolKind KIND;
    static constexpr float HerringGenerationTime = 1800;
    static constexpr int MaxHerringCapacity = 1;
    FishingRod() : TimedHarvestTool(KIND) {}
    void StartProducingHerring() { StartProducing(); }
    void CollectHerring() { Collect(); }
};

/// Mushrooms every 20 minutes.
class MushroomFarm : public TimedHarvestTool {
  public:
    static const TimedToolKind KIND;
    static constexpr float MushroomGenerationTime = 1200;
    static constexpr int MaxMushroomCapacity = 1;
    MushroomFarm() : TimedHarvestTool(KIND) {}
    void StartProducingMushroom() { StartProducing(); }
    void CollectMushroom() { Collect(); }
};

/// Shrimps every 20 minutes; stands in the ocean.
class ShrimpCage : public TimedHarvestTool {
  public:
    static const TimedToolKind KIND;
    static constexpr float ShrimpGenerationTime = 1200;
    static constexpr int MaxShrimpCapacity = 1;
    ShrimpCage() : TimedHarvestTool(KIND) {}
    void StartProducingShrimp() { StartProducing(); }
    void CollectShrimp() { Collect(); }
};
