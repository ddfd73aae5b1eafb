#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

/// Turns its object about its local z axis for ever (a wind turbine's or a windmill's blades),
/// from the angle it had when it was enabled.
class RotateEternally : public engine::Behaviour {
  public:
    /// Euler angles in degrees.
    engine::Vector3 NewAngle;
    /// Degrees per second.
    float Speed = 10;

  protected:
    void OnEnable() override;
    void Update(float dt) override;
    engine::Redraw redraw() const override { return engine::Redraw::Ambient; }
};
