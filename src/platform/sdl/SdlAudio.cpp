/*
 * Loads sounds and plays them through SDL2_mixer. A clip id is an index into clips_, where both
 * loaders append; nothing is removed before the destructor, so ids stay valid. Play and Stop reach
 * their clip through Find. open_ is set once the device is open, and the loaders and Find test it
 * first, so without a device no clip reaches the mixer.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/Log.h"

namespace engine {

namespace {
constexpr int MIXER_CHANNELS = 16;
constexpr int CHUNK_SAMPLES = 1024;
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device, the game runs silently: ") + SDL_GetError());
        return;
    }
    // Set before the mixer opens, so the destructor shuts SDL's audio down even when Mix_OpenAudio
    // fails.
    sdlAudioStarted_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, CHUNK_SAMPLES) != 0) {
        Log::Warning(std::string("no audio device, the game runs silently: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // -1 halts all channels, so no chunk is playing while it is freed.
        Mix_HaltChannel(-1);
        for (Clip& clip : clips_) {
            Mix_FreeChunk(clip.chunk);
        }
        Mix_CloseAudio();
    }
    if (sdlAudioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::optional<AudioService::ClipId> SdlAudio::LoadClip(const std::filesystem::path& file) {
    if (!open_) {
        return std::nullopt;
    }
    // Failed files are not remembered here, so asking again retries them and logs again.
    if (auto known = loaded_.find(file); known != loaded_.end()) {
        return known->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        Log::Warning("sound " + file.string() + " could not be loaded: " + Mix_GetError());
        return std::nullopt;
    }
    clips_.push_back({chunk, -1});
    const auto id = static_cast<ClipId>(clips_.size() - 1);
    loaded_.emplace(file, id);
    return id;
}

std::optional<AudioService::ClipId> SdlAudio::LoadSamples(const std::vector<int16_t>& stereo,
                                                          int sampleRate) {
    if (!open_ || stereo.empty()) {
        return std::nullopt;
    }
    // Wrapped as a WAV in memory, so the mixer converts it to the device's rate and format.
    const auto dataBytes = static_cast<Uint32>(stereo.size() * sizeof(int16_t));
    // A WAV header takes 44 bytes, and the samples follow. One second of stereo at 48000 Hz is
    // 96000 values, so dataBytes is 192000 and the buffer 192044.
    std::vector<Uint8> wav(44 + dataBytes);
    auto put32 = [&wav](size_t at, Uint32 v) { SDL_memcpy(&wav[at], &v, 4); };
    auto put16 = [&wav](size_t at, Uint16 v) { SDL_memcpy(&wav[at], &v, 2); };
    SDL_memcpy(&wav[0], "RIFF", 4);
    // This size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the samples.
    put32(4, 36 + dataBytes);
    SDL_memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 2);
    put32(24, static_cast<Uint32>(sampleRate));
    // Bytes per second: two channels of two bytes make 4 bytes per sample frame.
    put32(28, static_cast<Uint32>(sampleRate) * 4);
    put16(32, 4);
    put16(34, 16);
    SDL_memcpy(&wav[36], "data", 4);
    put32(40, dataBytes);
    SDL_memcpy(&wav[44], stereo.data(), dataBytes);
    // The 1 has the mixer close the stream. The chunk holds its own converted samples, so `wav`
    // may go when the function returns.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk == nullptr) {
        Log::Warning(std::string("a video's sound could not be loaded: ") + Mix_GetError());
        return std::nullopt;
    }
    clips_.push_back({chunk, -1});
    return static_cast<ClipId>(clips_.size() - 1);
}

// The pointer leads into clips_, so loading another clip may invalidate it.
SdlAudio::Clip* SdlAudio::Find(ClipId clip) {
    if (!open_ || clip < 0 || static_cast<size_t>(clip) >= clips_.size()) {
        return nullptr;
    }
    return &clips_[static_cast<size_t>(clip)];
}

void SdlAudio::Play(ClipId id, bool loop) {
    Clip* clip = Find(id);
    if (clip == nullptr) {
        return;
    }
    // Stopping first restarts the clip and keeps it on one channel at most, the one that
    // clip->channel can remember. If no channel is free, Mix_PlayChannel returns -1, which Stop
    // reads as not playing.
    Stop(id);
    // With every channel busy the sound is skipped: a dropped click is better than a stall.
    clip->channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
}

void SdlAudio::Stop(ClipId id) {
    Clip* clip = Find(id);
    if (clip == nullptr || clip->channel < 0) {
        return;
    }
    // The channel may since have been given to another clip.
    if (Mix_Playing(clip->channel) && Mix_GetChunk(clip->channel) == clip->chunk) {
        Mix_HaltChannel(clip->channel);
    }
    clip->channel = -1;
}

}  // namespace engine
