/*
 * Ties a video player to the scene: Prepare creates it and routes its sound, then Update feeds it
 * game time while playing and announces the end.
 */
#include "platform/VideoScreen.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace engine {

void VideoScreen::Prepare(const std::filesystem::path& file) {
    const Services& services = scene().services();
    player_ = services.makeVideoPlayer ? services.makeVideoPlayer() : MakeFfmpegVideoPlayer();
    failed_ = !player_->Prepare(file);
    if (failed_) {
        Log::Warning("the video cannot be played: " + player_->error());
        return;
    }
    if (const AudioTrack* track = player_->audio(); track && audioOutput && services.audio) {
        *audioOutput = AudioSource(services.audio,
                                   services.audio->LoadSamples(track->samples, track->sampleRate));
    }
}

void VideoScreen::Update(float dt) {
    if (!playing_) {
        return;
    }
    player_->Advance(dt);
    if (player_->reachedEnd()) {
        // Cleared before the event, so a listener that calls Play again keeps its restart, and
        // otherwise the next Update returns early instead of raising the event twice.
        playing_ = false;
        loopPointReached.Invoke();
    }
}

}  // namespace engine
