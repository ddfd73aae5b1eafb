/*
 * Works out where UI elements sit and whether they respond. Layout runs from the outside in: a
 * rect is computed within its parent rect, a root's within an empty one, and localScale comes in
 * afterwards as a separate step for the shown rect. Two walks up the object tree combine
 * CanvasGroup settings into an interactable flag and an alpha; a button click consults the first
 * before its event fires.
 */
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace engine {

const RectTransform* RectTransform::ParentRect() const {
    const SceneObject& object = sceneObject();
    const uint64_t stamp = object.scene().hierarchyStamp();
    // A null result is cached too, so a root also skips the search until the stamp changes.
    if (parentCache_.stamp != stamp) {
        SceneObject* parent = object.parent();
        parentCache_ = {stamp, parent ? parent->GetComponentInParent<RectTransform>() : nullptr};
    }
    return parentCache_.rect;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vector2{};
}

Vector2 RectTransform::Size() const {
    Vector2 parent = ParentSize();
    return {parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::WorldRect() const {
    const RectTransform* parentRect = ParentRect();
    return RectWithin(parentRect ? parentRect->WorldRect() : Rect{});
}

// On x, a parent 200 wide at 0 with anchors 0 and 1, pivot 0.5, sizeDelta -20 and no offset gives
// a width of 180 and a pivot at 100, so the rect begins at 10.
Rect RectTransform::RectWithin(const Rect& parent) const {
    Vector2 areaMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 areaSize{parent.width * (anchorMax.x - anchorMin.x),
                     parent.height * (anchorMax.y - anchorMin.y)};
    Vector2 size{areaSize.x + sizeDelta.x, areaSize.y + sizeDelta.y};
    Vector2 pivotAt{areaMin.x + areaSize.x * pivot.x + anchoredPosition.x,
                    areaMin.y + areaSize.y * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

bool RectTransform::Scaled() const {
    const Vector3 scale = sceneObject().transform().localScale();
    return scale.x != 1 || scale.y != 1;
}

RectTransform::Scaling RectTransform::ScalingAt(const Rect& at) const {
    return {{at.x + at.width * pivot.x, at.y + at.height * pivot.y},
            sceneObject().transform().localScale()};
}

// A rect from 0 to 10 scaled by 2 about 5 starts at -5 and is 20 wide. A negative scale leaves a
// negative width or height, which further scales can still work on, so Upright is needed only at
// the end.
Rect RectTransform::Scaling::Apply(const Rect& shown) const {
    return {pivotAt.x + (shown.x - pivotAt.x) * scale.x,
            pivotAt.y + (shown.y - pivotAt.y) * scale.y, shown.width * scale.x,
            shown.height * scale.y};
}

Rect RectTransform::Upright(Rect shown) {
    if (shown.width < 0) {
        shown.x += shown.width;
        shown.width = -shown.width;
    }
    if (shown.height < 0) {
        shown.y += shown.height;
        shown.height = -shown.height;
    }
    return shown;
}

Rect RectTransform::ShownRect() const {
    Rect shown = WorldRect();
    // Innermost first: each scale acts on the whole subtree, around that element's own pivot.
    for (const RectTransform* r = this; r; r = r->ParentRect()) {
        if (r->Scaled()) {
            // WorldRect carries no scale, so the pivot used here is the unscaled one; the
            // ancestors' scales, applied later, move the result as a whole.
            shown = r->ScalingAt(r->WorldRect()).Apply(shown);
        }
    }
    return Upright(shown);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = ParentSize();
    if (axis == Axis::Horizontal) {
        // On a parent 200 wide with anchors 0 and 1, asking for 150 stores -50. With anchors
        // apart, a later change of the parent's size changes this one again.
        sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
    }
}

void Image::SetFillAmount(float amount) {
    // A NaN fails every comparison, so std::clamp would not bring it into range; it is caught
    // first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Button::IsInteractable() const {
    return interactable && IsInteractableInHierarchy(sceneObject());
}

void Button::Click() {
    if (isActiveAndEnabled() && IsInteractable()) {
        // A click called directly, not through the event system, is one action all the same.
        StoreBatch click(scene().services().store());
        // The batch stays in scope until Invoke has returned.
        onClick.Invoke();
    }
}

bool IsInteractableInHierarchy(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        // A lock anywhere up the chain wins: an interactable group further in cannot lift it.
        if (group && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

float EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            alpha *= group->alpha;
        }
    }
    return alpha;
}

}  // namespace engine
