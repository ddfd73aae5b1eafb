#pragma once

#include "platform/Math.h"

namespace engine {

/// The world view's pointer handler: it hears every press that no UI element took, after the
/// tappable world object under the pointer. Points are camera screen pixels (origin bottom-left,
/// y up), as Camera::ScreenPointToRay takes them.
class WorldPointerReceiver {
  public:
    virtual ~WorldPointerReceiver() = default;
    virtual void Down(Vector2 screenPoint) = 0;
    /// The pointer moved while pressed, once it has gone further than a tap may.
    virtual void Drag(Vector2 screenPoint) = 0;
    /// `tap` is true when the press never became a drag.
    virtual void Up(Vector2 screenPoint, bool tap) = 0;
};

}  // namespace engine
