#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"

/// A tappable 3D object: a tap released on its collider raises OnClick, once, and only while
/// the island takes taps and no other object has taken this one.
class ColliderButton : public engine::Behaviour {
  public:
    engine::SimpleEvent OnClick;

    void OnPointerUp(engine::Tap& tap) override;
};
