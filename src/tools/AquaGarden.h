#pragma once

#include "tools/PlanterTool.h"

/// One plant over a fish tank: it regrows by itself and needs water only on every fifth harvest.
class AquaGarden : public PlanterTool {
  public:
    AquaGarden() : PlanterTool(Enums::ToolName::AquaGarden) {}

  protected:
    int Copies() const override { return 1; }
    int PlantingExperiencePerCopy() const override { return 1; }
    void PlaceCopy(engine::SceneObject& copy, int index, bool planting) override;
    bool WatersEveryFifthHarvest() const override { return true; }
    bool ConsumesWaterWhenGrown(int) const override { return true; }
    bool SavesThroughToolWhenGrown() const override { return false; }
};
