#pragma once

#include "platform/Math.h"

namespace engine {

class Tap;

/// The world view's pointer handler: it hears every press that no UI element took, and the
/// release after the tappable world object under the pointer. Points are camera screen pixels
/// (origin bottom-left, y up), as Camera::ScreenPointToRay takes them.
class WorldPointerReceiver {
  public:
    virtual ~WorldPointerReceiver() = default;
    virtual void Down(Vector2 screenPoint) = 0;
    /// The pointer moved while pressed, once it has gone further than a tap may.
    virtual void Drag(Vector2 screenPoint) = 0;
    /// Asked at each release before any world object hears it: false holds the tap back from
    /// world objects.
    virtual bool ObjectsTakeTaps() const = 0;
    /// The release, with the tap as the world object under the pointer left it.
    virtual void Up(Vector2 screenPoint, Tap& tap) = 0;
    /// The player zoomed the view by a factor (above 1: nearer) with the wheel or a pinch.
    virtual void Zoom(float /*factor*/) {}
};

}  // namespace engine
