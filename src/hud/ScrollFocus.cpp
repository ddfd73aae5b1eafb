/*
 * Scales the items of a vertical list by their distance from the view's centre. Start finds the
 * content and subscribes one handler to both the user's drags and the snapper's steps, so either
 * kind of movement leads to the same rescale. The first rescale waits a frame, and OnScroll
 * follows each completed one.
 */
#include "hud/ScrollFocus.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "hud/ScrollSnapper.h"
#include "platform/SceneObject.h"
#include "platform/ScrollRect.h"
#include "platform/Ui.h"

namespace {

constexpr float kSmallestScale = 0.5f;

}  // namespace

void ScrollFocus::Start() {
    engine::SceneObject* content = Utils::GetChild(sceneObject(), {0, 0});
    content_ = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    if (const auto* view = sceneObject().GetComponent<engine::RectTransform>()) {
        // Stays 0 when the object has no rect of its own, which OnDrag handles without dividing.
        Threshold = 0.25f * view->Size().y;
    }
    if ((snapper_ = sceneObject().GetComponent<ScrollSnapper>())) {
        snapListener_ = snapper_->OnManualDrag.Add([this] { OnDrag(); });
    }
    if ((view_ = sceneObject().GetComponent<engine::ScrollRect>())) {
        dragListener_ = view_->onDrag.Add([this] { OnDrag(); });
    }
    StartCoroutine(FirstFocus());
}

void ScrollFocus::OnDestroy() {
    // The snapper and the view sit on this same object and go with it; they are still there.
    if (snapper_ != nullptr) {
        snapper_->OnManualDrag.Remove(snapListener_);
    }
    if (view_ != nullptr) {
        view_->onDrag.Remove(dragListener_);
    }
}

engine::Routine ScrollFocus::FirstFocus() {
    co_await engine::NextFrame{};
    OnDrag();
}

void ScrollFocus::OnDrag() {
    const auto* view = sceneObject().GetComponent<engine::RectTransform>();
    if (content_ == nullptr || view == nullptr) {
        return;
    }
    const float centre = view->WorldRect().center().y;
    for (engine::SceneObject* child : content_->sceneObject().children()) {
        const auto* rect = child->GetComponent<engine::RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        // Scale falls linearly until the floor takes over. With Threshold 100, an item 30 away
        // gets 0.7, one 50 away gets 0.5, and one 80 away stays at 0.5 instead of dropping to 0.2.
        const float d = std::abs(rect->WorldRect().center().y - centre);
        // A view with no height puts every item at its smallest.
        const float factor =
            Threshold > 0 ? std::max(kSmallestScale, (Threshold - d) / Threshold) : kSmallestScale;
        child->transform().SetLocalScale({factor, factor, factor});
    }
    OnScroll.Invoke();
}
