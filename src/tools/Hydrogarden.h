#pragma once

#include "tools/PlanterTool.h"

/// Two plants, each on its own anchor, that regrow by themselves and need water only on every
/// fifth harvest.
class Hydrogarden : public PlanterTool {
  public:
    Hydrogarden() : PlanterTool(Enums::ToolName::HydroGarden) {}

  protected:
    int Copies() const override { return 2; }
    int PlantingExperiencePerCopy() const override { return 2; }
    void PlaceCopy(engine::SceneObject& copy, int index, bool planting) override;
    bool WatersEveryFifthHarvest() const override { return true; }
    bool ConsumesWaterWhenGrown(int) const override { return true; }
    bool SavesThroughToolWhenGrown() const override { return false; }
};
