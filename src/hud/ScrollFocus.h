#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
class ScrollSnapper;

/// Draws the item nearest the centre of a vertical scroll list at full size and shrinks the
/// others with their distance from it, down to half size a quarter of the view away. It sits on
/// the scroll view beside its ScrollRect (and ScrollSnapper, if any) and follows every drag and
/// snap step.
class ScrollFocus : public engine::Behaviour {
  public:
    /// Distance from the centre at which an item reaches half size; a quarter of the view.
    float Threshold = 0;
    /// Raised after every rescale.
    engine::SimpleEvent OnScroll;

    /// Rescales every item for where the content is now.
    void OnDrag();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine FirstFocus();

    engine::RectTransform* content_ = nullptr;
    engine::ScrollRect* view_ = nullptr;
    ScrollSnapper* snapper_ = nullptr;
    engine::SimpleEvent::Handle dragListener_ = 0;
    engine::SimpleEvent::Handle snapListener_ = 0;
};
