/*
 * Walks the children once with a running top offset, so each child's place follows from the
 * heights before it and the final offset yields the group's own height.
 */
#include "platform/VerticalLayoutGroup.h"

#include "platform/Ui.h"

namespace engine {

void VerticalLayoutGroup::Layout() {
    RectTransform* own = OwnRect();
    if (own == nullptr) {
        return;
    }
    const float innerWidth = own->Size().x - padding.left - padding.right;
    float top = padding.top;
    bool first = true;
    for (RectTransform* child : LaidOutChildren()) {
        // Spacing falls only between children: with top padding 2, spacing 5 and heights 10 and
        // 20, they land at 2 and 17.
        if (!first) {
            top += spacing;
        }
        first = false;
        const Vector2 size = child->Size();
        const float width = stretchWidth ? innerWidth : size.x;
        const float left = stretchWidth ? padding.left : padding.left + (innerWidth - width) * 0.5f;
        Place(*child, left, top, width, size.y);
        top += size.y;
    }
    if (fitHeight) {
        own->SetHeight(top + padding.bottom);
    }
}

}  // namespace engine
