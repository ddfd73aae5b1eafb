#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One decoded picture, 8-bit RGBA rows without padding. `serial` grows with every new picture,
/// so a drawer knows when to upload it again.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t serial = 0;
};

/// A video's sound, decoded whole: interleaved 16-bit stereo samples.
struct AudioTrack {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

/// Plays a local video file: prepared (opened, its first picture and its sound decoded), then
/// played as game time passes. The real backend decodes with FFmpeg; tests plug in a double.
class VideoPlayer {
  public:
    virtual ~VideoPlayer() = default;

    /// Opens and prepares `file`; false, with error(), when it cannot be read as a video.
    virtual bool Prepare(const std::filesystem::path& file) = 0;
    virtual bool isPrepared() const = 0;
    virtual const std::string& error() const = 0;
    /// Moves playback on by `dt` seconds, decoding every picture that falls due.
    virtual void Advance(double dt) = 0;
    /// The last picture has been shown for its time.
    virtual bool reachedEnd() const = 0;
    /// The picture to show now; nullptr before the first one.
    virtual std::shared_ptr<const VideoFrame> frame() const = 0;
    /// The sound track; nullptr when the file has none.
    virtual const AudioTrack* audio() const = 0;
    virtual double duration() const = 0;
};

/// The FFmpeg backend (libavformat, libavcodec, libswscale, libswresample).
std::unique_ptr<VideoPlayer> MakeFfmpegVideoPlayer();

}  // namespace engine
