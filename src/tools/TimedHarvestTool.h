#pragma once

#include <cstdint>
#include <string_view>

#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/MapElement.h"
#include "platform/Clock.h"
#include "platform/Routine.h"

namespace engine {
class TextLabel3D;
}

/// What sets one timed harvest tool apart from the others.
struct TimedToolKind {
    Enums::ToolName name;
    Enums::Product product;
    float generationTime;       ///< seconds per unit
    int maxCapacity;            ///< units it holds before production stands still
    std::string_view timeKey;   ///< record property of the time base
    std::string_view unitsKey;  ///< record property of the units waiting
};

/// A tool that yields one raw product per period and holds it until tapped: the beehive, the
/// fishing rod, the mushroom farm and the shrimp cage. While a unit waits production stands
/// still; across restarts the tool credits the whole periods since its time base.
///
/// Record properties: the time base (date text) and the waiting units (decimal text), under the
/// keys of its kind. A record missing either loads as a new tool would have it.
class TimedHarvestTool : public MapElement, public ElementState {
  public:
    const TimedToolKind& Kind;
    const Enums::ToolName Name;
    /// Units waiting to be collected, 0 to the capacity.
    int Filled = 0;
    /// When the last unit finished, or when the tool was placed or found full at start.
    /// Collecting leaves it alone, so a restart counts from the last finished unit.
    engine::DateTime LastTimeCollected;
    /// Shows Filled; set on the template, rewritten on every save.
    engine::TextLabel3D* FilledText = nullptr;

    /// Starts the production timer for a full period, or for `seconds`, unless one runs.
    void StartProducing();
    void StartProducing(float seconds);
    /// Stocks the waiting units (none when nothing is ready) and starts a new period.
    void Collect();
    bool Producing() const { return routine_ != 0; }
    /// Game seconds until the running timer yields a unit; 0 when none runs.
    double SecondsToNextUnit() const;

    void Save() override;
    void OnLoad(const Properties& data) override;
    /// A tap collects, bounces the tool and, when nothing was waiting, says when the next unit
    /// comes.
    void OnPointerUp(engine::Tap& tap) override;

    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    explicit TimedHarvestTool(const TimedToolKind& kind) : Kind(kind), Name(kind.name) {}
    void Awake() override;
    void Start() override;

  private:
    /// Where a period that begins now counts from: the current whole second, as stored.
    engine::DateTime PeriodStartsNow() const;
    /// A period begins now: the time base moves here and the timer starts.
    void BeginPeriod();
    void CatchUp();
    engine::Routine Produce(float seconds);

    uint64_t routine_ = 0;
    double timerEnds_ = 0;  ///< game time at which the running timer yields
};
