#pragma once

#include "platform/Behaviour.h"
#include "platform/PointerEvents.h"

/// A UI area that swallows taps: a press or release on it drops any pending tap on the island,
/// and a drag that starts on it ends there instead of reaching a scroll view behind it.
class ClickConsumer : public engine::Behaviour,
                      public engine::PointerPressHandler,
                      public engine::PointerReleaseHandler,
                      public engine::DragHandler {
  public:
    void OnPointerPress(const engine::PointerEventData& event) override;
    void OnPointerRelease(const engine::PointerEventData& event) override;
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData&) override {}

  private:
    void DropPendingTap();
};
