/*
 * Plays one named motion at a time by computing scale, position or alpha from values captured when
 * the motion began. SetTrigger looks the name up, ends the running motion and begins the new one;
 * Update advances the elapsed time and applies the matching fraction; Finish applies the exact end
 * and clears the state. An empty state_ means nothing is playing, and Update and Finish both
 * return early on it.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace engine {

namespace {

// Built on first use and shared by all animators. std::less<> lets the map be searched with a
// string_view without building a string.
const std::map<std::string, Animator::Motion, std::less<>>& BuiltIns() {
    static const std::map<std::string, Animator::Motion, std::less<>> motions = {
        {"focus", Animator::Motion::Pulse(1.15f, 0.25f)},
        {"dispose", Animator::Motion::Pulse(0.85f, 0.2f)},
        {"start", Animator::Motion::Shake(14, 0.4f)},
        {"appear", Animator::Motion::Fade(0.0f, 1, 0.3f)},
        {"disappear", Animator::Motion::Fade(std::nullopt, 0, 0.3f)},
    };
    return motions;
}

// Eases in and out: the slope is 0 at both ends. For t = 0.25 it gives 0.0625 * 2.5, about 0.16,
// and for t = 0.5 exactly 0.5.
float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

CanvasGroup& GroupOf(SceneObject& object) {
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    return group ? *group : object.AddComponent<CanvasGroup>();
}

}  // namespace

Animator::Motion Animator::Motion::Pulse(float peakScale, float duration) {
    Motion m;
    m.kind = Kind::Pulse;
    m.amount = peakScale;
    m.duration = duration;
    return m;
}

Animator::Motion Animator::Motion::Fade(std::optional<float> from, float to, float duration) {
    Motion m;
    m.kind = Kind::Fade;
    m.fadeFrom = from;
    m.fadeTo = to;
    m.duration = duration;
    return m;
}

Animator::Motion Animator::Motion::Slide(Vector2 offset, float duration) {
    Motion m;
    m.kind = Kind::Slide;
    m.offset = offset;
    m.duration = duration;
    return m;
}

Animator::Motion Animator::Motion::Shake(float amplitude, float duration) {
    Motion m;
    m.kind = Kind::Shake;
    m.amount = amplitude;
    m.duration = duration;
    return m;
}

// The playing motion is a copy, so redefining its trigger midway takes effect only from the next
// SetTrigger.
void Animator::Define(std::string trigger, Motion motion) {
    defined_[std::move(trigger)] = motion;
}

// The animator's own definitions are searched first, which is what lets them replace a built-in.
const Animator::Motion* Animator::Find(std::string_view trigger) const {
    if (auto it = defined_.find(trigger); it != defined_.end()) {
        return &it->second;
    }
    const auto& builtIns = BuiltIns();
    auto it = builtIns.find(trigger);
    return it == builtIns.end() ? nullptr : &it->second;
}

bool Animator::HasTrigger(std::string_view trigger) const {
    return Find(trigger) != nullptr;
}

void Animator::SetTrigger(std::string_view trigger) {
    const Motion* motion = Find(trigger);
    if (motion == nullptr) {
        Log::Warning("the animator of " + sceneObject().name() + " has no trigger \"" +
                     std::string(trigger) + "\"");
        return;
    }
    lastTrigger_ = trigger;
    if (!isActiveAndEnabled()) {
        return;
    }
    // Must come before Begin, which captures the current scale and position as the new start. If a
    // pulse were cut off at scale 1.1, that would become the resting scale, and the object would
    // grow with each interruption.
    Finish();
    state_ = trigger;
    Begin(*motion);
}

float Animator::normalizedTime() const {
    if (state_.empty()) {
        return 1;
    }
    return playing_.duration > 0 ? std::min(1.0f, elapsed_ / playing_.duration) : 1.0f;
}

void Animator::Begin(const Motion& motion) {
    playing_ = motion;
    elapsed_ = 0;
    startScale_ = sceneObject().transform().localScale();
    startPosition_ = Position();
    if (motion.kind == Motion::Kind::Fade) {
        CanvasGroup& group = GroupOf(sceneObject());
        startAlpha_ = motion.fadeFrom.value_or(group.alpha);
        // An element fading in takes taps from the first moment, while one fading out keeps its
        // setting until Finish.
        if (motion.fadeTo > 0) {
            group.blocksRaycasts = true;
        }
    }
    // Shows the starting pose at once, so an "appear" is already transparent before the next
    // Update.
    Apply(0);
    if (playing_.duration <= 0) {
        Finish();
    }
}

// With "focus" (0.25 s) and frames of 0.1 s, t is 0.4, then 0.8; the third frame reaches 0.3 s and
// finishes at exactly 1.
void Animator::Update(float dt) {
    if (state_.empty()) {
        return;
    }
    elapsed_ += dt;
    if (elapsed_ >= playing_.duration) {
        Finish();
        return;
    }
    Apply(elapsed_ / playing_.duration);
}

// An inactive behaviour gets no Update, so the motion jumps to its end here instead of stopping
// halfway.
void Animator::OnDisable() {
    Finish();
}

void Animator::Finish() {
    if (state_.empty()) {
        return;
    }
    Apply(1);
    if (playing_.kind == Motion::Kind::Fade) {
        // An element faded out is gone for the finger too.
        GroupOf(sceneObject()).blocksRaycasts = playing_.fadeTo > 0;
    }
    state_.clear();
}

// Each value is computed from the captured start, not from the previous frame, so rounding does
// not build up.
void Animator::Apply(float t) {
    Transform& transform = sceneObject().transform();
    switch (playing_.kind) {
        case Motion::Kind::Pulse: {
            // Ends exactly where it began: sin(pi) in floats is not quite 0.
            const float wave = t >= 1 ? 0 : std::sin(std::numbers::pi_v<float> * t);
            // Halfway through, wave is 1 and the factor equals the peak: 1.15 for "focus", 0.85
            // for "dispose".
            const float factor = 1 + (playing_.amount - 1) * wave;
            transform.SetLocalScale(
                {startScale_.x * factor, startScale_.y * factor, startScale_.z});
            break;
        }
        case Motion::Kind::Fade:
            GroupOf(sceneObject()).alpha = startAlpha_ + (playing_.fadeTo - startAlpha_) * t;
            break;
        case Motion::Kind::Slide:
            // The offset stays applied, so playing a slide of 10 units twice moves the object by
            // 20.
            SetPosition(startPosition_ + playing_.offset * SmoothStep(t));
            break;
        case Motion::Kind::Shake: {
            constexpr float kSwings = 3;
            // Three full swings that shrink towards the end. For "start" (amplitude 14) at t =
            // 1/12 the sine is 1, and the shift is 14 * 11/12, about 12.8.
            const float swing =
                t >= 1 ? 0 : std::sin(2 * std::numbers::pi_v<float> * kSwings * t) * (1 - t);
            SetPosition({startPosition_.x + playing_.amount * swing, startPosition_.y});
            break;
        }
    }
}

Vector2 Animator::Position() const {
    if (const auto* rect = sceneObject().GetComponent<RectTransform>()) {
        return rect->anchoredPosition;
    }
    const Vector3 local = sceneObject().transform().localPosition();
    return {local.x, local.y};
}

void Animator::SetPosition(Vector2 position) {
    if (auto* rect = sceneObject().GetComponent<RectTransform>()) {
        rect->anchoredPosition = position;
        return;
    }
    Transform& transform = sceneObject().transform();
    transform.SetLocalPosition({position.x, position.y, transform.localPosition().z});
}

}  // namespace engine
