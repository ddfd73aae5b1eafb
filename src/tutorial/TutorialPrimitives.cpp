// The director's small steps. Each does its work, then runs the routine handed to it. Motions
// move by their speed times the frame time, once per frame, and end exactly on their goal.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Utils.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "tutorial/TutorialManager.h"

namespace {

// Per second.
constexpr float kMossaSpeed = 5;
// Degrees per second, so the quarter turn takes 0.1 s. The speeds above and below are in pivot
// units: Mossa's full slide takes 0.2 s.
constexpr float kBubbleSpeed = 900;
// A bar's whole slide takes 0.04 s: at 60 frames a second, about 0.42 a frame and so three frames.
constexpr float kBarSpeed = 25;

// Passes null through, so callers test once for both a missing object and a missing component.
engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float width = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float height = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Both sides must be positive: rectangles apart on both axes give two negative lengths, whose
    // product would look like an overlap. Spans 0 to 100 and 60 to 160 share a width of 40;
    // rectangles that merely touch share nothing.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

// --- Mossa and her bubble --------------------------------------------------------------------

float TutorialManager::MossaPivot() const {
    const engine::RectTransform* rect = RectOf(Mossa);
    return rect ? rect->pivot.x : 0;
}

void TutorialManager::SetMossaPivot(float pivot) {
    if (engine::RectTransform* rect = RectOf(Mossa)) {
        rect->pivot.x = pivot;
    }
}

void TutorialManager::SetBubbleAngle(float angle) {
    // Recorded before the null check, so the flip routines, which loop on this angle, still come
    // to an end when there is no bubble.
    bubbleAngle_ = angle;
    if (Bubble == nullptr) {
        return;
    }
    // The UI draws no turned pictures: a turn about the horizontal axis shows as the bubble's
    // height shrinking with the cosine, and edge-on it is gone, text and all.
    const float facing = std::cos(angle * std::numbers::pi_v<float> / 180);
    engine::Vector3 turned = Bubble->transform().localScale();
    // Rounding can leave the cosine of 90 degrees slightly below zero, which would mirror the
    // bubble. The height is overwritten, not multiplied, so the bubble's resting vertical scale is
    // taken to be 1.
    turned.y = std::max(facing, 0.0f);
    Bubble->transform().SetLocalScale(turned);
    auto* group = Bubble->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        // The group is added on first use, so the content need not provide one.
        group = &Bubble->AddComponent<engine::CanvasGroup>();
    }
    group->alpha = angle >= 90 ? 0 : 1;
}

void TutorialManager::RaiseBubble(bool raised) {
    // The move below is relative, so repeating it would add up: raising twice would lift the pair
    // by 2080 units instead of 1040. bubbleRaised_ has to match where they stand, so height
    // changes go through here.
    if (raised == bubbleRaised_) {
        return;
    }
    bubbleRaised_ = raised;
    const float by = raised ? kBubbleRise : -kBubbleRise;
    for (engine::SceneObject* object : {Bubble, Mossa}) {
        if (engine::RectTransform* rect = RectOf(object)) {
            rect->anchoredPosition.y += by;
        }
    }
}

