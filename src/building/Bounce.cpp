/*
 * Sets the bounce trigger on the animators found under a root, skipping those that lack it, so
 * mixed buildings work.
 */
#include "building/Bounce.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"

namespace Bounce {

void Play(engine::SceneObject& root) {
    for (engine::Animator* animator : root.GetComponentsInChildren<engine::Animator>()) {
        if (animator->HasTrigger(TRIGGER)) {
            animator->SetTrigger(TRIGGER);
        }
    }
}

}  // namespace Bounce
