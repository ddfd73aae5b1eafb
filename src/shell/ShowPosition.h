#pragma once

#include "platform/Behaviour.h"

namespace engine {
class TextLabel3D;
}

/// Shows where its object stands on the ground, as whole world x and z ("4, -2"), in a label:
/// a help for laying out the island.
class ShowPosition : public engine::Behaviour {
  public:
    engine::TextLabel3D* text = nullptr;

  protected:
    void Update(float dt) override;
    /// It follows its object, which moves by something else.
    engine::Redraw redraw() const override { return engine::Redraw::Still; }
};
