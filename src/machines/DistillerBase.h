#pragma once

#include <cstdint>
#include <string>

#include "core/Coord.h"
#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/Loadable.h"
#include "economy/WaterProducers.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/Routine.h"

namespace engine {
class PreferenceStore;
class SceneObject;
}  // namespace engine

/// What the two distillers share: the water timer, its catch-up across restarts from a time
/// base kept in a global key, the map record and the move with the land. A distiller is a
/// Loadable saved as a Machine record, not a MapElement. It lives on child 0 of its building's
/// root; the root stands in the land container.
class DistillerBase : public engine::Behaviour,
                      public Loadable,
                      public Relocatable,
                      public WaterProducer,
                      public ElementState,
                      public Placeable {
  public:
    /// A new distiller's first record, written with its claim and its price; its start-up
    /// rewrites it once its timers run.
    void Placed() override;
    /// The kind, and the same as an integer.
    const Enums::MachineName Name;
    const int NameInt;
    Coord Position;
    bool Loaded = false;
    engine::DateTime LastTimeWaterCollected;

    /// Starts the water timer for a full period, or for `seconds`, unless one runs.
    void StartProducingWater() override;
    void StartProducingWater(float seconds);
    /// Stops the water timer, so the next start begins a new one.
    void StopProducingWater() override;
    bool ProducingWater() const { return waterRoutine_ != 0; }
    /// Game seconds until the running water timer yields; 0 when none runs.
    double WaterSecondsLeft() const;
    /// Seconds per water unit.
    virtual float WaterGenerationTime() const = 0;

    /// A tap bounces the distiller and tells when its next water comes.
    void OnPointerUp(engine::Tap& tap) override;
    /// What a tap tells: its name and when its next water comes, or that the tank is full.
    virtual std::string InfoText() const;

    void OnLoad(const Properties& data) override;
    bool Relocate() override;
    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    DistillerBase(Enums::MachineName name, std::string waterKey)
        : Name(name), NameInt(static_cast<int>(name)), waterKey_(std::move(waterKey)) {}
    void Awake() override;
    void OnDestroy() override;

    /// Where a period that begins now counts from: the current whole second, as stored.
    engine::DateTime PeriodStartsNow() const;
    /// Seconds from `base` to the game's now, to the millisecond.
    double SecondsSince(engine::DateTime base) const;
    engine::PreferenceStore& Store() const;
    /// The building's root, whose second and third children are the models.
    engine::SceneObject& Root() const;
    /// Joins the water counter's distillers and credits the water made while the game was shut.
    void StartWater();
    /// The record's properties besides "position" and "type".
    virtual Properties RecordProperties() const { return {}; }
    void SaveRecord();
    void SetWaterTimeBase(engine::DateTime when);
    /// Marks the kind not for sale: each distiller is built once.
    void MarkBuilt();

  private:
    engine::Routine ProduceWater(float seconds);

    std::string waterKey_;
    uint64_t waterRoutine_ = 0;
    double waterTimerEnds_ = 0;  ///< game time at which the running water timer yields
    bool joined_ = false;
};
