#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "platform/Clock.h"
#include "platform/Routine.h"
#include "trash/TrashContainer.h"

/// What the three ocean cleaners share: built in the ocean, each fills itself with one unit of
/// trash per period up to ten units, also while the game is closed. The recycling game taking
/// units does not move the time base; the save that follows starts the next period when the
/// cleaner is no longer full.
///
/// Record properties: "LastTimeTrashCollected", the time base as date text, and
/// "TrashAvailable", Filled as decimal text. A record missing either loads as a new cleaner
/// would have it.
class OceanTrashCleaner : public TrashContainer {
  public:
    static constexpr int MaxTrashCapacity = 10;
    static constexpr const char* TIME_KEY = "LastTimeTrashCollected";
    static constexpr const char* UNITS_KEY = "TrashAvailable";

    const Enums::MachineName Name;
    /// Seconds per unit.
    const float TrashGenerationTime;
    /// When the last unit came, or when the cleaner was built or found full at start.
    engine::DateTime LastTimeTrashCollected;

    int TypeNumber() const override { return static_cast<int>(Name); }
    int Capacity() const override { return MaxTrashCapacity; }
    /// Starts the fill timer for a full period, or for `seconds`, unless one runs.
    void StartProducingTrash();
    void StartProducingTrash(float seconds);
    bool ProducingTrash() const { return routine_ != 0; }
    /// Whole seconds until the running timer adds a unit, by the clock; 0 when none runs.
    double SecondsToNextUnit() const;

    void Save() override;
    void OnLoad(const Properties& data) override;
    nlohmann::ordered_json DumpState() const override;

  protected:
    OceanTrashCleaner(Enums::MachineName name, float trashGenerationTime)
        : Name(name), TrashGenerationTime(trashGenerationTime) {}
    void Awake() override;
    void Start() override;

  private:
    /// Credits the units that came while the game was closed and resumes the cycle under way.
    void CatchUp();
    engine::Routine ProduceTrash(float seconds);

    uint64_t routine_ = 0;
    /// When the running period began: the time base, except after the recycling game took a
    /// unit from a full cleaner, when a period starts without moving it.
    engine::DateTime periodStart_;
};
