#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace engine {
class SceneObject;
}

/// A harvest's captured CO2 flying to the HUD's CO2 bar: twenty particles, one a frame, spread
/// around the harvested plant, each flying straight to the bar and gone when it gets there.
/// The whole flight removes itself when the last particle has arrived. It sits on the particles
/// template a harvest puts on the HUD's canvas; positions are canvas points.
class CO2Animation : public engine::Behaviour {
  public:
    static constexpr int NUMBER_OF_PARTICLES = 20;
    /// Canvas units a particle flies per second.
    static constexpr float kSpeed = 800;

    std::vector<engine::SceneObject*> Particles;
    std::vector<engine::Vector2> CurrentPositions;
    /// The centre of the HUD's CO2 bar, taken anew by every flight.
    static engine::Vector2 Target;

    /// Particles made so far.
    int Created() const { return created_; }

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    engine::Routine Generate();
    /// Puts a particle's centre on a canvas point.
    void Place(engine::SceneObject& particle, engine::Vector2 point) const;

    int created_ = 0;
    /// Particles are still to come: a flight starting beside the bar may see its first arrive
    /// before the last is made.
    bool generating_ = true;
};
