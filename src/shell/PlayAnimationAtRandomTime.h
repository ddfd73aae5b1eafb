#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace engine {
class Animator;
}

/// Plays an animation now and then, for life on the island (a palm swaying, a wave breaking):
/// forever, it waits a whole number of seconds from MinimumTime up to but not including
/// MaximumTime, then sets Trigger. A range with nothing in it waits MinimumTime.
class PlayAnimationAtRandomTime : public engine::Behaviour {
  public:
    engine::Animator* TargetAnimation = nullptr;
    std::string Trigger;
    int MinimumTime = 1;
    int MaximumTime = 2;

  protected:
    void Start() override;

  private:
    engine::Routine PlayNowAndThen();
};
