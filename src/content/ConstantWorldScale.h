#pragma once

#include "platform/Behaviour.h"

/// Keeps its object at world scale 1 while its parents scale: the shed stands on the shore ring
/// and rides outward with it as the island grows, without growing itself.
class ConstantWorldScale : public engine::Behaviour {
  protected:
    void Start() override { Apply(); }
    void Update(float /*dt*/) override { Apply(); }
    /// It follows its parent's scale, which changes only with something else that is drawn.
    engine::Redraw redraw() const override { return engine::Redraw::Still; }

  private:
    void Apply();
};
