#pragma once

#include <filesystem>
#include <memory>

#include "platform/AudioService.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/VideoPlayer.h"

namespace engine {

/// A video on the UI: a behaviour beside a RectTransform that plays a local file through the
/// scene's video player and shows its pictures in that rect. Its sound goes to the audio source
/// it is routed to; playback runs on game time, so the headless driver plays it too.
class VideoScreen : public Behaviour {
  public:
    /// Starts preparing the file; isPrepared() tells when it can play, failed() when it cannot.
    void Prepare(const std::filesystem::path& file);
    bool isPrepared() const { return player_ && player_->isPrepared(); }
    bool failed() const { return failed_; }
    /// The audio source the video's sound is routed to (set before Prepare).
    AudioSource* audioOutput = nullptr;

    void Play() { playing_ = isPrepared(); }
    bool isPlaying() const { return playing_; }
    /// Raised once when the video has played to its end.
    SimpleEvent loopPointReached;

    /// The picture to show now; nullptr before there is one.
    std::shared_ptr<const VideoFrame> frame() const { return player_ ? player_->frame() : nullptr; }

  protected:
    void Update(float dt) override;
    Redraw redraw() const override { return playing_ ? Redraw::Moving : Redraw::Still; }

  private:
    std::unique_ptr<VideoPlayer> player_;
    bool failed_ = false;
    bool playing_ = false;
};

}  // namespace engine
