/*
 * Plays a video file by decoding pictures one ahead of the clock and the whole sound track up
 * front. Prepare opens the file, decodes the first two pictures and the sound, and must succeed
 * before Advance does anything. Advance adds to the playing time and moves the waiting picture
 * into view once its start has come, decoding the next in its place. Pictures and sound use
 * separate demuxers on the same file, so reading one never consumes the other's packets. Finished
 * pictures are shared pointers to RGBA pixels, independent of FFmpeg's own frame buffers.
 */
#include <algorithm>
#include <optional>

#include "platform/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

constexpr size_t kScalerSlack = 64;

// The buffer starts zeroed, so it is a terminated string whatever av_strerror writes into it.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// A demuxer with the decoder of one of its streams.
struct StreamDecoder {
    // Has to be null before Open: avformat_open_input allocates a context only when it is given a
    // null one.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    int stream = -1;
    // Packet and frame are allocated once and reused for the whole stream; their contents are
    // released with the unref calls between uses.
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool drained = false;  ///< the demuxer has no more packets; the decoder has been flushed

    // Also runs after an Open that stopped halfway: these FFmpeg functions accept a pointer that
    // is still null, and they set it to null after freeing.
    ~StreamDecoder() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    /// Opens the file and the best stream of `type`; an error text, or empty.
    std::string Open(const std::filesystem::path& file, AVMediaType type) {
        if (int e = avformat_open_input(&format, file.c_str(), nullptr, nullptr); e < 0) {
            return "cannot open " + file.string() + ": " + AvError(e);
        }
        if (int e = avformat_find_stream_info(format, nullptr); e < 0) {
            return "cannot read the streams of " + file.string() + ": " + AvError(e);
        }
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, type, -1, -1, &decoder, 0);
        // Leaves codec null, so an empty error text alone does not mean there is something to
        // decode; callers must ask has() too.
        if (stream < 0 || decoder == nullptr) {
            return "";  // no such stream; the caller decides whether that matters
        }
        codec = avcodec_alloc_context3(decoder);
        // The decoder needs the stream's parameters, such as size, sample rate and extra header
        // data, before avcodec_open2.
        avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
        if (int e = avcodec_open2(codec, decoder, nullptr); e < 0) {
            return "cannot open the decoder: " + AvError(e);
        }
        return "";
    }

    bool has() const { return codec != nullptr; }

    /// The next decoded frame of the stream into `frame`; false at its end or on a fault.
    bool Next() {
        for (;;) {
            // The decoder is emptied before it is fed. One packet can yield several frames or
            // none, and a decoder that has just answered EAGAIN is ready to take the next packet.
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) {
                return true;
            }
            // EAGAIN means more input is wanted, which can be met only until the demuxer is
            // drained. Any other code, the end of the stream included, stops decoding.
            if (got != AVERROR(EAGAIN) || drained) {
                return false;
            }
            int read = av_read_frame(format, packet);
            if (read < 0) {
                drained = true;
                // A null packet starts the flush: the decoder then gives out the frames it was
                // holding back for reordering, and the loop collects them before Next returns
                // false.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                avcodec_send_packet(codec, packet);
            }
            // Packets of other streams are dropped, but they hold a buffer as well and must be
            // released before the next read.
            av_packet_unref(packet);
        }
    }

    // Timestamps count in the stream's own time base: with a base of 1/12800, a pts of 6400 is 0.5
    // seconds. A frame without a timestamp counts as starting at 0.
    double Seconds(int64_t pts) const {
        return pts == AV_NOPTS_VALUE
                   ? 0
                   : static_cast<double>(pts) * av_q2d(format->streams[stream]->time_base);
    }
};

class FfmpegVideoPlayer : public VideoPlayer {
  public:
    ~FfmpegVideoPlayer() override { sws_freeContext(scaler_); }

    bool Prepare(const std::filesystem::path& file) override {
        video_ = std::make_unique<StreamDecoder>();
        if (error_ = video_->Open(file, AVMEDIA_TYPE_VIDEO); !error_.empty()) {
            return false;
        }
        if (!video_->has()) {
            error_ = file.string() + " has no picture";
            return false;
        }
        // The container's duration is in units of 1/AV_TIME_BASE seconds, so 2500000 becomes 2.5.
        // An unknown duration is not positive and becomes 0, which leaves the end to the last
        // picture.
        duration_ = video_->format->duration > 0
                        ? static_cast<double>(video_->format->duration) / AV_TIME_BASE
                        : 0;
        if (!DecodeNextPicture()) {
            error_ = file.string() + " has no picture that can be decoded";
            return false;
        }
        // The first picture shows at once, whatever its timestamp. The second decode then replaces
        // pending_; if there is none, pending_ must be cleared, as it still points at the picture
        // already showing.
        current_ = pending_;
        if (!DecodeNextPicture()) {
            pending_.reset();
        }
        // A missing or undecodable sound track does not fail Prepare.
        DecodeSound(file);
        prepared_ = true;
        return true;
    }

