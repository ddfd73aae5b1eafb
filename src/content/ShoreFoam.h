#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GroundRenderer.h"

/// The foam along the beach breathes: it swells and fades a little, slowly, as small waves run
/// up the sand. It animates the ground mesh on its own object, built as pairs of vertices (one
/// at the waterline, one out on the water).
class ShoreFoam : public engine::Behaviour {
  protected:
    void Start() override;
    void Update(float dt) override;
    engine::Redraw redraw() const override { return engine::Redraw::Ambient; }

  private:
    engine::GroundRenderer* foam_ = nullptr;
    std::vector<engine::GroundVertex> calm_;  ///< the mesh as built
    float time_ = 0;
};
