#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Coord.h"
#include "core/Enums.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

struct ElementRecord;
class Growable;

/// One growing plant in the growth queue.
struct GrowableObject {
    engine::SceneObject* Root = nullptr;
    /// Expires when the plant's root is freed; the timer never touches a plant that is gone.
    std::weak_ptr<const void> RootAlive;
    engine::DateTime PlantedOn;
    float TimeToMature = 0;
    Coord Position;
    Enums::GrowableName Name{};
    int HarvestedTimes = 0;
    Enums::GrowableState State = Enums::GrowableState::Ripe;

    /// Seconds until ripe at `now`; zero or less once the growing time has passed.
    double SecondsRemaining(engine::DateTime now) const;
};

/// Plants seeds and ripens them: one queue of growing plants, soonest first, and one growth
/// timer that waits for the first of them. Growth goes on while the game is closed because only
/// the planting time is stored; at start-up each plant is put back with what remains of it.
class GrowableManager : public engine::Singleton<GrowableManager> {
  public:
    /// The growing plants, sorted by remaining time, soonest first.
    std::vector<GrowableObject> GrowableObjects;
    /// Raised with the GrowableName when a plant is watered at a water cost.
    engine::IntEvent OnGrowableWatered;

    /// Creates a plant at a world position: its cell is (x, z) rounded, claimed in the map;
    /// the plant joins the growth queue (or shows its state at once when its time has passed)
    /// and, when `save`, its record is written. Returns the plant's root.
    engine::SceneObject& InstantiateGrowable(engine::Vector3 position, Enums::GrowableName name,
                                             engine::DateTime plantedOn, int harvestedTimes,
                                             bool save, Enums::GrowableState state);
    /// Queues a growing plant and restarts the growth timer. A plant whose time has already
    /// passed, or one that is dry or dead and so not growing, is shown in its state at once.
    void Enqueue(engine::SceneObject& root, Enums::GrowableName name, engine::DateTime plantedOn,
                 Coord position, int harvestedTimes, Enums::GrowableState state);
    /// Writes the plant's record.
    void Save(Coord mapPosition, engine::Vector3 position, Enums::GrowableName name,
              engine::DateTime plantedOn, int harvestedTimes, Enums::GrowableState state);

    /// The queue entry of a growing plant, or nullptr.
    const GrowableObject* Find(const engine::SceneObject& root) const;
    /// The device clock's local time, which growing is measured by.
    engine::DateTime Now() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine GrowthTimer();
    void RestartTimer();
    void DropDestroyed();
    /// Switches on the plant's tappable object and hands it the entry's values.
    Growable* Activate(const GrowableObject& entry);
    /// A crop stands on a copy of the ploughed patch whose own behaviour stays off.
    void AddPloughedGround(engine::SceneObject& root);
    /// A stored plant; a record that cannot be read throws RecordError and stays stored.
    void Recreate(const ElementRecord& record);
    /// Every plant for the state dump: kind, cell, state ("Young" while growing), harvests and
    /// the seconds left to ripen.
    nlohmann::ordered_json DumpPlants() const;

    uint64_t routine_ = 0;
};
