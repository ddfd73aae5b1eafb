#include "hud/ShakeOnClick.h"

#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace {

// Steps counted as multiples of the interval are compared with this much slack, so that 0.3 s
// in steps of 0.05 s gives its sixth jump despite the rounding of the sum.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void ShakeOnClick::OnPointerClick(const engine::PointerEventData& /*event*/) {
    Shake();
}

void ShakeOnClick::Shake() {
    if (routine_ != 0 || !isActiveAndEnabled() || Interval <= 0) {
        return;
    }
    routine_ = StartCoroutine(ShakeRoutine());
}

void ShakeOnClick::OnDisable() {
    routine_ = 0;  // the scene stops this behaviour's routines with it
}

engine::Routine ShakeOnClick::ShakeRoutine() {
    auto* rect = sceneObject().GetComponent<engine::RectTransform>();
    engine::Transform& transform = sceneObject().transform();
    const engine::Vector2 start =
        rect ? rect->anchoredPosition
             : engine::Vector2{transform.localPosition().x, transform.localPosition().y};
    auto place = [&](float offset) {
        if (rect != nullptr) {
            rect->anchoredPosition = {start.x + offset, start.y};
        } else {
            engine::Vector3 shaken = transform.localPosition();
            shaken.x = start.x + offset;
            transform.SetLocalPosition(shaken);
        }
    };
    for (int step = 1; static_cast<float>(step) * Interval <= Duration + kTimeSlack; ++step) {
        place(step % 2 == 1 ? -Magnitude : Magnitude);
        co_await engine::WaitSeconds{Interval};
    }
    // Back where it stood, so repeated shakes do not walk the element away.
    place(0);
    routine_ = 0;
}
