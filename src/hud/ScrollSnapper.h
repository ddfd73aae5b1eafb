#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

/// Brings a vertical scroll list to rest with one item centred. It sits on the scroll view,
/// whose content (child 0 / child 0) is a vertical grid of equal items; each time it is enabled
/// it pads the grid so the first and last items can reach the centre and centres the first.
class ScrollSnapper : public engine::Behaviour {
  public:
    /// One content position per item: the vertical anchored position that centres it.
    std::vector<float> SnapPoints;
    /// Raised on every step of a snap.
    engine::SimpleEvent OnManualDrag;

    /// The item nearest the centre; 0 while the snapper is off or has no content.
    int WhichItemSelected() const;
    /// Starts moving the content so item `index` comes to the centre.
    void SetFocus(int index);

    engine::RectTransform* ScrollContent() const { return scrollContent_; }
    engine::Vector3 ScrollContentTargetPosition() const { return target_; }
    bool Snapping() const { return routine_ != 0; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine SetUp();
    engine::Routine Snap();
    void Listen();
    void StopListening();

    engine::RectTransform* scrollContent_ = nullptr;
    engine::Vector3 target_;
    uint64_t routine_ = 0;
    engine::ScrollRect* view_ = nullptr;
    engine::SimpleEvent::Handle beginListener_ = 0;
    engine::SimpleEvent::Handle endListener_ = 0;
};
