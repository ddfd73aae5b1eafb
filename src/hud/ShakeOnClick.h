#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/PointerEvents.h"

/// Shakes a UI element sideways when it is tapped: left and right of where it stood, `Interval`
/// apart, for `Duration`, then back where it started. A tap during a shake is ignored.
class ShakeOnClick : public engine::Behaviour, public engine::PointerClickHandler {
  public:
    float Duration = 0.3f;
    float Magnitude = 5;
    float Interval = 0.05f;

    void OnPointerClick(const engine::PointerEventData& event) override;
    /// Starts a shake unless one runs.
    void Shake();
    bool Shaking() const { return routine_ != 0; }

  protected:
    void OnDisable() override;

  private:
    engine::Routine ShakeRoutine();

    uint64_t routine_ = 0;
};
