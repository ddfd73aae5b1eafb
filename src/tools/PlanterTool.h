#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/MapElement.h"
#include "plants/GrowableManager.h"

namespace engine {
class SceneObject;
}  // namespace engine
class Growable;

/// A tool that hosts its own copies of one plant: the player sows a seed into it, harvests it
/// for double rewards, waters it and at last empties the dead copies into a composting bin. The
/// vertical garden, the hydro garden and the aqua garden differ only in what the subclasses
/// say: how many copies, where they stand, and when they need water.
///
/// Record: "PlantProperties" = the copies' shared growth record as JSON, present while plants
/// are hosted; the hydro and aqua gardens add "Harvested".
class PlanterTool : public MapElement, public ElementState {
  public:
    const Enums::ToolName Name;
    /// At most this many of each planter tool can be built.
    static constexpr int MAX_BUILT = 3;

    /// The hosted copies; empty when the tool is.
    std::vector<engine::SceneObject*> Plants;
    /// The copies' shared growth record; absent when the tool is empty.
    std::optional<GrowableObject> PlantProperties;
    /// The Growable of each copy, once it has been initialized.
    std::vector<Growable*> Growables;
    /// Hydro and aqua garden: harvests since the last watering.
    int Harvested = 0;
    /// Where the copies stand: one anchor, or one per copy (set by the template).
    std::vector<engine::SceneObject*> PlantsParents;

    /// The copies' callback: keeps their harvests and state in the tool's record.
    void OnPlantSave(int harvestedTimes, Enums::GrowableState state);

    void OnPointerUp(engine::Tap& tap) override;
    void OnLoad(const Properties& data) override;
    void Save() override;

    /// Seconds until the hosted plants ripen (0 unless they grow).
    double SecondsLeft() const;
    /// The dump shows the hosted plant, its state and timer, and the harvests counted.
    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    explicit PlanterTool(Enums::ToolName name) : Name(name) {}

    void Awake() override;
    void Start() override;

    /// How many copies the tool hosts.
    virtual int Copies() const = 0;
    /// Experience for each copy sown.
    virtual int PlantingExperiencePerCopy() const = 0;
    /// Puts a new copy in its place; `planting` is false when it is rebuilt from the record.
    virtual void PlaceCopy(engine::SceneObject& copy, int index, bool planting) = 0;
    /// Counts "Harvested" and needs water only on every fifth harvest.
    virtual bool WatersEveryFifthHarvest() const = 0;
    /// Raised after OnGrowablePlanted at each planting (the vertical garden's own event).
    virtual void OnPlanted() {}
    /// After a harvest that leaves the copies dry, and after watering (the watering can).
    virtual void ShowWaitingForWater(bool /*waiting*/) {}
    /// The growth wait's arguments to each copy's Growable.Initialize: whether it consumes water,
    /// and whether it saves through the tool.
    virtual bool ConsumesWaterWhenGrown(int index) const = 0;
    virtual bool SavesThroughToolWhenGrown() const = 0;

  private:
    void Plant(Enums::GrowableName seed);
    void Harvest();
    void Water();
    void Compost();
    /// Dry copies: the vertical garden shows its watering can, the others each copy's icon.
    void ShowDry();
    /// Instantiates the copies of `seed`; the growable children stay switched off.
    void BuildCopies(Enums::GrowableName seed, bool planting);
    /// Switches on each copy's growable child and hands it the record.
    void InitializeGrowables(bool consumesWaterOnFirstOnly, bool withCallback);
    void StartGrowthWait();
    engine::Routine GrowthWait();
    /// The copies start a new growing period now.
    void Regrow();
    void UpdatePricing();
    engine::DateTime Now() const;

    uint64_t growthWait_ = 0;
};
