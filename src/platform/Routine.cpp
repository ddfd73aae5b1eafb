/*
 * Resumes coroutine frames one step at a time, reaching the innermost waiting child first and
 * rethrowing a failure to whoever made the step.
 */
#include "platform/Routine.h"

namespace engine {

namespace {
void ResumeAndCheck(Routine::Handle handle) {
    handle.resume();
    if (handle.promise().failure) {
        std::rethrow_exception(handle.promise().failure);
    }
}
}  // namespace

bool Routine::Begin(Handle handle) {
    ResumeAndCheck(handle);
    return handle.done();
}

bool Routine::Step(Handle handle, double dt, bool* resumed) {
    auto& promise = handle.promise();
    if (promise.child) {
        if (!Step(promise.child, dt, resumed)) {
            return false;
        }
        // A finished child is freed before the parent resumes, since the parent may then await
        // another.
        promise.child.destroy();
        promise.child = {};
    } else if (promise.waitingSeconds) {
        promise.secondsLeft -= dt;
        // The tolerance absorbs rounding: taking 0.1 ten times from 1.0 leaves about 1.4e-16,
        // which would otherwise cost a further frame.
        if (promise.secondsLeft > 1e-9) {
            return false;
        }
        promise.waitingSeconds = false;
    }
    if (resumed != nullptr) {
        *resumed = true;
    }
    ResumeAndCheck(handle);
    return handle.done();
}

double Routine::SecondsToWait(Handle handle) {
    const auto& promise = handle.promise();
    if (promise.child) {
        return SecondsToWait(promise.child);
    }
    return promise.waitingSeconds && promise.secondsLeft > 0 ? promise.secondsLeft : 0;
}

}  // namespace engine
