#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PointerEvents.h"

namespace engine {

class RectTransform;

/// A scroll view: dragging moves `content` inside `viewport` along the allowed axes, never so far
/// that the content leaves a gap at an edge; content no larger than the viewport along an axis
/// stays where it is. Give the viewport a RectMask so items outside it are neither drawn nor
/// tapped. A drag that begins on a button inside scrolls, and the button is not clicked.
class ScrollRect : public Behaviour, public DragHandler {
  public:
    RectTransform* content = nullptr;
    /// The visible area; nullptr means this object's own RectTransform.
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    /// Raised after the view has handled each drag event, for behaviours beside it that follow
    /// the scrolling (a snapper, a focus that enlarges the centred item).
    SimpleEvent onBeginDrag;
    SimpleEvent onDrag;
    SimpleEvent onEndDrag;

    /// Moves the content by `delta` canvas units (clamped to the bounds); what a drag does.
    void ScrollBy(Vector2 delta);

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

  private:
    const RectTransform* Viewport() const;
};

}  // namespace engine
