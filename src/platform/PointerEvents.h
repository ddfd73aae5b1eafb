#pragma once

#include "platform/Math.h"

namespace engine {

class SceneObject;

/// One pointer event as the UI sees it. Positions are canvas units (origin bottom-left, y up),
/// the space of RectTransform::WorldRect.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the previous event of the same press.
    Vector2 delta;
    /// The raycast target the press landed on.
    SceneObject* pressTarget = nullptr;
};

// UI behaviours implement the events they want. The event system hands each event to the first
// behaviour on the target or its ancestors that implements it, so a label inside a button lets
// the button take the click.

class PointerPressHandler {
  public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerPress(const PointerEventData& event) = 0;
};

/// Hears the release of a press it took, wherever the pointer is by then.
class PointerReleaseHandler {
  public:
    virtual ~PointerReleaseHandler() = default;
    virtual void OnPointerRelease(const PointerEventData& event) = 0;
};

/// A press and a release on the same handler with little movement in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// A press that moved further than a tap may; once a drag begins, no click follows.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
