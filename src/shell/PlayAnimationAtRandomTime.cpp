/*
 * One endless coroutine, begun in Start, alternates a wait with a trigger.
 */
#include "shell/PlayAnimationAtRandomTime.h"

#include "core/SharedReferences.h"
#include "platform/Animator.h"
#include "platform/Random.h"

void PlayAnimationAtRandomTime::Start() {
    StartCoroutine(PlayNowAndThen());
}

engine::Routine PlayAnimationAtRandomTime::PlayNowAndThen() {
    while (true) {
        SharedReferences* references = SharedReferences::Instance;
        // Drawn afresh each round. The defaults 1 and 2 give 1 second, as the upper limit is
        // excluded; without SharedReferences the wait is MinimumTime.
        const int seconds = references && MaximumTime > MinimumTime
                                ? references->SysRandom().Range(MinimumTime, MaximumTime)
                                : MinimumTime;
        co_await engine::WaitSeconds{static_cast<double>(seconds)};
        if (TargetAnimation != nullptr) {
            TargetAnimation->SetTrigger(Trigger);
        }
    }
}
