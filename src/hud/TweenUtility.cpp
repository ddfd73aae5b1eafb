/*
 * Animates image opacity and panel positions frame by frame. The public calls settle trivial cases
 * at once and otherwise turn the distance and duration into a speed per second, which a routine on
 * the CoroutineHelper host applies until the target is crossed. Each routine checks after every
 * wait that its element still exists. The callback runs at the end of a motion or immediately when
 * none is needed, but not when the element was destroyed on the way.
 */
#include "hud/TweenUtility.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/CoroutineHelper.h"
#include "platform/Ui.h"

namespace {

// The canvas the HUD is laid out on is always this tall, whatever the window's size.
constexpr float kCanvasHeight = 1920;

// The off-screen positions of the scene's elements, kept as long as the scene that owns them.
class SlideCache : public engine::Behaviour {
  public:
    // The pointers serve only as keys for looking up the stored position.
    std::unordered_map<const engine::RectTransform*, engine::Vector3> positions;
};

engine::Behaviour* Host() {
    return CoroutineHelper::Instance;
}

void Finish(const TweenUtility::Callback& callback) {
    if (callback) {
        callback();
    }
}

engine::Routine FadeRoutine(engine::Image& target, float targetAlpha, float step,
                            TweenUtility::Callback callback) {
    // The routine holds only a reference to the image, so this token must be checked after each
    // wait, before target is touched.
    const auto alive = target.sceneObject().Liveness();
    // The colour is read once and written back each frame, so a tint set by other code during the
    // fade is overwritten.
    float r = target.color.r, g = target.color.g, b = target.color.b;
    float alpha = target.color.a / 255.0f;
    const bool startedBelow = alpha < targetAlpha;
    // The last step is not corrected: the fade ends just past its target.
    while ((alpha < targetAlpha) == startedBelow) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;  // the image went with its panel
        }
        // The running value stays unclamped and only the written one is limited. A fade to 0 ends
        // when alpha drops below 0, which a clamped value would never do.
        alpha += step * target.scene().deltaTime();
        float clamped = std::clamp(alpha, 0.0f, 1.0f);
        target.color = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                        static_cast<uint8_t>(std::lround(clamped * 255))};
    }
    Finish(callback);
}

// Tells which side of the target a position is on; the slide ends when the answer differs from the
// one at its start. Sliding down from y = 1760 to 0 it is false until y falls below 0; sliding up
// it is true until y reaches 1760.
bool PassedTarget(engine::Vector2 current, engine::Vector3 target) {
    return target.x > current.x || current.y < target.y;
}

engine::Routine SlideRoutine(engine::RectTransform& target, engine::Vector3 targetPosition,
                             engine::Vector3 step, TweenUtility::Callback callback) {
    const auto alive = target.sceneObject().Liveness();
    engine::Vector2 position = target.anchoredPosition;
    const bool startFlag = PassedTarget(position, targetPosition);
    while (true) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        const float dt = target.scene().deltaTime();
        position = {position.x + step.x * dt, position.y + step.y * dt};
        if (PassedTarget(position, targetPosition) != startFlag) {
            // The step that crosses the target is replaced by the target itself, so frame length
            // does not affect where the element ends.
            target.anchoredPosition = {targetPosition.x, targetPosition.y};
            break;
        }
        target.anchoredPosition = position;
    }
    Finish(callback);
}

}  // namespace

void TweenUtility::Fade(engine::Image& target, float targetAlpha, float duration,
                        Callback callback) {
    const float current = target.color.a / 255.0f;
    engine::Behaviour* host = Host();
    // A gap smaller than one of the 255 opacity steps counts as arrived. Without a host the
    // callback still runs, but the opacity is left as it is.
    if (std::fabs(current - targetAlpha) < 1.0f / 255.0f || host == nullptr) {
        Finish(callback);
        return;
    }
    if (duration <= 0) {
        target.color.a =
            static_cast<uint8_t>(std::lround(std::clamp(targetAlpha, 0.0f, 1.0f) * 255));
        Finish(callback);
        return;
    }
    // The speed is signed: going from 1 to 0 in 0.5 s gives -2 per second.
    host->StartCoroutine(
        FadeRoutine(target, targetAlpha, (targetAlpha - current) / duration, std::move(callback)));
}

void TweenUtility::Slide(engine::RectTransform& target, engine::Vector3 targetPosition,
                         float duration, Callback callback) {
    const engine::Vector2 current = target.anchoredPosition;
    engine::Behaviour* host = Host();
    if ((current.x == targetPosition.x && current.y == targetPosition.y) || host == nullptr ||
        duration <= 0) {
        // An instant slide shows its end at once rather than dividing by no time.
        target.anchoredPosition = {targetPosition.x, targetPosition.y};
        Finish(callback);
        return;
    }
    engine::Vector3 step{(targetPosition.x - current.x) / duration,
                         (targetPosition.y - current.y) / duration, 0};
    host->StartCoroutine(SlideRoutine(target, targetPosition, step, std::move(callback)));
}

// An element 800 high waits at y = 800 + 960 = 1760. The stored value is reused even if the
// element's height changes later, so slides in and out share one position. Without a host it is
// computed afresh on each call.
engine::Vector3 TweenUtility::OffScreenPosition(engine::RectTransform& target) {
    engine::Behaviour* host = Host();
    if (host == nullptr) {
        return {0, target.Size().y + std::floor(kCanvasHeight / 2), 0};
    }
    auto* cache = host->sceneObject().GetComponent<SlideCache>();
    if (cache == nullptr) {
        cache = &host->sceneObject().AddComponent<SlideCache>();
    }
    auto [entry, added] = cache->positions.try_emplace(&target);
    if (added) {
        entry->second = {0, target.Size().y + std::floor(kCanvasHeight / 2), 0};
    }
    return entry->second;
}

void TweenUtility::SlideIn(engine::RectTransform& target, float duration, Callback callback) {
    engine::Vector3 start = OffScreenPosition(target);
    // Placed above the screen first, since Slide starts from wherever the element stands. This
    // also restarts an element that was already in place.
    target.anchoredPosition = {start.x, start.y};
    Slide(target, {0, 0, 0}, duration, std::move(callback));
}

void TweenUtility::SlideOut(engine::RectTransform& target, float duration, Callback callback) {
    // Starts from the current position, so an element that is only partly in covers the shorter
    // way in the same duration.
    Slide(target, OffScreenPosition(target), duration, std::move(callback));
}
