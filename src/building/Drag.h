#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/PointerEvents.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

/// A UI image the finger carries: while dragged it follows the pointer and lets taps through to
/// what lies under it (so the drop target can be found); when let go it takes hits again and
/// springs back to where it stood before its first frame.
class Drag : public engine::Behaviour, public engine::DragHandler {
  public:
    /// Set once a drag of this image has begun.
    bool Dragged = false;

    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

  protected:
    void Start() override;

  private:
    void FollowPointer(engine::Vector2 canvasUnits);

    engine::RectTransform* rect_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::Vector2 restingPosition_;
};
