/*
 * Moves a HUD panel in and out by tweening its backdrop and body. SlideIn starts the fade and the
 * slide together, while SlideOut chains them: slide, then fade, then the caller's callback.
 * Neither switches the panel's object on or off, so that is left to the caller.
 */
#include "hud/PanelMotion.h"

#include <utility>

#include "hud/TweenUtility.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace {

constexpr float kMotion = 0.08f;        // the fade and the slide
constexpr float kBackdropAlpha = 0.7f;  // a dimmed island behind an open panel

}  // namespace

namespace PanelMotion {

void TakePointer(engine::SceneObject* panel, bool takes) {
    if (panel == nullptr) {
        return;
    }
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    (group ? *group : panel->AddComponent<engine::CanvasGroup>()).blocksRaycasts = takes;
}

void SlideIn(engine::SceneObject& panel) {
    TakePointer(&panel, true);
    engine::SceneObject* backdrop = panel.child(0);
    engine::SceneObject* body = panel.child(1);
    if (auto* image = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr) {
        TweenUtility::Fade(*image, kBackdropAlpha, kMotion);
    }
    if (auto* rect = body ? body->GetComponent<engine::RectTransform>() : nullptr) {
        TweenUtility::SlideIn(*rect, kMotion);
    }
}

void SlideOut(engine::SceneObject& panel, std::function<void()> then) {
    // Comes before the motion, so taps pass through from the first moment of the close.
    TakePointer(&panel, false);
    engine::SceneObject* backdrop = panel.child(0);
    engine::SceneObject* body = panel.child(1);
    auto* image = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
    auto* rect = body ? body->GetComponent<engine::RectTransform>() : nullptr;
    // An absent part is passed over and the callback is still reached: no body starts the fade at
    // once, no backdrop calls it directly. The image is held by pointer and has to outlive the
    // slide.
    auto fadeOut = [image, then = std::move(then)] {
        if (image != nullptr) {
            TweenUtility::Fade(*image, 0, kMotion, then);
        } else if (then) {
            then();
        }
    };
    if (rect != nullptr) {
        TweenUtility::SlideOut(*rect, kMotion, fadeOut);
    } else {
        fadeOut();
    }
}

}  // namespace PanelMotion
