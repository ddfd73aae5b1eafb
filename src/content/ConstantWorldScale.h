#pragma once

#include "platform/Behaviour.h"

/// Keeps its object at world scale 1 while its parents scale: the shed stands on the shore ring
/// and rides outward with it as the island grows, without growing itself.
class ConstantWorldScale : public engine::Behaviour {
  protected:
    void Start() override { Apply(); }
    void Update(float /*dt*/) override { Apply(); }

  private:
    void Apply();
};
