/*
 * Computes one resting position per list item and eases the content to the nearest one when a drag
 * ends. Enabling subscribes to the drag events and starts SetUp, which a frame later pads the
 * grid, fills SnapPoints and focuses item 0. Until then scrollContent_ is null, so focus requests
 * are ignored and the selection reads 0. At most one snap is meant to move the content, tracked by
 * routine_, and a new drag or a new focus stops it first.
 */
#include "hud/ScrollSnapper.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Ui.h"

namespace {

constexpr float kSnapRate = 20;      // of the remaining distance, per second
constexpr float kSnapTolerance = 1;  // units: close enough to count as arrived

}  // namespace

void ScrollSnapper::OnEnable() {
    Listen();
    StartCoroutine(SetUp());
}

void ScrollSnapper::OnDisable() {
    StopListening();
    // Makes SetFocus and WhichItemSelected fall back until the next SetUp has found the content
    // again.
    scrollContent_ = nullptr;
    routine_ = 0;  // the scene stops this behaviour's routines with it
}

void ScrollSnapper::OnDestroy() {
    // Harmless after OnDisable has already run, because StopListening clears view_ and then does
    // nothing.
    StopListening();
}

void ScrollSnapper::Listen() {
    view_ = sceneObject().GetComponent<engine::ScrollRect>();
    if (view_ == nullptr) {
        return;
    }
    beginListener_ = view_->onBeginDrag.Add([this] {
        // A running snap would keep pulling the content against the user's drag, so it ends as
        // soon as the drag begins.
        if (routine_ != 0) {
            StopCoroutine(routine_);
            routine_ = 0;
        }
    });
    endListener_ = view_->onEndDrag.Add([this] { SetFocus(WhichItemSelected()); });
}

void ScrollSnapper::StopListening() {
    if (view_ != nullptr) {
        view_->onBeginDrag.Remove(beginListener_);
        view_->onEndDrag.Remove(endListener_);
        view_ = nullptr;
    }
}

engine::Routine ScrollSnapper::SetUp() {
    co_await engine::NextFrame{};  // the layout has placed the items
    engine::SceneObject* content = Utils::GetChild(sceneObject(), {0, 0});
    scrollContent_ = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    auto* grid = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    const auto* view = sceneObject().GetComponent<engine::RectTransform>();
    if (scrollContent_ == nullptr || view == nullptr) {
        co_return;
    }
    const size_t count = content->childCount();
    engine::SceneObject* first = content->child(0);
    const auto* firstRect = first ? first->GetComponent<engine::RectTransform>() : nullptr;
    const float h = firstRect ? firstRect->Size().y : 0;
    const float spacing = grid ? grid->spacing.y : 0;
    if (grid != nullptr) {
        // Half the free height on either side lets the end items reach the centre: a view of 500
        // with items of 100 gets 200 above and below.
        const float pad = std::trunc((view->Size().y - h) / 2);
        grid->padding.top = pad;
        grid->padding.bottom = pad;
    }
    SnapPoints.assign(count, 0);
    // The points are spaced one item plus one gap apart and lie symmetrically around 0. Three
    // items of height 100 with spacing 20 give -120, 0 and 120; an empty list gives no points and
    // SetFocus then returns early.
    for (size_t i = 0; i < count; ++i) {
        SnapPoints[i] =
            (h + spacing) * (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2);
    }
    SetFocus(0);
}

void ScrollSnapper::SetFocus(int index) {
    if (scrollContent_ == nullptr || index < 0 || index >= static_cast<int>(SnapPoints.size()) ||
        !isActiveAndEnabled()) {
        return;
    }
    target_ = {scrollContent_->anchoredPosition.x, SnapPoints[static_cast<size_t>(index)], 0};
    if (routine_ != 0) {
        StopCoroutine(routine_);
    }
    routine_ = StartCoroutine(Snap());
}

engine::Routine ScrollSnapper::Snap() {
    while (scrollContent_ != nullptr &&
           std::abs(scrollContent_->anchoredPosition.y - target_.y) > kSnapTolerance) {
        // The cap at 1 keeps a long frame from overshooting: from 0.05 s upwards the content lands
        // on the target in one step.
        const float t = std::min(1.0f, kSnapRate * scene().deltaTime());
        const engine::Vector2 at = scrollContent_->anchoredPosition;
        scrollContent_->anchoredPosition = {at.x + (target_.x - at.x) * t,
                                            at.y + (target_.y - at.y) * t};
        // Raised after the move, so listeners such as ScrollFocus measure the new position.
        OnManualDrag.Invoke();
        co_await engine::NextFrame{};
    }
    routine_ = 0;
}

int ScrollSnapper::WhichItemSelected() const {
    if (scrollContent_ == nullptr || !isActiveAndEnabled() || SnapPoints.empty()) {
        return 0;
    }
    const float y = scrollContent_->anchoredPosition.y;
    const int n = static_cast<int>(SnapPoints.size());
    int i = 0;
    // Counts the points below y, which relies on SnapPoints ascending; y then lies between points
    // i - 1 and i. With -120, 0 and 120, y = 70 gives i = 2, and item 2 wins because it is 50 away
    // against 70. Positions beyond either end resolve to the first or last item.
    while (i < n && y > SnapPoints[static_cast<size_t>(i)]) {
        ++i;
    }
    if (i == 0) {
        return 0;
    }
    if (i - 1 >= n - 1) {
        return n - 1;
    }
    const float below = y - SnapPoints[static_cast<size_t>(i - 1)];
    const float above = SnapPoints[static_cast<size_t>(i)] - y;
    return below >= above ? i : i - 1;  // a tie goes to the higher index
}
