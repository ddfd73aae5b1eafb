#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

/// Removes its object Lifetime seconds after it starts: a burst or a flying label that has
/// said what it had to say.
class DieAfter : public engine::Behaviour {
  public:
    float Lifetime = 1;

  protected:
    void Start() override;

  private:
    engine::Routine Die();
};
