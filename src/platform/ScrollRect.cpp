#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace engine {

namespace {

/// How far content spanning [contentMin, contentMax] may move toward `wanted` inside
/// [viewMin, viewMax]: until its far edge meets the viewport's one way, its near edge the other.
float ClampShift(float wanted, float contentMin, float contentMax, float viewMin, float viewMax) {
    if (contentMax - contentMin <= viewMax - viewMin) {
        return 0;
    }
    const float minShift = viewMax - contentMax;
    const float maxShift = viewMin - contentMin;
    return std::clamp(wanted, minShift, maxShift);
}

}  // namespace

const RectTransform* ScrollRect::Viewport() const {
    return viewport ? viewport : sceneObject().GetComponent<RectTransform>();
}

void ScrollRect::ScrollBy(Vector2 delta) {
    const RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->WorldRect();
    const Rect v = view->WorldRect();
    const float dx = horizontal ? ClampShift(delta.x, c.x, c.xMax(), v.x, v.xMax()) : 0;
    const float dy = vertical ? ClampShift(delta.y, c.y, c.yMax(), v.y, v.yMax()) : 0;
    content->anchoredPosition = {content->anchoredPosition.x + dx,
                                 content->anchoredPosition.y + dy};
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    // The drag begins past the tap threshold: the content catches up with the finger at once.
    ScrollBy(event.position - event.pressPosition);
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    ScrollBy(event.delta);
    onDrag.Invoke();
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
    onEndDrag.Invoke();
}

}  // namespace engine
