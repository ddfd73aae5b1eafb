#pragma once

#include <array>

#include "platform/Math.h"
#include "tools/PlanterTool.h"

/// Two plants, one above the other, sharing water: they need watering after every harvest that
/// leaves them alive, and every planting counts as a use of the vertical garden.
class VerticalGarden : public PlanterTool {
  public:
    VerticalGarden() : PlanterTool(Enums::ToolName::VerticalGarden) {}

    /// Shown while the plants wait for water (set by the template).
    engine::SceneObject* WateringCan = nullptr;
    /// The copies' local positions under the anchor, bottom first.
    static constexpr std::array<engine::Vector3, 2> PlantPositions = {
        engine::Vector3{0, 0.079f, 0}, engine::Vector3{0, 0.669f, 0}};
    static constexpr float PLANT_SCALE = 0.7f;

  protected:
    int Copies() const override { return 2; }
    int PlantingExperiencePerCopy() const override { return 2; }
    void PlaceCopy(engine::SceneObject& copy, int index, bool planting) override;
    bool WatersEveryFifthHarvest() const override { return false; }
    void OnPlanted() override;
    void ShowWaitingForWater(bool waiting) override;
    bool ConsumesWaterWhenGrown(int index) const override { return index == 0; }
    bool SavesThroughToolWhenGrown() const override { return true; }
};
