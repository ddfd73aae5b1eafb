// The parts of FFmpeg the video player uses, opened when the first video plays.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/SharedLibrary.h"

namespace {

// Gives the player's ordinary FFmpeg calls a definition here, each tied to one of five library
// objects. An entry names the library object, the return type, the function, its parameter list
// and then the same parameters as call arguments, so the player can include the normal FFmpeg
// headers and call av_read_frame or sws_scale by name. Only functions are covered: the player also
// reads fields of FFmpeg structs directly, and those offsets are fixed when it is compiled, so the
// library loaded has to match the headers in its struct layouts as well as in its function names.
engine::SharedLibrary avformat(VERDANIA_SONAME_AVFORMAT);
// Packets belong to this library as well as decoders: av_packet_alloc, av_packet_free and
// av_packet_unref are bound to it although the packets are filled by av_read_frame from avformat.
engine::SharedLibrary avcodec(VERDANIA_SONAME_AVCODEC);
// Frames and error texts come from here. The player also uses av_q2d and av_inv_q, but these are
// inline functions in FFmpeg's headers and need no entry.
engine::SharedLibrary avutil(VERDANIA_SONAME_AVUTIL);
// Used for pictures only: it turns a decoder's pixel format into the RGBA the player hands out.
engine::SharedLibrary swscale(VERDANIA_SONAME_SWSCALE);
// Used for sound only: it turns a decoder's sample format and channel layout into 16-bit stereo.
engine::SharedLibrary swresample(VERDANIA_SONAME_SWRESAMPLE);

}  // namespace

// A new FFmpeg call in the player needs an entry in the group of the library that exports it. The
// parameter list must agree with the declaration in the included header, and the last argument
// must repeat the parameter names in the same order, because that list is what gets passed on. A
// function without parameters is written with (void) and then an empty pair of brackets, as
// av_frame_alloc is.
VERDANIA_LAZY_FUNCTION(avformat, int, avformat_open_input,
                       (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt,
                        AVDictionary** options),
                       (ps, url, fmt, options))
VERDANIA_LAZY_FUNCTION(avformat, int, avformat_find_stream_info,
                       (AVFormatContext * ic, AVDictionary** options), (ic, options))
VERDANIA_LAZY_FUNCTION(avformat, void, avformat_close_input, (AVFormatContext * *s), (s))
VERDANIA_LAZY_FUNCTION(avformat, int, av_find_best_stream,
                       (AVFormatContext * ic, enum AVMediaType type, int wanted_stream_nb,
                        int related_stream, const AVCodec** decoder_ret, int flags),
                       (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags))
VERDANIA_LAZY_FUNCTION(avformat, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))

VERDANIA_LAZY_FUNCTION(avcodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec),
                       (codec))
VERDANIA_LAZY_FUNCTION(avcodec, void, avcodec_free_context, (AVCodecContext * *avctx), (avctx))
VERDANIA_LAZY_FUNCTION(avcodec, int, avcodec_open2,
                       (AVCodecContext * avctx, const AVCodec* codec, AVDictionary** options),
                       (avctx, codec, options))
VERDANIA_LAZY_FUNCTION(avcodec, int, avcodec_parameters_to_context,
                       (AVCodecContext * codec, const AVCodecParameters* par), (codec, par))
VERDANIA_LAZY_FUNCTION(avcodec, int, avcodec_send_packet,
                       (AVCodecContext * avctx, const AVPacket* avpkt), (avctx, avpkt))
VERDANIA_LAZY_FUNCTION(avcodec, int, avcodec_receive_frame,
                       (AVCodecContext * avctx, AVFrame* frame), (avctx, frame))
VERDANIA_LAZY_FUNCTION(avcodec, AVPacket*, av_packet_alloc, (void), ())
VERDANIA_LAZY_FUNCTION(avcodec, void, av_packet_free, (AVPacket * *pkt), (pkt))
VERDANIA_LAZY_FUNCTION(avcodec, void, av_packet_unref, (AVPacket * pkt), (pkt))

VERDANIA_LAZY_FUNCTION(avutil, AVFrame*, av_frame_alloc, (void), ())
VERDANIA_LAZY_FUNCTION(avutil, void, av_frame_free, (AVFrame * *frame), (frame))
VERDANIA_LAZY_FUNCTION(avutil, void, av_frame_unref, (AVFrame * frame), (frame))
VERDANIA_LAZY_FUNCTION(avutil, int, av_strerror, (int errnum, char* errbuf, size_t errbuf_size),
                       (errnum, errbuf, errbuf_size))

VERDANIA_LAZY_FUNCTION(swscale, SwsContext*, sws_getCachedContext,
                       (SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat,
                        int dstW, int dstH, enum AVPixelFormat dstFormat, int flags,
                        SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
                       (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter,
                        dstFilter, param))
VERDANIA_LAZY_FUNCTION(swscale, int, sws_scale,
                       (SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[],
                        int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]),
                       (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
VERDANIA_LAZY_FUNCTION(swscale, void, sws_freeContext, (SwsContext * swsContext), (swsContext))

VERDANIA_LAZY_FUNCTION(swresample, int, swr_alloc_set_opts2,
                       (SwrContext * *ps, AVChannelLayout* out_ch_layout,
                        enum AVSampleFormat out_sample_fmt, int out_sample_rate,
                        AVChannelLayout* in_ch_layout, enum AVSampleFormat in_sample_fmt,
                        int in_sample_rate, int log_offset, void* log_ctx),
                       (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout,
                        in_sample_fmt, in_sample_rate, log_offset, log_ctx))
VERDANIA_LAZY_FUNCTION(swresample, int, swr_init, (SwrContext * s), (s))
VERDANIA_LAZY_FUNCTION(swresample, int, swr_convert,
                       (SwrContext * s, uint8_t** out, int out_count, const uint8_t** in,
                        int in_count),
                       (s, out, out_count, in, in_count))
VERDANIA_LAZY_FUNCTION(swresample, int, swr_get_out_samples, (SwrContext * s, int in_samples),
                       (s, in_samples))
VERDANIA_LAZY_FUNCTION(swresample, void, swr_free, (SwrContext * *s), (s))
