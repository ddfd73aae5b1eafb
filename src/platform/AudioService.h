#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

/// Plays short sound clips. The real backend is SDL2_mixer (platform/sdl); without an audio
/// device it stays silent.
class AudioService {
  public:
    using ClipId = int;

    virtual ~AudioService() = default;
    /// Loads a WAV file (once: the same file gives the same clip); nothing when it cannot be
    /// read or no device is open.
    virtual std::optional<ClipId> LoadClip(const std::filesystem::path& file) = 0;
    /// A clip of interleaved 16-bit stereo samples (a video's sound); nothing when no device
    /// is open.
    virtual std::optional<ClipId> LoadSamples(const std::vector<int16_t>& /*stereo*/,
                                              int /*sampleRate*/) {
        return std::nullopt;
    }
    /// Plays the clip from its beginning (once, or repeating until stopped).
    virtual void Play(ClipId clip, bool loop) = 0;
    /// Stops the clip where it plays; nothing when it does not.
    virtual void Stop(ClipId clip) = 0;
};

/// One sound of a scene: a clip on an audio service, set up by the scene's content. An empty
/// source (no service or no clip) plays nothing.
class AudioSource {
  public:
    AudioSource() = default;
    AudioSource(AudioService* service, std::optional<AudioService::ClipId> clip, bool loop = false)
        : service_(service), clip_(clip), loop_(loop) {}

    /// An inactive source plays nothing (a sound silenced for a moment).
    bool active = true;

    void Play() const {
        if (active && service_ && clip_) {
            service_->Play(*clip_, loop_);
        }
    }
    void Stop() const {
        if (service_ && clip_) {
            service_->Stop(*clip_);
        }
    }

  private:
    AudioService* service_ = nullptr;
    std::optional<AudioService::ClipId> clip_;
    bool loop_ = false;
};

}  // namespace engine
