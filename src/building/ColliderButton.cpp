/*
 * Raises OnClick only when Take succeeds in claiming the tap.
 */
#include "building/ColliderButton.h"

#include "platform/Tap.h"

void ColliderButton::OnPointerUp(engine::Tap& tap) {
    if (tap.Take()) {
        OnClick.Invoke();
    }
}
