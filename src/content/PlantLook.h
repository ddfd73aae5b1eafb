#pragma once

#include <optional>

#include "platform/Behaviour.h"
#include "platform/Clock.h"

/// The young plant's look, on child 0 of a plant's root: a small sprout for the first half of its
/// growing time, a leafy young plant for the second, and a drooping one while it waits for water.
/// Its three children are those looks, in that order.
class PlantLook : public engine::Behaviour {
  public:
    enum class Phase { Seedling = 0, Growing = 1, Drooping = 2 };

    Phase Shown() const { return shown_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    /// Its look follows the clock's seconds and the plant's state.
    engine::Redraw redraw() const override { return engine::Redraw::Still; }

  private:
    void Show(Phase phase);

    Phase shown_ = Phase::Seedling;
    /// Halfway through the current growing period, once the growth queue has it.
    std::optional<engine::DateTime> halfGrownAt_;
};
