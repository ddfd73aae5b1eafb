/*
 * Runs one endless coroutine that waits, shows the animation object, waits again and hides it,
 * with a new pause drawn before each change.
 */
#include "machines/CleaningStation.h"

#include "core/SharedReferences.h"
#include "platform/SceneObject.h"

void CleaningStation::Start() {
    StartCoroutine(Animate());
}

float CleaningStation::Pause() const {
    SharedReferences* references = SharedReferences::Instance;
    // Range excludes its upper bound, hence the + 1. Without SharedReferences the pause is 15
    // seconds.
    const int seconds =
        references ? references->SysRandom().Range(MinSeconds, MaxSeconds + 1) : MinSeconds;
    return static_cast<float>(seconds);
}

engine::Routine CleaningStation::Animate() {
    for (;;) {
        float wait = Pause();
        co_await engine::WaitSeconds{wait};
        if (AnimationParent != nullptr) {
            AnimationParent->SetActive(true);
        }
        wait = Pause();
        co_await engine::WaitSeconds{wait};
        if (AnimationParent != nullptr) {
            AnimationParent->SetActive(false);
        }
    }
}
