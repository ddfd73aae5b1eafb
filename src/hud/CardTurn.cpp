/*
 * Flips the card by scaling its local x. Turn picks the side and sets the clock, Update advances
 * it and swaps the side at the middle, and Land finishes at full width.
 */
#include "hud/CardTurn.h"

#include <algorithm>

#include "platform/SceneObject.h"

void CardTurn::Turn(bool faceUp) {
    // Read from Back rather than faceUp_, so a turn reversed before its middle starts from the
    // side in view.
    const bool shownUp = Back == nullptr || !Back->activeSelf();
    faceUp_ = faceUp;
    if (!isActiveAndEnabled()) {
        Land();
        return;
    }
    turning_ = true;
    // The same side only comes up from the edge: the first half is done already.
    elapsed_ = shownUp == faceUp ? HALF_TURN_SECONDS : 0;
    SetWidth(shownUp == faceUp ? 0 : 1);
}

void CardTurn::Update(float dt) {
    if (!turning_) {
        return;
    }
    elapsed_ += dt;
    if (elapsed_ < HALF_TURN_SECONDS) {
        SetWidth(1 - elapsed_ / HALF_TURN_SECONDS);
        return;
    }
    if (Back != nullptr) {
        Back->SetActive(!faceUp_);
    }
    // A frame longer than the whole turn still lands correctly, since the side was set just above.
    if (elapsed_ >= 2 * HALF_TURN_SECONDS) {
        Land();
        return;
    }
    SetWidth(elapsed_ / HALF_TURN_SECONDS - 1);
}

void CardTurn::SetWidth(float scale) {
    engine::Transform& transform = sceneObject().transform();
    engine::Vector3 turned = transform.localScale();
    turned.x = std::clamp(scale, 0.0f, 1.0f);
    transform.SetLocalScale(turned);
}

void CardTurn::Land() {
    turning_ = false;
    if (Back != nullptr) {
        Back->SetActive(!faceUp_);
    }
    SetWidth(1);
}
