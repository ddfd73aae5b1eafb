#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace engine {

/// Plays small motions on its object when a named trigger is set, over game time. The built-in
/// triggers: "focus" (a pulse up), "dispose" (a pulse down), "start" (a shake), "appear" (fade in)
/// and "disappear" (fade out; a faded-out element stops taking taps). Content defines more, or
/// redefines these, per animator. A UI element moves by its RectTransform's anchoredPosition, a
/// world object by its local position; fades act on a CanvasGroup on the object (added when
/// missing). A new trigger first ends the motion playing, as does switching the object off.
class Animator : public Behaviour {
  public:
    struct Motion {
        enum class Kind { Pulse, Fade, Slide, Shake };

        Kind kind = Kind::Pulse;
        float duration = 0.25f;  ///< seconds of game time
        float amount = 1.15f;    ///< Pulse: the peak scale factor; Shake: the amplitude (units)
        std::optional<float> fadeFrom;  ///< Fade: the start alpha; none starts where it is
        float fadeTo = 1;               ///< Fade: the end alpha
        Vector2 offset;                 ///< Slide: how far it moves and stays

        static Motion Pulse(float peakScale, float duration);
        static Motion Fade(std::optional<float> from, float to, float duration);
        static Motion Slide(Vector2 offset, float duration);
        static Motion Shake(float amplitude, float duration);
    };

    /// How its motions are drawn: at the display's pace, or at the calm rate of scenery (a
    /// palm swaying in the wind).
    Redraw pace = Redraw::Moving;

    /// Makes `trigger` play `motion` on this animator (replacing a built-in of that name).
    void Define(std::string trigger, Motion motion);
    bool HasTrigger(std::string_view trigger) const;
    /// Plays the trigger's motion. On an object that is switched off, the trigger is noted and
    /// nothing moves; an unknown trigger is logged.
    void SetTrigger(std::string_view trigger);

    /// The trigger whose motion is playing; empty when still.
    const std::string& state() const { return state_; }
    /// The last trigger set, played or not.
    const std::string& lastTrigger() const { return lastTrigger_; }
    /// How far the playing motion is, 0..1; 1 when still.
    float normalizedTime() const;

  protected:
    void Update(float dt) override;
    Redraw redraw() const override { return state_.empty() ? Redraw::Still : pace; }
    void OnDisable() override;

  private:
    const Motion* Find(std::string_view trigger) const;
    void Begin(const Motion& motion);
    void Apply(float t);
    void Finish();
    Vector2 Position() const;
    void SetPosition(Vector2 position);

    std::map<std::string, Motion, std::less<>> defined_;
    std::string state_;
    std::string lastTrigger_;
    Motion playing_;
    float elapsed_ = 0;
    Vector3 startScale_;
    Vector2 startPosition_;
    float startAlpha_ = 1;
};

}  // namespace engine
