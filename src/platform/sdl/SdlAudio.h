#pragma once

#include <map>
#include <vector>

#include "platform/AudioService.h"

struct Mix_Chunk;

namespace engine {

/// The audio service over SDL2_mixer. Without an audio device it says so once in the log and
/// then stays silent: clips do not load and plays do nothing.
class SdlAudio : public AudioService {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// An audio device is open.
    bool available() const { return open_; }

    std::optional<ClipId> LoadClip(const std::filesystem::path& file) override;
    std::optional<ClipId> LoadSamples(const std::vector<int16_t>& stereo, int sampleRate) override;
    void Play(ClipId clip, bool loop) override;
    void Stop(ClipId clip) override;

  private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  ///< the mixer channel it last played on
    };
    Clip* Find(ClipId clip);

    std::vector<Clip> clips_;
    std::map<std::filesystem::path, ClipId> loaded_;  ///< a scene loaded again reuses its clips
    bool sdlAudioStarted_ = false;
    bool open_ = false;
};

}  // namespace engine