    bool isPrepared() const override { return prepared_; }
    const std::string& error() const override { return error_; }

    void Advance(double dt) override {
        if (!prepared_ || ended_) {
            return;
        }
        time_ += dt;
        // Every picture that is due is decoded (H.264 needs each one); the latest one shows.
        while (pending_ && pendingStarts_ <= time_) {
            // At 25 pictures a second, a step from 0 to 0.1 passes the pictures at 0.04 and 0.08
            // and leaves the one at 0.12 waiting.
            current_ = pending_;
            if (!DecodeNextPicture()) {
                pending_.reset();
            }
        }
        // The last picture keeps its full time, and a longer duration holds it further. If it
        // starts at 1.96 and lasts 0.04, the end is at 2.0, or at 2.5 when the file's duration
        // says so.
        if (!pending_ && time_ >= std::max(duration_, lastStart_ + frameSeconds_)) {
            ended_ = true;
        }
    }

    bool reachedEnd() const override { return ended_; }
    std::shared_ptr<const VideoFrame> frame() const override { return current_; }
    const AudioTrack* audio() const override { return sound_ ? &*sound_ : nullptr; }
    double duration() const override { return duration_; }

  private:
    /// Decodes the next picture into pending_; false at the end of the stream.
    bool DecodeNextPicture() {
        if (!video_->Next()) {
            return false;
        }
        AVFrame* f = video_->frame;
        // Returns the same context while size and format stay the same, and replaces it when they
        // change mid-stream, so the result must be stored back.
        scaler_ = sws_getCachedContext(scaler_, f->width, f->height,
                                       static_cast<AVPixelFormat>(f->format), f->width, f->height,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // A new buffer for each picture, so a frame someone still holds from frame() is not
        // overwritten.
        auto picture = std::make_shared<VideoFrame>();
        picture->width = f->width;
        picture->height = f->height;
        // The scaler's vector code writes a little past the last row: room for it, then cut.
        const size_t bytes = static_cast<size_t>(f->width) * static_cast<size_t>(f->height) * 4;
        picture->rgba.resize(bytes + kScalerSlack);
        picture->serial = ++serial_;
        uint8_t* planes[1] = {picture->rgba.data()};
        const int strides[1] = {f->width * 4};
        sws_scale(scaler_, f->data, f->linesize, 0, f->height, planes, strides);
        picture->rgba.resize(bytes);
        pendingStarts_ = video_->Seconds(f->best_effort_timestamp);
        const AVRational rate = video_->format->streams[video_->stream]->avg_frame_rate;
        // A rate of 25/1 is inverted to 0.04 seconds; a stream that states no rate gets 1/30.
        frameSeconds_ = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
        lastStart_ = pendingStarts_;
        pending_ = std::move(picture);
        av_frame_unref(f);
        return true;
    }

    /// The whole sound track as 16-bit stereo; a file without one plays silently.
    void DecodeSound(const std::filesystem::path& file) {
        StreamDecoder sound;
        if (!sound.Open(file, AVMEDIA_TYPE_AUDIO).empty() || !sound.has()) {
            return;
        }
        AudioTrack track;
        track.sampleRate = sound.codec->sample_rate > 0 ? sound.codec->sample_rate : 44100;
        SwrContext* resampler = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, track.sampleRate,
                                &sound.codec->ch_layout, sound.codec->sample_fmt,
                                sound.codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(resampler) < 0) {
            swr_free(&resampler);
            return;
        }
        while (sound.Next()) {
            AVFrame* f = sound.frame;
            // An upper bound on samples per channel. Stereo needs twice as many values: room for
            // 1024 means 2048 more, and the vector is cut back below to what was made.
            const int room = swr_get_out_samples(resampler, f->nb_samples);
            const size_t at = track.samples.size();
            track.samples.resize(at + static_cast<size_t>(room) * 2);
            // One plane is enough because AV_SAMPLE_FMT_S16 interleaves left and right.
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(track.samples.data() + at)};
            const int made = swr_convert(
                resampler, out, room, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
            track.samples.resize(at + static_cast<size_t>(std::max(made, 0)) * 2);
            av_frame_unref(f);
        }
        swr_free(&resampler);
        // A track that gave no samples leaves sound_ empty, so audio() returns null.
        if (!track.samples.empty()) {
            sound_ = std::move(track);
        }
    }

    std::unique_ptr<StreamDecoder> video_;
    SwsContext* scaler_ = nullptr;
    std::shared_ptr<const VideoFrame> current_;
    std::shared_ptr<VideoFrame> pending_;
    double pendingStarts_ = 0;
    double lastStart_ = 0;
    double frameSeconds_ = 1.0 / 30;
    double duration_ = 0;
    double time_ = 0;
    uint64_t serial_ = 0;
    std::optional<AudioTrack> sound_;
    std::string error_;
    bool prepared_ = false;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<VideoPlayer> MakeFfmpegVideoPlayer() {
    return std::make_unique<FfmpegVideoPlayer>();
}

}  // namespace engine
