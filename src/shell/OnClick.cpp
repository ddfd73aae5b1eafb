/*
 * Forwards a pointer release to the listeners while the tap is open.
 */
#include "shell/OnClick.h"

#include "platform/Tap.h"

void OnClick::OnPointerUp(engine::Tap& tap) {
    if (tap.open()) {
        OnClickListener.Invoke();
    }
}
