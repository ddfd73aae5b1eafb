#pragma once

#include <functional>

#include "platform/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

/// Fades images and slides panels in and out of the screen. The motions run as routines on the
/// scene's CoroutineHelper, so they finish whatever HUD object started them; each keeps its own
/// working values, so any number may run at once on different elements.
class TweenUtility {
  public:
    using Callback = std::function<void()>;

    /// Moves the image's opacity to `targetAlpha` (0..1) over `duration` seconds. An image that
    /// is already there calls back at once.
    static void Fade(engine::Image& target, float targetAlpha, float duration,
                     Callback callback = nullptr);
    /// Slides the element from just above the screen down to its place.
    static void SlideIn(engine::RectTransform& target, float duration, Callback callback = nullptr);
    /// Slides the element up out of the screen.
    static void SlideOut(engine::RectTransform& target, float duration,
                         Callback callback = nullptr);
    /// Slides the element to `targetPosition` and ends exactly there.
    static void Slide(engine::RectTransform& target, engine::Vector3 targetPosition, float duration,
                      Callback callback = nullptr);

    /// Where the element waits above the screen: (0, its height + half the canvas height). Taken
    /// once per element, on its first slide in or out.
    static engine::Vector3 OffScreenPosition(engine::RectTransform& target);
};