void TutorialManager::KeepBubbleClearOf(std::initializer_list<engine::Rect> shown) {
    const engine::RectTransform* bubble = RectOf(Bubble);
    if (bubble == nullptr) {
        return;
    }
    // Where the bubble and Mossa beside it, slid in, stand when low.
    engine::Rect low = bubble->WorldRect();
    if (const engine::RectTransform* mossa = RectOf(Mossa)) {
        engine::Rect in = mossa->WorldRect();
        // Gives her place once fully in, even if she is still sliding: with a width of 300, pivot
        // 0 and left edge at 1080, the edge counts as 780. At pivot 1 nothing changes.
        in.x -= (1 - mossa->pivot.x) * in.width;
        // Joins the two rectangles into one. The right and top edges are taken before low.x and
        // low.y change, because xMax() and yMax() depend on them.
        const float right = std::max(low.xMax(), in.xMax());
        const float top = std::max(low.yMax(), in.yMax());
        low.x = std::min(low.x, in.x);
        low.y = std::min(low.y, in.y);
        low.width = right - low.x;
        low.height = top - low.y;
    }
    // The rectangles were measured where the pair stands now, so when it is raised the rise is
    // taken off again to get the low place.
    low.y -= bubbleRaised_ ? kBubbleRise : 0;
    engine::Rect high = low;
    high.y += kBubbleRise;
    float coveredLow = 0;
    float coveredHigh = 0;
    for (const engine::Rect& rect : shown) {
        coveredLow += OverlapArea(low, rect);
        coveredHigh += OverlapArea(high, rect);
    }
    // The comparison is strict, so a tie, including nothing covered either way, puts the pair low.
    RaiseBubble(coveredLow > coveredHigh);
}

engine::Routine TutorialManager::PrepareMossa(engine::Routine next) {
    if (Mossa != nullptr) {
        Mossa->SetActive(true);
    }
    // Edge-on before she slides in, so an old text does not show until FlipBubbleIn turns the
    // bubble back.
    SetBubbleAngle(90);
    co_await std::move(next);
}

