/*
 * Carries a UI image with the pointer and puts it back on release. Start caches the components and
 * the resting position, the drag callbacks move the image through FollowPointer, and the end of
 * the drag restores the hit testing and the position.
 */
#include "building/Drag.h"

#include "platform/SceneObject.h"
#include "platform/Ui.h"

void Drag::Start() {
    rect_ = sceneObject().GetComponent<engine::RectTransform>();
    image_ = sceneObject().GetComponent<engine::Image>();
    if (rect_ != nullptr) {
        restingPosition_ = rect_->anchoredPosition;
    }
}

void Drag::OnBeginDrag(const engine::PointerEventData& event) {
    Dragged = true;
    if (image_ != nullptr) {
        image_->raycastTarget = false;
    }
    FollowPointer(event.position);
}

void Drag::OnDrag(const engine::PointerEventData& event) {
    FollowPointer(event.position);
}

void Drag::OnEndDrag(const engine::PointerEventData&) {
    if (image_ != nullptr) {
        image_->raycastTarget = true;
    }
    if (rect_ != nullptr) {
        rect_->anchoredPosition = restingPosition_;
    }
}

void Drag::FollowPointer(engine::Vector2 canvasUnits) {
    if (rect_ == nullptr) {
        return;
    }
    // Moves the pivot onto the pointer, whatever the anchors.
    const engine::Rect shown = rect_->WorldRect();
    // A rect at x 200, 100 wide with pivot 0.5, has its pivot at 250; a pointer at 300 then adds
    // 50 to the anchored position.
    const engine::Vector2 pivot{shown.x + shown.width * rect_->pivot.x,
                                shown.y + shown.height * rect_->pivot.y};
    rect_->anchoredPosition = rect_->anchoredPosition + (canvasUnits - pivot);
}
