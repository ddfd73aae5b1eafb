#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace engine {
class SceneObject;
}

/// A machine's idle animation: now and then, every 15 to 29 whole seconds, its animation
/// appears, and as long again later it goes.
class CleaningStation : public engine::Behaviour {
  public:
    static constexpr int MinSeconds = 15;
    static constexpr int MaxSeconds = 29;

    /// Set on the template.
    engine::SceneObject* AnimationParent = nullptr;

  protected:
    void Start() override;

  private:
    engine::Routine Animate();
    float Pause() const;
};
