/*
 * Check steps a machine with two states, working and failing. Only a switch between them is
 * reported, so the caller reloads once per switch and not on every frame of a long failure.
 */
#include "app/SaveGuard.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

SaveGuard::Change SaveGuard::Check(engine::PreferenceStore& store, float dt) {
    if (!failing_) {
        const auto failure = store.WriteFailure();
        if (!failure) {
            return Change::None;
        }
        failing_ = true;
        reason_ = *failure;
        sinceRetry_ = 0;
        engine::Log::Error(Message());
        return Change::Failed;
    }
    sinceRetry_ += dt;
    // With a dt of 0.5 the fourth call after the failure reaches 2 and tries again.
    if (sinceRetry_ < kRetrySeconds) {
        return Change::None;
    }
    sinceRetry_ = 0;
    if (!store.RetryWrites()) {
        // The cause may have changed meanwhile; the old reason stays if the store gives none.
        reason_ = store.WriteFailure().value_or(reason_);
        return Change::None;
    }
    failing_ = false;
    engine::Log::Error("Saving works again: the game goes on from the progress last saved in " +
                       savePath_.string() + ".");
    return Change::Recovered;
}

std::string SaveGuard::Message() const {
    return "Your progress cannot be saved (" + reason_ + "). Your save is " + savePath_.string() +
           ". Nothing you do is kept until saving works again; the game waits and tries again "
           "every few seconds.";
}
