#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"

/// Passes a tap on its 3D object on to whoever listens, and leaves the tap to the behaviours
/// after it on the object: the pointer released over the object, not at the end of a drag.
class OnClick : public engine::Behaviour {
  public:
    engine::SimpleEvent OnClickListener;

    void OnPointerUp(engine::Tap& tap) override;
};
