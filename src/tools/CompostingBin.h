#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/Coord.h"
#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/Loadable.h"
#include "plants/CompostingBins.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"

namespace engine {
class SceneObject;
class TextLabel3D;
}  // namespace engine

/// Collects dead plants; with ten inside it composts for two hours and then adds five units of
/// compost to the stock. It sits on a child of the bin's root and saves itself as a tool.
///
/// Record: "FILLED" = the plants held; "COMPOSTING_STARTED_AT" = when composting began, present
/// only while it composts.
class CompostingBin : public engine::Behaviour,
                      public Loadable,
                      public Relocatable,
                      public CompostAcceptor,
                      public ElementState,
                      public Placeable {
  public:
    /// A new bin's first record, written with its claim and its price.
    void Placed() override;
    static constexpr Enums::ToolName Name = Enums::ToolName::CompostingBin;
    static constexpr int CAPACITY = 10;
    static constexpr int COMPOSTING_SECONDS = 7200;
    static constexpr int COMPOST_MADE = 5;
    /// What a second bin costs; no third can be built.
    static constexpr int SECOND_BIN_PRICE = 500;

    int Filled = 0;
    Coord Position;
    bool Loaded = false;
    bool CompostingStarted = false;
    engine::DateTime CompostingStartedAt;

    // Set by the template: the counter shown while collecting, the progress shown while
    // composting, and the bar whose horizontal scale is the progress.
    engine::TextLabel3D* Text = nullptr;
    engine::SceneObject* TextObject = nullptr;
    engine::SceneObject* ProgressObject = nullptr;
    engine::SceneObject* ProgressBar = nullptr;

    /// Takes `amount` dead plants when they fit; a composting bin is full and takes none.
    bool AddPlant(int amount) override;

    void OnLoad(const Properties& data) override;
    void Save() override;
    /// Follows its root when the land grows.
    bool Relocate() override;

    /// Seconds until the compost is ready (0 while collecting).
    double SecondsLeft() const;

    /// The dump shows the plants held and the composting timer.
    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    void Start() override;

  private:
    void UpdatePricing();
    /// Composting begins now: the bin is full.
    void BeginComposting();
    void StartComposting(double secondsLeft);
    engine::Routine Composting();
    void Complete();
    void ShowFilled();
    Coord CellOfRoot() const;

    double endsAt_ = 0;  ///< the game time at which the running composting is done
    uint64_t routine_ = 0;
};