engine::Routine TutorialManager::SlideInMossa(engine::Routine next) {
    // The director may be destroyed while the routine waits for a frame. This handle is a local of
    // the coroutine, so it can be tested then without touching a member.
    const auto alive = sceneObject().Liveness();
    // A later motion of Mossa (she is called away while still coming) takes over from this one.
    const int motion = ++mossaMotion_;
    // A newer motion changes mossaMotion_ and ends this loop with the pivot where it is; the
    // routine still goes on to next.
    while (MossaPivot() < 1 && motion == mossaMotion_) {
        co_await engine::NextFrame{};
        // Has to come directly after the wait, before any member is read. Returning here drops
        // next as well.
        if (alive.expired()) {
            co_return;
        }
        // With frames of 0.02 s the pivot grows by 0.1 a frame, so the slide takes about ten. The
        // cap makes it end on exactly 1, which the loop condition needs.
        SetMossaPivot(std::min(1.0f, MossaPivot() + kMossaSpeed * scene().deltaTime()));
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::MossaOut(engine::Routine next) {
    const auto alive = sceneObject().Liveness();
    const int motion = ++mossaMotion_;
    while (MossaPivot() > 0 && motion == mossaMotion_) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        SetMossaPivot(std::max(0.0f, MossaPivot() - kMossaSpeed * scene().deltaTime()));
    }
    // If she was called back during the slide, the layer must stay on, or the newer motion would
    // run unseen. Her height is reset once the layer is off, so the jump does not show.
    if (TutorialPopup != nullptr && motion == mossaMotion_) {
        TutorialPopup->SetActive(false);
        RaiseBubble(false);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::FlipBubbleIn(engine::Routine next) {
    const auto alive = sceneObject().Liveness();
    // The bubble has its own counter, so a flip does not cancel a slide of Mossa, nor the reverse.
    const int motion = ++bubbleMotion_;
    while (bubbleAngle_ > 0 && motion == bubbleMotion_) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        // A frame of 0.016 s turns it by 14.4 degrees, so a full flip takes seven frames, the last
        // one cut off at 0.
        SetBubbleAngle(std::max(0.0f, bubbleAngle_ - kBubbleSpeed * scene().deltaTime()));
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::FlipBubbleOut(engine::Routine next) {
    // Done before the turn starts, so a second quick tap cannot carry the tutorial on twice.
    // HookButton makes its button interactable again for the next step.
    SetBlockingButtonsInteractable(false);
    const auto alive = sceneObject().Liveness();
    const int motion = ++bubbleMotion_;
    while (bubbleAngle_ < 90 && motion == bubbleMotion_) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        SetBubbleAngle(std::min(90.0f, bubbleAngle_ + kBubbleSpeed * scene().deltaTime()));
    }
    co_await std::move(next);
}

// The text is taken by value because the coroutine may run after the caller's string is gone; its
// own copy lives in the coroutine's frame.
engine::Routine TutorialManager::UpdateText(std::string text, engine::Routine next) {
    if (Speech != nullptr) {
        Speech->text = std::move(text);
    }
    co_await std::move(next);
}

// --- Overlays and buttons --------------------------------------------------------------------

void TutorialManager::SetBlockingButtonsInteractable(bool interactable) {
    for (engine::Button* button : {BlockingOverlayButton, FocusedBlockingButton}) {
        if (button != nullptr) {
            button->interactable = interactable;
        }
    }
}

engine::Routine TutorialManager::BlockEverything(engine::Routine next) {
    if (BlockingOverlay != nullptr) {
        // Switches the image component and not its object, which also carries the
        // BlockingOverlayButton.
        BlockingOverlay->SetEnabled(true);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::UnblockEverything(engine::Routine next) {
    if (BlockingOverlay != nullptr) {
        // Listeners on the overlay's button are left as they are; UnhookButton removes those.
        BlockingOverlay->SetEnabled(false);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::BlockUI(engine::Routine next) {
    if (UIBlockingOverlay != nullptr) {
        UIBlockingOverlay->SetActive(true);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::UnblockUI(engine::Routine next) {
    if (UIBlockingOverlay != nullptr) {
        UIBlockingOverlay->SetActive(false);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::HookButton(engine::Button* button, Callback action,
                                            engine::Routine next) {
    if (button != nullptr) {
        // Undoes what FlipBubbleOut set. The component and its object are switched on as well,
        // since either one off would keep the button from being tapped.
        button->interactable = true;
        button->SetEnabled(true);
        button->sceneObject().SetActive(true);
        // Each tap that carries the tutorial on is a step further.
        Utils::HookButton(*button, [this, action = std::move(action)] {
            // Counted before the action, so a step started by it sees the new number: the first
            // tap takes 1 to 2. If the action ends the tutorial, step_ is set to 0 afterwards and
            // stays there.
            ++step_;
            if (action) {
                action();
            }
        });
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::UnhookButton(engine::Button* button, engine::Routine next) {
    if (button != nullptr) {
        // Removes the listeners but leaves the button visible and interactable, so hiding or
        // disabling it is up to the caller.
        button->onClick.RemoveAll();
    }
    co_await std::move(next);
}

// --- Arrows ----------------------------------------------------------------------------------

engine::Routine TutorialManager::HideArrow(engine::Routine next) {
    if (Arrow != nullptr) {
        Arrow->sceneObject().SetActive(false);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::Show3DArrow(engine::Vector3 position, engine::Routine next) {
    if (Arrow3D != nullptr) {
        Arrow3D->SetActive(true);
        Arrow3D->transform().SetPosition(position);
    }
    // In a tutorial's step the bubble keeps clear of the arrow and the ground under it.
    const engine::Camera* camera = engine::Camera::Main(scene());
    // PointAtRecycleBin also shows the arrow outside a tutorial; the bubble's height is then left
    // alone.
    if (TutorialRunning && camera != nullptr) {
        // Captures by reference, which holds because it is called before the routine suspends. It
        // goes from world to screen pixels, to canvas, to the canvas units that WorldRect uses.
        auto onCanvas = [&](engine::Vector3 world) {
            const engine::Vector3 p = camera->WorldToScreenPoint(world);
            return engine::Canvas::CanvasToUnits(
                engine::Canvas::ScreenToCanvas({p.x, p.y}, scene().screenSize));
        };
        const engine::Vector2 top = onCanvas(position);
        // The point straight below the arrow at height 0, where the thing pointed at stands.
        const engine::Vector2 ground = onCanvas({position.x, 0, position.z});
        constexpr float kReach = 100;  // the arrow's and the spot's half width, and some room
        const float bottom = std::min(top.y, ground.y) - kReach;
        // With the arrow's point at (500, 800) and the ground at (500, 700), bottom is 600 and the
        // rectangle covers x 400 to 600 and y 600 to 900.
        KeepBubbleClearOf({engine::Rect{top.x - kReach, bottom, 2 * kReach,
                                        std::max(top.y, ground.y) + kReach - bottom}});
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::Hide3DArrow(engine::Routine next) {
    if (Arrow3D != nullptr) {
        // The bubble is not lowered here; if it was raised for the arrow, it stays up until
        // something calls RaiseBubble(false).
        Arrow3D->SetActive(false);
    }
    co_await std::move(next);
}

// --- The HUD's bars --------------------------------------------------------------------------

engine::Routine TutorialManager::SlideOutTopBar(engine::Routine next) {
    // Jumps out in one go with no motion; a vertical pivot of 0 is the hidden position and 1 the
    // shown one.
    TopBar.SetPivot({TopBar.Pivot().x, 0});
    co_await std::move(next);
}

engine::Routine TutorialManager::SlideInTopBar(engine::Routine next) {
    // next is handed to the slide, which runs it after the motion, so awaiting the slide covers
    // both.
    engine::Routine slide = SlideVertical(&TopBar, 1, kBarSpeed, std::move(next));
    co_await std::move(slide);
}

engine::Routine TutorialManager::SlideOutLeftBar(engine::Routine next) {
    // The left bar works the other way round from the top bar: horizontal pivot 1 is out and 0 is
    // in, which is why sliding it in takes a negative speed.
    LeftBar.SetPivot({1, LeftBar.Pivot().y});
    co_await std::move(next);
}

engine::Routine TutorialManager::SlideInLeftBar(engine::Routine next) {
    engine::Routine slide = SlideHorizontal(&LeftBar, 0, -kBarSpeed, std::move(next));
    co_await std::move(slide);
}

engine::Routine TutorialManager::SlideHorizontal(SlidingBar* bar, float target, float step,
                                                 engine::Routine next) {
    const auto alive = sceneObject().Liveness();
    // Fixed at the start, it tells which side the goal is approached from, and so which comparison
    // below means it has been crossed.
    const bool above = bar->Pivot().x > target;
    if (above != (step < 0)) {
        // The whole distance becomes the speed, so the slide takes about one second: from 1 to 0
        // with a step of +25, the step becomes -1.
        step = target - bar->Pivot().x;  // a step away from the goal would never reach it
    }
    // It stops once the pivot has crossed the goal (or stands on it), exactly there.
    while (bar->Pivot().x != target) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        const float x = bar->Pivot().x + step * scene().deltaTime();
        const bool crossed = above ? x <= target : x >= target;
        // From 1 towards 0 at -25 with frames of 0.02 s, x is 0.5 and then 0, which counts as
        // crossed. A long frame that overshoots is set to the goal too. The vertical pivot is
        // passed back unchanged.
        bar->SetPivot({crossed ? target : x, bar->Pivot().y});
    }
    co_await std::move(next);
}

// The same motion as SlideHorizontal on the other axis; a change to the stopping rule belongs in
// both. The bar is held by pointer across frames, so it must outlive the slide, as the director's
// own TopBar does while alive holds.
engine::Routine TutorialManager::SlideVertical(SlidingBar* bar, float target, float step,
                                               engine::Routine next) {
    const auto alive = sceneObject().Liveness();
    const bool above = bar->Pivot().y > target;
    if (above != (step < 0)) {
        step = target - bar->Pivot().y;  // a step away from the goal would never reach it
    }
    while (bar->Pivot().y != target) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        const float y = bar->Pivot().y + step * scene().deltaTime();
        const bool crossed = above ? y <= target : y >= target;
        // The horizontal pivot is read afresh each frame, so a change made to it meanwhile is
        // kept.
        bar->SetPivot({bar->Pivot().x, crossed ? target : y});
    }
    co_await std::move(next);
}
