#pragma once
// libav's functions, found in its libraries when an MP4 movie or a sound first needs them rather
// than linked in (platform/SharedLibrary.h says why).

#include <optional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace capture {

// X(library, function) for every libav function the program calls; the library is an index
// into AvLibrary::kNames.
#define ZENDRA_AV_FUNCTIONS(X)            \
    X(0, av_channel_layout_copy)          \
    X(0, av_channel_layout_default)       \
    X(0, av_dict_free)                    \
    X(0, av_dict_set)                     \
    X(0, av_frame_alloc)                  \
    X(0, av_frame_free)                   \
    X(0, av_frame_get_buffer)             \
    X(0, av_frame_make_writable)          \
    X(0, av_frame_unref)                  \
    X(0, av_log_set_level)                \
    X(0, av_max_alloc)                    \
    X(0, av_opt_set_double)               \
    X(0, av_strerror)                     \
    X(1, swr_alloc_set_opts2)             \
    X(1, swr_convert)                     \
    X(1, swr_free)                        \
    X(1, swr_get_out_samples)             \
    X(1, swr_init)                        \
    X(2, av_packet_alloc)                 \
    X(2, av_packet_free)                  \
    X(2, av_packet_rescale_ts)            \
    X(2, av_packet_unref)                 \
    X(2, avcodec_alloc_context3)          \
    X(2, avcodec_find_encoder)            \
    X(2, avcodec_find_encoder_by_name)    \
    X(2, avcodec_free_context)            \
    X(2, avcodec_open2)                   \
    X(2, avcodec_parameters_copy)         \
    X(2, avcodec_parameters_from_context) \
    X(2, avcodec_parameters_to_context)   \
    X(2, avcodec_receive_frame)           \
    X(2, avcodec_receive_packet)          \
    X(2, avcodec_send_frame)              \
    X(2, avcodec_send_packet)             \
    X(3, av_find_best_stream)             \
    X(3, av_interleaved_write_frame)      \
    X(3, av_read_frame)                   \
    X(3, av_write_trailer)                \
    X(3, avformat_alloc_output_context2)  \
    X(3, avformat_close_input)            \
    X(3, avformat_find_stream_info)       \
    X(3, avformat_free_context)           \
    X(3, avformat_new_stream)             \
    X(3, avformat_open_input)             \
    X(3, avformat_write_header)           \
    X(3, avio_closep)                     \
    X(3, avio_open)

struct AvLibrary {
#define ZENDRA_AV_MEMBER(library, name) decltype(&::name) name = nullptr;
    ZENDRA_AV_FUNCTIONS(ZENDRA_AV_MEMBER)
#undef ZENDRA_AV_MEMBER

    // The libraries by the major versions of the headers this program was built with, in the
    // order they depend on each other.
    static constexpr int kLibraries = 4;
    static const char* const kNames[kLibraries];
};

// The libraries, opened on the first call (from any thread); null when they cannot be opened,
// with the reason in `error`, on this and every later call.
const AvLibrary* Av(std::string& error);
// Opens libraries of these file names and finds every function in them; nothing, with the reason,
// when one is missing. Av() calls it once with AvLibrary::kNames. The libraries stay open.
std::optional<AvLibrary> OpenAvLibrary(const char* const (&names)[AvLibrary::kLibraries], std::string& error);

// libav's text for one of its error codes, for messages to the user.
std::string AvError(int averror);

}  // namespace capture
