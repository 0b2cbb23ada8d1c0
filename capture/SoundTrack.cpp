/*
 * Finds, installs and removes a scene's sound file, and decodes it into stereo floats. The file
 * belongs to a scene by name alone: folder, scene name and one of four extensions. In
 * DecodeSoundFile packets go from the demuxer to the decoder, its frames to the resampler, and the
 * result to the track until the length limit is met. SetSceneSound runs the same decoder as a test
 * before it touches the folder.
 */
#include "capture/SoundTrack.h"

#include <climits>
#include <filesystem>

#include "capture/AvLibrary.h"
#include "engine/Files.h"

namespace capture {

namespace {

// Owns the libav objects of one decoding, so each early return in DecodeSoundFile frees what
// exists by then; the free functions accept pointers that are still null. `av` has to stay the
// first member, since the packet and frame initialisers call through it.
struct Decoding {
    explicit Decoding(const AvLibrary& library) : av(library) {}
    const AvLibrary& av;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* dec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = av.av_packet_alloc();
    AVFrame* frame = av.av_frame_alloc();
    ~Decoding() {
        av.av_frame_free(&frame);
        av.av_packet_free(&packet);
        av.swr_free(&swr);
        av.avcodec_free_context(&dec);
        av.avformat_close_input(&fmt);
    }
};

}  // namespace

// The order of the list decides: with both "a.wav" and "a.mp3" present, "a.wav" is returned. The
// extensions must match kSoundExtensions below, or a sound that SetSceneSound stored would not be
// found. A path that cannot be examined counts as absent.
std::string SceneSoundPath(const std::string& soundsFolder, const std::string& scene) {
    for (const char* ext : {".wav", ".flac", ".ogg", ".mp3"}) {
        const std::string path = soundsFolder + "/" + scene + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return "";
}

namespace {
constexpr const char* kSoundExtensions[] = {".wav", ".flac", ".ogg", ".mp3"};

// Changes only ASCII letters, whatever the locale: "Song.MP3" gives ".mp3", dot included, and a
// name without an extension gives "".
std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}
}  // namespace

bool IsSoundFileName(const std::string& path) {
    const std::string ext = LowerExtension(path);
    for (const char* known : kSoundExtensions)
        if (ext == known) return true;
    return false;
}

// The order protects the old sound: all checks and the copy come before the first deletion, so a
// refused or failed file leaves sounds of another kind in place.
std::string SetSceneSound(const std::string& file, const std::string& soundsFolder, const std::string& scene) {
    const std::string name = std::filesystem::path(file).filename().string();
    if (!IsSoundFileName(file)) return name + " is no WAV, FLAC, OGG or MP3 file";
    std::error_code regular;
    // A pipe or a device would hang the decoder or feed it without end.
    if (!std::filesystem::is_regular_file(file, regular)) return name + " is not a regular file";
    std::string error;
    // One second of sound proves that the file opens, has a decoder and yields samples, without
    // the cost of decoding a long file. It says nothing about the rest.
    if (!DecodeSoundFile(file, 1.0, error)) return error;
    const std::string target = soundsFolder + "/" + scene + LowerExtension(file);
    std::string why;
    if (!engine::Files::CreateDirectory(soundsFolder, &why) || !engine::Files::Copy(file, target, &why))
        return "cannot copy " + name + " to " + soundsFolder + ": " + why;
    // An old file of another kind could win in SceneSoundPath: a leftover .wav would be picked
    // before a new .mp3.
    for (const char* other : kSoundExtensions)
        if (soundsFolder + "/" + scene + other != target) engine::Files::Delete(soundsFolder + "/" + scene + other);
    return "";
}

std::string RemoveSceneSound(const std::string& soundsFolder, const std::string& scene) {
    std::string problem;
    for (const char* ext : kSoundExtensions) {
        const std::string path = soundsFolder + "/" + scene + ext;
        std::error_code ec;
        // Looks at the link itself and not at its target, so a dangling link is removed too. Only
        // "not found" is skipped; after any other status the deletion is tried and its failure
        // reported.
        if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) continue;
        // Goes on to the other kinds after a failure, but reports the first one.
        if (!engine::Files::Delete(path) && problem.empty()) problem = "cannot remove " + path;
    }
    return problem;
}

