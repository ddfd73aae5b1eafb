/*
 * Carries a sprite along an arc from From to a target over SECONDS. Fly sets the flight up, Update
 * advances it by elapsed time, and Place turns progress t from 0 to 1 into position, scale and
 * alpha. The end of a flight and disabling the object share OnDisable.
 */
#include "hud/PieceFlight.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Ui.h"

void PieceFlight::Fly(const engine::Sprite* sprite, engine::Vector2 to) {
    to_ = to;
    if (auto* image = sceneObject().GetComponent<engine::Image>()) {
        image->sprite = sprite;
    }
    flying_ = true;
    elapsed_ = 0;
    Place(0);
}

void PieceFlight::Update(float dt) {
    if (!flying_) {
        return;
    }
    elapsed_ += dt;
    if (elapsed_ >= SECONDS) {
        OnDisable();
        return;
    }
    Place(elapsed_ / SECONDS);
}

void PieceFlight::OnDisable() {
    // Has to precede Place, which reads flying_ to make the picture transparent.
    flying_ = false;
    Place(1);
}

void PieceFlight::Place(float t) {
    auto* rect = sceneObject().GetComponent<engine::RectTransform>();
    auto* image = sceneObject().GetComponent<engine::Image>();
    if (rect == nullptr || image == nullptr) {
        return;
    }
    // An arc: up a little first, then down into the bin.
    const float eased = t * t;
    // Zero at both ends, 80 at t = 0.5.
    const float lift = 4 * t * (1 - t) * 80;
    rect->anchoredPosition = {From.x + (to_.x - From.x) * t,
                              From.y + (to_.y - From.y) * eased + lift};
    // Shrinks from 1 to 0.35.
    const float scale = 1 - 0.65f * t;
    sceneObject().transform().SetLocalScale({scale, scale, 1});
    image->color.a = flying_ ? 255 : 0;
}