std::optional<SoundTrack> DecodeSoundFile(const std::string& path, double maxSeconds, std::string& error, int rate) {
    const AvLibrary* library = Av(error);
    if (!library) return std::nullopt;
    const AvLibrary& av = *library;
    // A damaged file's chunk sizes can make the demuxer ask for gigabytes; while a sound is read
    // no single allocation may pass this (libav's own default is 2 GiB).
    struct AllocCap {
        const AvLibrary& av;
        // 64 << 20 is 64 MiB. The limit is a single setting for the whole process, hence the reset
        // in the destructor on every return. `cap` is declared before `d`, so the reset comes
        // after the decoder's objects are freed.
        explicit AllocCap(const AvLibrary& library) : av(library) { av.av_max_alloc(size_t{64} << 20); }
        ~AllocCap() { av.av_max_alloc(static_cast<size_t>(INT_MAX)); }
    } cap(av);
    Decoding d(av);
    if (rate < 8000 || rate > 192000) {
        error = "cannot convert sound to " + std::to_string(rate) + " Hz";
        return std::nullopt;
    }
    if (!d.packet || !d.frame) {
        error = "out of memory";
        return std::nullopt;
    }
    // "file:" keeps a name like "http:..." a file name.
    const std::string url = "file:" + path;
    int rc = av.avformat_open_input(&d.fmt, url.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = "cannot open " + path + ": " + AvError(rc);
        return std::nullopt;
    }
    rc = av.avformat_find_stream_info(d.fmt, nullptr);
    const AVCodec* codec = nullptr;
    // A failed stream search is passed on as a negative stream number, so both failures end in the
    // one check below.
    const int stream = rc < 0 ? rc : av.av_find_best_stream(d.fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        error = path + " holds no sound";
        return std::nullopt;
    }
    d.dec = av.avcodec_alloc_context3(codec);
    // Only avcodec_open2 stores its code in rc. After a failure of the two calls before it rc is
    // still not negative, and the message goes without a reason.
    if (!d.dec || av.avcodec_parameters_to_context(d.dec, d.fmt->streams[stream]->codecpar) < 0 ||
        (rc = av.avcodec_open2(d.dec, codec, nullptr)) < 0) {
        error = "cannot decode " + path + (rc < 0 ? ": " + AvError(rc) : "");
        return std::nullopt;
    }
    // A file's header may claim any rate or channel count; the resampler sizes its filters by
    // them, so a damaged one could ask for gigabytes.
    if (d.dec->sample_rate < 1000 || d.dec->sample_rate > 384000 || d.dec->ch_layout.nb_channels < 1 ||
        d.dec->ch_layout.nb_channels > 16) {
        error = path + " is damaged: " + std::to_string(d.dec->sample_rate) + " Hz, " +
                std::to_string(d.dec->ch_layout.nb_channels) + " channels";
        return std::nullopt;
    }
    // Some files give a channel count without saying which speaker each channel is. The library's
    // default layout for that count tells the resampler how to mix down to stereo.
    if (d.dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av.av_channel_layout_default(&d.dec->ch_layout, d.dec->ch_layout.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // One resampler changes rate, sample format and channel count together. AV_SAMPLE_FMT_FLT is
    // interleaved, so convert needs just one output pointer.
    rc = av.swr_alloc_set_opts2(&d.swr, &stereo, AV_SAMPLE_FMT_FLT, rate, &d.dec->ch_layout, d.dec->sample_fmt,
                             d.dec->sample_rate, 0, nullptr);
    if (rc < 0 || (rc = av.swr_init(d.swr)) < 0) {
        error = "cannot convert the sound of " + path + ": " + AvError(rc);
        return std::nullopt;
    }

    SoundTrack track;
    const size_t maxFrames = static_cast<size_t>(maxSeconds * rate);
    std::vector<float> chunk;
    // Resamples one decoded frame and appends it to the track; a null frame fetches the samples
    // the resampler still holds back. `room` is an upper bound, so only the `got` frames really
    // written are used.
    const auto convert = [&](const AVFrame* in) -> bool {
        const int room = av.swr_get_out_samples(d.swr, in ? in->nb_samples : 0);
        if (room <= 0) return true;
        chunk.resize(static_cast<size_t>(room) * kSoundChannels);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(chunk.data())};
        const int got = av.swr_convert(d.swr, out, room, in ? const_cast<const uint8_t**>(in->extended_data) : nullptr,
                                    in ? in->nb_samples : 0);
        if (got < 0) {
            error = "cannot convert the sound of " + path + ": " + AvError(got);
            return false;
        }
        // Cuts the last piece at the limit: with maxFrames 48000, 47500 stored and 1024 converted,
        // 500 frames (1000 floats) are kept. The track thus never passes maxFrames and the
        // subtraction cannot wrap.
        const size_t keep = std::min(static_cast<size_t>(got), maxFrames - track.Frames());
        track.samples.insert(track.samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(keep * kSoundChannels));
        return true;
    };
    // Empties the decoder, as one packet may give no frame or several. EAGAIN means it wants
    // another packet and AVERROR_EOF that it is drained; both are normal ends.
    const auto receive = [&]() -> bool {
        while ((rc = av.avcodec_receive_frame(d.dec, d.frame)) == 0) {
            const bool ok = convert(d.frame);
            av.av_frame_unref(d.frame);
            if (!ok) return false;
        }
        if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) {
            error = "cannot decode " + path + ": " + AvError(rc);
            return false;
        }
        return true;
    };
    // A read error ends the loop just like the end of the file, and what was decoded up to there
    // is kept.
    while (track.Frames() < maxFrames && (rc = av.av_read_frame(d.fmt, d.packet)) >= 0) {
        if (d.packet->stream_index == stream) {
            // receive() ran until the decoder asked for input after the packet before, so there is
            // room for this one. A packet the decoder rejects fails the whole file.
            rc = av.avcodec_send_packet(d.dec, d.packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av.av_packet_unref(d.packet);
                error = "cannot decode " + path + ": " + AvError(rc);
                return std::nullopt;
            }
        }
        av.av_packet_unref(d.packet);
        if (!receive()) return std::nullopt;
    }
    // The null packet makes the decoder give out its delayed frames. They still pass through the
    // resampler, so that one is flushed last.
    av.avcodec_send_packet(d.dec, nullptr);
    if (!receive() || !convert(nullptr)) return std::nullopt;
    if (track.samples.empty()) {
        error = path + " holds no sound";
        return std::nullopt;
    }
    return track;
}

}  // namespace capture
