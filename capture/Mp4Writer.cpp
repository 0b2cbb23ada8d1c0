/*
 * Encodes pictures to H.264 with libx264, adds optional AAC sound and muxes both into an MP4; it
 * also joins finished chunks by copying their video packets. A movie runs through Open, then
 * AddFrame or AddYuvFrame, then Finish, while JoinChunks does the whole job in one call. Both
 * routes share OpenOutput, WriteHeader and FinishOutput, and both feed the sound in step with the
 * pictures. The output grows under a temporary name and takes its real one at the end; Fail
 * records the reason and drops encoders and temporary file together.
 */
#include "capture/Mp4Writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "capture/AvLibrary.h"
#include "engine/Files.h"
#include "engine/TempName.h"

namespace capture {

namespace {

// Sound samples per channel that last as long as `frames` video frames.
size_t SoundFramesOf(int frames) {
    // Multiplying before dividing leaves a single rounding down, so the error stays below one
    // sample however long the movie is. The cast comes first so that the product is not computed
    // in int.
    return static_cast<size_t>(frames) * kSoundRate / Mp4Writer::kFramesPerSecond;
}

}  // namespace

// The libav objects of one output, freed together. The other methods take a non-null codec_ to
// mean that an output is open. In JoinChunks `enc` and `frame` stay null, because the video is
// copied and not encoded; the audio members stay null without sound.
struct Mp4Writer::Codec {
    explicit Codec(const AvLibrary& library) : av(library) {}
    const AvLibrary& av;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVCodecContext* aenc = nullptr;
    AVStream* astream = nullptr;
    AVFrame* aframe = nullptr;
    bool headerWritten = false;

    // Runs after a failure at any stage of opening, so some members may still be null, which
    // libav's free functions accept. The file has to be closed before the format context goes,
    // since avformat_free_context does not close it.
    ~Codec() {
        av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.av_frame_free(&aframe);
        av.avcodec_free_context(&aenc);
        av.avcodec_free_context(&enc);
        if (fmt && fmt->pb) av.avio_closep(&fmt->pb);
        av.avformat_free_context(fmt);
    }
};

Mp4Writer::Mp4Writer() = default;
Mp4Writer::~Mp4Writer() { Abort(); }

// Maps quality in a straight line onto x264's constant rate factor, where a lower number means a
// better picture: 100 gives 12, 90 gives 12 + 10 * 39 / 99 = 15.94, rounded to 16, and 1 gives 51.
int Mp4Writer::CrfOfQuality(int quality) {
    const int q = std::clamp(quality, 1, 100);
    return static_cast<int>(std::lround(12.0 + (100 - q) * 39.0 / 99.0));
}

// Pass 0 as `averror` when libav has no reason to add. It returns false so that callers can return
// it directly. codec_ is gone afterwards, so a caller must not touch the encoders, the streams or
// the packet after it.
bool Mp4Writer::Fail(const std::string& what, int averror) {
    error_ = averror < 0 ? what + ": " + AvError(averror) : what;
    Abort();
    return false;
}

// The first half of both routes: drops whatever was still open, resets the counters and sets up
// names and muxer. No file is created yet; that waits for WriteHeader, so an encoder that fails to
// start leaves nothing on disk.
bool Mp4Writer::OpenOutput(const std::string& path, const SoundTrack* sound) {
    Abort();
    error_.clear();
    frames_ = 0;
    converter_.reset();
    // Only the pointer is kept, so the caller's sound must live until the movie is finished or
    // aborted. A sound without samples counts as none, and the movie then gets no audio stream.
    sound_ = sound && !sound->samples.empty() ? sound : nullptr;
    soundSent_ = 0;
    path_ = path;
    std::string missing;
    const AvLibrary* library = Av(missing);
    if (!library) return Fail(missing, 0);
    const AvLibrary& av = *library;
    // libx264 reports its settings and statistics on stderr, through the progress bar of a
    // render; what goes wrong reaches the user through Error().
    static std::once_flag quiet;
    // The log level belongs to the whole process, not to one writer, so setting it once is enough.
    std::call_once(quiet, [&av] { av.av_log_set_level(AV_LOG_ERROR); });

    codec_ = std::make_unique<Codec>(av);
    std::string why;
    std::optional<engine::FolderHandle> folder = engine::FolderHandle::OpenParent(path, name_, false, why);
    if (!folder) return Fail("cannot write " + path + ": " + why, 0);
    folder_ = std::move(*folder);
    tmpName_ = engine::TempName::For(name_);
    tempPath_ = folder_.path() + "/" + tmpName_;
    // "file:" keeps libavformat from reading a protocol ("http:", "pipe:") out of a folder name;
    // the path through the folder's handle keeps it from following a link put in the way.
    url_ = "file:" + folder_.Reach(tmpName_);
    const int rc = av.avformat_alloc_output_context2(&codec_->fmt, nullptr, "mp4", url_.c_str());
    if (rc < 0 || !codec_->fmt) return Fail("cannot set up the MP4 muxer", rc);
    codec_->packet = av.av_packet_alloc();
    if (!codec_->packet) return Fail("out of memory for the movie's frames", AVERROR(ENOMEM));
    return true;
}

// Call it once the video stream is described. The audio stream is added here, before
// avformat_write_header, because the muxer must know all its streams by then. The video stream
// therefore comes first in the file.
bool Mp4Writer::WriteHeader() {
    const AvLibrary& av = codec_->av;
    if (sound_ && !OpenAudio()) return false;
    int rc = av.avio_open(&codec_->fmt->pb, url_.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) return Fail("cannot write " + tempPath_, rc);
    AVDictionary* muxOptions = nullptr;
    av.av_dict_set(&muxOptions, "movflags", "+faststart", 0);
    rc = av.avformat_write_header(codec_->fmt, &muxOptions);
    // The muxer leaves the options it did not use in the dictionary, which stays ours to free, so
    // this comes before the check of `rc`.
    av.av_dict_free(&muxOptions);
    if (rc < 0) return Fail("cannot write " + tempPath_, rc);
    codec_->headerWritten = true;
    return true;
}

bool Mp4Writer::Open(const std::string& path, int width, int height, int quality, const SoundTrack* sound) {
    // yuv420p keeps one chroma sample for each 2 x 2 block, so an odd side would leave half a
    // block. The check comes before OpenOutput, but a movie that was still open is abandoned all
    // the same.
    if (width < 16 || height < 16 || width > 8192 || height > 8192 || width % 2 || height % 2) {
        Abort();
        return Fail("an H.264 movie in yuv420p needs even sides of 16 to 8192 pixels, not " + std::to_string(width) +
                        "x" + std::to_string(height),
                    0);
    }
    if (!OpenOutput(path, sound)) return false;
    const AvLibrary& av = codec_->av;
    const AVCodec* codec = av.avcodec_find_encoder_by_name("libx264");
    if (!codec) return Fail("the H.264 encoder libx264 is missing from this libavcodec", 0);

    AVCodecContext* enc = codec_->enc = av.avcodec_alloc_context3(codec);
    if (!enc) return Fail("out of memory for the H.264 encoder", AVERROR(ENOMEM));
    enc->width = width;
    enc->height = height;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a picture's time is simply its number counted from 0.
    enc->time_base = AVRational{1, kFramesPerSecond};
    enc->framerate = AVRational{kFramesPerSecond, 1};
    enc->thread_count = 0;  // x264 chooses, as the ffmpeg command does ("-threads auto")
    enc->sample_aspect_ratio = AVRational{1, 1};
    // MP4 keeps the H.264 parameter sets in the stream's description and not before each key
    // frame. With this flag the encoder puts them into extradata, which is also what JoinChunks
    // compares between chunks.
    if (codec_->fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // crf is a private option of libx264, read when the encoder opens, so it must be set before
    // avcodec_open2.
    av.av_opt_set_double(enc->priv_data, "crf", CrfOfQuality(quality), 0);
    int rc = av.avcodec_open2(enc, codec, nullptr);
    if (rc < 0) return Fail("cannot start the H.264 encoder", rc);

    codec_->stream = av.avformat_new_stream(codec_->fmt, nullptr);
    if (!codec_->stream) return Fail("cannot add the video stream", AVERROR(ENOMEM));
    // Must follow avcodec_open2, which fills in the extradata that is copied here.
    rc = av.avcodec_parameters_from_context(codec_->stream->codecpar, enc);
    if (rc < 0) return Fail("cannot describe the video stream", rc);
    codec_->stream->time_base = enc->time_base;
    codec_->stream->avg_frame_rate = enc->framerate;
    codec_->stream->r_frame_rate = enc->framerate;

    codec_->frame = av.av_frame_alloc();
    if (!codec_->frame) return Fail("out of memory for the movie's frames", AVERROR(ENOMEM));
    codec_->frame->format = enc->pix_fmt;
    codec_->frame->width = width;
    codec_->frame->height = height;
    rc = av.av_frame_get_buffer(codec_->frame, 0);
    if (rc < 0) return Fail("out of memory for the movie's frames", rc);
    return WriteHeader();
}

// Adds the AAC stream and one reusable frame for its samples. It needs the muxer from OpenOutput
// and must run before the header is written.
bool Mp4Writer::OpenAudio() {
    const AvLibrary& av = codec_->av;
    const AVCodec* codec = av.avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return Fail("the AAC encoder is missing from this libavcodec", 0);
    AVCodecContext* aenc = codec_->aenc = av.avcodec_alloc_context3(codec);
    if (!aenc) return Fail("out of memory for the AAC encoder", AVERROR(ENOMEM));
    // The encoder takes planar floats, one array per channel, so EncodeSoundUntil has to split the
    // interleaved samples.
    aenc->sample_fmt = AV_SAMPLE_FMT_FLTP;
    aenc->sample_rate = kSoundRate;
    aenc->bit_rate = 192000;
    aenc->time_base = AVRational{1, kSoundRate};
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    int rc = av.av_channel_layout_copy(&aenc->ch_layout, &stereo);
    if (rc < 0) return Fail("cannot set up the AAC encoder", rc);
    if (codec_->fmt->oformat->flags & AVFMT_GLOBALHEADER) aenc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    rc = av.avcodec_open2(aenc, codec, nullptr);
    if (rc < 0) return Fail("cannot start the AAC encoder", rc);
    codec_->astream = av.avformat_new_stream(codec_->fmt, nullptr);
    if (!codec_->astream) return Fail("cannot add the audio stream", AVERROR(ENOMEM));
    rc = av.avcodec_parameters_from_context(codec_->astream->codecpar, aenc);
    if (rc < 0) return Fail("cannot describe the audio stream", rc);
    codec_->astream->time_base = aenc->time_base;
    codec_->aframe = av.av_frame_alloc();
    if (!codec_->aframe) return Fail("out of memory for the sound", AVERROR(ENOMEM));
    codec_->aframe->format = aenc->sample_fmt;
    codec_->aframe->sample_rate = kSoundRate;
    // frame_size is known only once the encoder is open; it is the number of samples per channel
    // the encoder takes at a time.
    codec_->aframe->nb_samples = aenc->frame_size;
    rc = av.av_channel_layout_copy(&codec_->aframe->ch_layout, &stereo);
    if (rc >= 0) rc = av.av_frame_get_buffer(codec_->aframe, 0);
    if (rc < 0) return Fail("out of memory for the sound", rc);
    return true;
}

// Sends the sound up to sample `frames` (per channel, from the start) in steps of the encoder's
// frame size, going on from soundSent_. Without `last` an incomplete step waits for a later call.
// With it the remainder goes out as a short frame, which the encoder accepts only at the end of
// the sound.
bool Mp4Writer::EncodeSoundUntil(size_t frames, bool last) {
    if (!sound_) return true;
    const AvLibrary& av = codec_->av;
    const size_t step = static_cast<size_t>(codec_->aenc->frame_size);
    // A sound shorter than the movie just ends early; one that is longer is cut at the caller's
    // count.
    frames = std::min(frames, sound_->Frames());
    // With a step of 1024 and `frames` at 1600, the first 1024 samples go out and the loop stops,
    // as 2048 is past 1600. With `last` set, the other 576 follow.
    while (soundSent_ < frames && (last || soundSent_ + step <= frames)) {
        const size_t n = std::min(step, frames - soundSent_);
        AVFrame* f = codec_->aframe;
        // The encoder may still hold a reference to the buffer of the last call; this gives the
        // frame a fresh one in that case, so queued sound is not overwritten.
        int rc = av.av_frame_make_writable(f);
        if (rc < 0) return Fail("out of memory for the sound", rc);
        f->nb_samples = static_cast<int>(n);
        auto* left = reinterpret_cast<float*>(f->data[0]);
        auto* right = reinterpret_cast<float*>(f->data[1]);
        const float* in = sound_->samples.data() + soundSent_ * kSoundChannels;
        for (size_t i = 0; i < n; ++i) {
            left[i] = in[2 * i];
            right[i] = in[2 * i + 1];
        }
        // The audio time base is one sample, so the count sent so far is the time of this frame's
        // first sample.
        f->pts = static_cast<int64_t>(soundSent_);
        rc = av.avcodec_send_frame(codec_->aenc, f);
        if (rc < 0) return Fail("the AAC encoder refused the sound", rc);
        soundSent_ += n;
        if (!Drain(true, false)) return false;
    }
    return true;
}

// Moves every packet the encoder has ready into the file. While frames are still coming, EAGAIN
// means that it wants more input, which is the normal way out. When flushing, only the end of the
// stream is, and EAGAIN counts as a failure.
bool Mp4Writer::Drain(bool audio, bool flushing) {
    const AvLibrary& av = codec_->av;
    AVCodecContext* enc = audio ? codec_->aenc : codec_->enc;
    AVStream* stream = audio ? codec_->astream : codec_->stream;
    for (;;) {
        int rc = av.avcodec_receive_packet(enc, codec_->packet);
        if (rc == AVERROR(EAGAIN) && !flushing) return true;
        if (rc == AVERROR_EOF) return true;
        if (rc < 0) return Fail(audio ? "the AAC encoder failed" : "the H.264 encoder failed", rc);
        // The muxer may have replaced the stream's time base when the header was written, so times
        // are converted from the encoder's units and not passed on as they are.
        av.av_packet_rescale_ts(codec_->packet, enc->time_base, stream->time_base);
        codec_->packet->stream_index = stream->index;
        rc = av.av_interleaved_write_frame(codec_->fmt, codec_->packet);  // takes the packet's data
        if (rc < 0) return Fail("cannot write " + tempPath_, rc);
    }
}

bool Mp4Writer::AddFrame(const FrameView& frame) {
    if (!codec_) {
        // After a failed frame the first reason is kept, so further calls do not hide it behind
        // this message.
        if (error_.empty()) error_ = "Mp4Writer::AddFrame: no movie is open";
        return false;
    }
    // Made on the first frame only: callers that convert elsewhere and use AddYuvFrame need none
    // here.
    if (!converter_) converter_ = std::make_unique<YuvConverter>(codec_->enc->width, codec_->enc->height);
    converter_->Convert(frame, yuv_);
    return AddYuvFrame(yuv_);
}

// Takes the planes packed without gaps, Y then U then V, as YuvConverter writes them. The data is
// copied, so `yuv` may be reused as soon as this returns.
bool Mp4Writer::AddYuvFrame(const std::vector<uint8_t>& yuv) {
    if (!codec_) {
        if (error_.empty()) error_ = "Mp4Writer::AddFrame: no movie is open";
        return false;
    }
    const AvLibrary& av = codec_->av;
    const int width = codec_->enc->width, height = codec_->enc->height;
    if (yuv.size() != YuvConverter::Bytes(width, height)) return Fail("Mp4Writer::AddYuvFrame: a frame of another size", 0);
    AVFrame* f = codec_->frame;
    // x264 holds pictures back to look ahead, so the buffer of the previous frame may still be in
    // use.
    int rc = av.av_frame_make_writable(f);
    if (rc < 0) return Fail("out of memory for the movie's frames", rc);
    const uint8_t* plane = yuv.data();
    for (int p = 0; p < 3; ++p) {
        const int w = p == 0 ? width : width / 2, h = p == 0 ? height : height / 2;
        // Copied row by row because libav may pad its rows: linesize can be larger than the
        // plane's width.
        for (int y = 0; y < h; ++y)
            std::memcpy(f->data[p] + static_cast<ptrdiff_t>(y) * f->linesize[p], plane + static_cast<size_t>(y) * w,
                        static_cast<size_t>(w));
        plane += static_cast<size_t>(w) * h;
    }
    f->pts = frames_;
    rc = av.avcodec_send_frame(codec_->enc, f);
    if (rc < 0) return Fail("the H.264 encoder refused frame " + std::to_string(frames_ + 1), rc);
    ++frames_;
    if (!Drain(false, false)) return false;
    // The sound that plays while the frames so far are shown.
    return EncodeSoundUntil(SoundFramesOf(frames_), false);
}

namespace {

// BT.601 in the studio range, as players read an untagged yuv420p movie and as libswscale makes it:
// the weights of R, G and B in 1/32768, luma from 16 (black) to 235 (white), chroma around 128.
constexpr int kYr = 8414, kYg = 16520, kYb = 3208;
// Each chroma row adds up to zero (-4857 - 9535 + 14392), so any grey pixel gives exactly 128.
constexpr int kUr = -4857, kUg = -9535, kUb = 14392;
constexpr int kVr = 14392, kVg = -12051, kVb = -2341;

// 16 << 15 is the black level and 1 << 14 rounds to nearest. The weights add up to 28142, so white
// gives (28142 * 255 + 540672) >> 15 = 235 and black gives 16; the cast to a byte cannot wrap.
inline uint8_t Luma(const uint8_t* p) {
    return static_cast<uint8_t>((kYr * p[0] + kYg * p[1] + kYb * p[2] + (16 << 15) + (1 << 14)) >> 15);
}

// Two rows of the picture (top first) into two rows of luma and one of each chroma plane, the
// chroma of each 2 x 2 block from the sum of its four pixels; from pixel `from` (even) on.
template <int Channels>
void ConvertRowPair(const uint8_t* top, const uint8_t* below, int from, int width, uint8_t* y0, uint8_t* y1,
                    uint8_t* u, uint8_t* v) {
    for (int x = from; x < width; x += 2) {
        const uint8_t* a = top + x * Channels;
        const uint8_t* b = a + Channels;
        const uint8_t* c = below + x * Channels;
        const uint8_t* d = c + Channels;
        y0[x] = Luma(a);
        y0[x + 1] = Luma(b);
        y1[x] = Luma(c);
        y1[x + 1] = Luma(d);
        const int r = a[0] + b[0] + c[0] + d[0], g = a[1] + b[1] + c[1] + d[1], bl = a[2] + b[2] + c[2] + d[2];
        // The sums hold four pixels, so the shift is 17 and not 15, which takes the average in the
        // same step. A pure blue block has bl = 1020 and gives U = 240, a pure yellow one gives
        // 16, so the total is positive before the shift and fits a byte after it.
        u[x / 2] = static_cast<uint8_t>((kUr * r + kUg * g + kUb * bl + (128 << 17) + (1 << 16)) >> 17);
        v[x / 2] = static_cast<uint8_t>((kVr * r + kVg * g + kVb * bl + (128 << 17) + (1 << 16)) >> 17);
    }
}

#ifdef __SSE2__
// The weighted sums of four pixels (R G B A as 16 bits, two in `lo` and two in `hi`), one per
// 32-bit lane: _mm_madd_epi16 leaves each sum in two halves, R + G and B + A.
inline __m128i WeightedSums(__m128i lo, __m128i hi, __m128i weights) {
    // The float casts only relabel the bits for the shuffle, which SSE2 offers across two
    // registers for floats alone. The first shuffle gathers lanes 0 and 2 of both inputs (R + G),
    // the second lanes 1 and 3 (B + A); the pixel order is kept.
    const __m128 a = _mm_castsi128_ps(_mm_madd_epi16(lo, weights));
    const __m128 b = _mm_castsi128_ps(_mm_madd_epi16(hi, weights));
    return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                         _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
}

// One weight per 16-bit channel, for two pixels. Alpha weighs 0, so it has no effect on the
// result. Weights must stay within a signed 16-bit number; the largest here is 16520.
inline __m128i Weights(int r, int g, int b) {
    return _mm_setr_epi16(static_cast<int16_t>(r), static_cast<int16_t>(g), static_cast<int16_t>(b), 0,
                          static_cast<int16_t>(r), static_cast<int16_t>(g), static_cast<int16_t>(b), 0);
}

// Four RGBA pixels' luma, as 32-bit lanes.
inline __m128i Luma4(__m128i px, __m128i weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sum = WeightedSums(_mm_unpacklo_epi8(px, zero), _mm_unpackhi_epi8(px, zero), weights);
    // The same offset, rounding and shift as Luma; change them together, or the pixels done here
    // and those of the scalar tail would differ.
    return _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32((16 << 15) + (1 << 14))), 15);
}

// The sums of the 2 x 2 blocks of four RGBA pixels over two rows: two blocks, R G B A as 16 bits.
inline __m128i BlockSums(__m128i top, __m128i below) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(below, zero));
    const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(below, zero));
    // Each register holds two neighbouring pixels already added over both rows. Shifting by 8
    // bytes brings the right one onto the left, and the low halves are the finished blocks. A sum
    // is at most 4 * 255 = 1020, far below the 16-bit limit.
    return _mm_unpacklo_epi64(_mm_add_epi16(lo, _mm_srli_si128(lo, 8)), _mm_add_epi16(hi, _mm_srli_si128(hi, 8)));
}

inline __m128i Chroma4(__m128i blocks01, __m128i blocks23, __m128i weights) {
    const __m128i sum = WeightedSums(blocks01, blocks23, weights);
    return _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32((128 << 17) + (1 << 16))), 17);
}

// Eight RGBA pixels at a time, the same sums as ConvertRowPair<4>; returns where it stopped.
int ConvertRowPairRgba8(const uint8_t* top, const uint8_t* below, int width, uint8_t* y0, uint8_t* y1, uint8_t* u,
                        uint8_t* v) {
    const __m128i wy = Weights(kYr, kYg, kYb), wu = Weights(kUr, kUg, kUb), wv = Weights(kVr, kVg, kVb);
    int x = 0;
    // Only full groups of eight are taken, so nothing is read or written past the row. At a width
    // of 1366 it stops at 1360 and ConvertRowPair does the last six pixels.
    for (; x + 8 <= width; x += 8) {
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x * 4));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x * 4 + 16));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x * 4));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x * 4 + 16));
        // Narrows 32-bit lanes to 16 and then to 8 bits. The packing saturates, but luma lies
        // between 16 and 235, so no value is changed.
        const __m128i lumaTop = _mm_packs_epi32(Luma4(t0, wy), Luma4(t1, wy));
        const __m128i lumaBelow = _mm_packs_epi32(Luma4(b0, wy), Luma4(b1, wy));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(y0 + x), _mm_packus_epi16(lumaTop, lumaTop));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(y1 + x), _mm_packus_epi16(lumaBelow, lumaBelow));
        const __m128i blocks01 = BlockSums(t0, b0), blocks23 = BlockSums(t1, b1);
        // Eight pixels across give only four chroma samples; zeros fill the unused half, and just
        // four bytes are stored below.
        const __m128i cu = _mm_packs_epi32(Chroma4(blocks01, blocks23, wu), _mm_setzero_si128());
        const __m128i cv = _mm_packs_epi32(Chroma4(blocks01, blocks23, wv), _mm_setzero_si128());
        const int32_t u4 = _mm_cvtsi128_si32(_mm_packus_epi16(cu, cu));
        const int32_t v4 = _mm_cvtsi128_si32(_mm_packus_epi16(cv, cv));
        std::memcpy(u + x / 2, &u4, 4);
        std::memcpy(v + x / 2, &v4, 4);
    }
    return x;
}
#endif

}  // namespace

YuvConverter::YuvConverter(int width, int height) : width_(width), height_(height) {}

YuvConverter::~YuvConverter() = default;

// Writes `frame` as packed yuv420p of the converter's own size, which must be even: rows are read
// in pairs and the chroma planes are half as wide and high. `yuv` is resized here, so a caller
// that passes the same vector again avoids a new allocation.
void YuvConverter::Convert(const FrameView& frame, std::vector<uint8_t>& yuv) {
    FrameView src = frame;
    // A frame that already fits is read where it lies. Otherwise it first goes through scratch_,
    // an RGBA picture of the movie's size that is kept for later frames.
    if (!src.pixels || src.width != width_ || src.height != height_ || (src.channels != 3 && src.channels != 4)) {
        if (scratch_.width != width_ || scratch_.height != height_) scratch_.Allocate(width_, height_, 4);
        CopyIntoFrame(frame, scratch_);
        src = scratch_.View();
    }
    yuv.resize(Bytes(width_, height_));
    const size_t lumaBytes = static_cast<size_t>(width_) * height_;
    uint8_t* luma = yuv.data();
    uint8_t* u = luma + lumaBytes;
    // Each chroma plane has a quarter of the luma samples: 1280 x 720 gives 921600 bytes of Y,
    // then 230400 of U and 230400 of V.
    uint8_t* v = u + lumaBytes / 4;
    const size_t rowBytes = src.RowBytes();
    // The movie's rows go from the top; a bottom-up frame is read from its last row upwards.
    const auto row = [&](int y) { return src.pixels + rowBytes * static_cast<size_t>(src.bottomUp ? height_ - 1 - y : y); };
    const size_t w = static_cast<size_t>(width_);
    for (int y = 0; y < height_; y += 2) {
        uint8_t* y0 = luma + w * static_cast<size_t>(y);
        uint8_t* cu = u + w / 2 * static_cast<size_t>(y / 2);
        uint8_t* cv = v + w / 2 * static_cast<size_t>(y / 2);
        if (src.channels == 4) {
            int from = 0;
#ifdef __SSE2__
            from = ConvertRowPairRgba8(row(y), row(y + 1), width_, y0, y0 + w, cu, cv);
#endif
            ConvertRowPair<4>(row(y), row(y + 1), from, width_, y0, y0 + w, cu, cv);
        } else {
            ConvertRowPair<3>(row(y), row(y + 1), 0, width_, y0, y0 + w, cu, cv);
        }
    }
}

// Ends a movie begun with Open. The test for `enc` is there because the flush below needs a video
// encoder.
bool Mp4Writer::Finish() {
    if (!codec_ || !codec_->enc) {
        if (error_.empty()) error_ = "Mp4Writer::Finish: no movie is open";
        return false;
    }
    // A null frame tells the encoder that no more pictures come, so that it releases those it held
    // back; Drain then reads up to the end of the stream.
    const int rc = codec_->av.avcodec_send_frame(codec_->enc, nullptr);
    if (rc < 0) return Fail("the H.264 encoder could not finish", rc);
    if (!Drain(false, true)) return false;
    return FinishOutput();
}

// The last half of both routes: sends the remaining sound, writes the trailer, closes the file and
// only then gives it its real name. The video must be complete before this is called.
bool Mp4Writer::FinishOutput() {
    const AvLibrary& av = codec_->av;
    int rc = 0;
    if (sound_) {
        if (!EncodeSoundUntil(SoundFramesOf(frames_), true)) return false;
        rc = av.avcodec_send_frame(codec_->aenc, nullptr);
        if (rc < 0) return Fail("the AAC encoder could not finish", rc);
        if (!Drain(true, true)) return false;
    }
    // The index moves to the front here: the whole file is rewritten through its name.
    rc = av.av_write_trailer(codec_->fmt);
    if (rc < 0) return Fail("cannot finish " + tempPath_, rc);
    // Writes are buffered and an error may be kept in the I/O context without showing in the
    // trailer's result, as on a full disk. Closing flushes too and is checked as well, so a
    // cut-off file does not get the movie's name.
    if (codec_->fmt->pb->error < 0) return Fail("cannot write " + tempPath_, codec_->fmt->pb->error);
    rc = av.avio_closep(&codec_->fmt->pb);
    if (rc < 0) return Fail("cannot write " + tempPath_, rc);
    codec_.reset();
    // Both names lie in the same folder, so the rename replaces an earlier movie in one step: a
    // reader sees the old file or the new one, not a half-written one.
    if (::renameat(folder_.fd(), tmpName_.c_str(), folder_.fd(), name_.c_str()) != 0)
        return Fail("cannot rename " + tempPath_ + " to " + path_ + ": " + std::strerror(errno), 0);
    // Without a temporary name the next Abort, also the destructor's, has nothing to delete.
    tempPath_.clear();
    tmpName_.clear();
    return true;
}

namespace {

// An MP4 chunk open for reading, closed with it.
struct ChunkInput {
    const AvLibrary& av;
    AVFormatContext* fmt = nullptr;
    int video = -1;
    explicit ChunkInput(const AvLibrary& library) : av(library) {}
    ~ChunkInput() {
        if (fmt) av.avformat_close_input(&fmt);
    }
    // "" when open, else why not.
    std::string Open(const std::string& path) {
        const std::string url = "file:" + path;
        int rc = av.avformat_open_input(&fmt, url.c_str(), nullptr, nullptr);
        if (rc < 0) return "cannot be read: " + AvError(rc);
        rc = av.avformat_find_stream_info(fmt, nullptr);
        if (rc < 0) return "cannot be read: " + AvError(rc);
        // Picks one video stream; JoinChunks skips the packets of any other, so a chunk's own
        // sound is not copied.
        video = av.av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (video < 0 || fmt->streams[video]->codecpar->codec_id != AV_CODEC_ID_H264) return "holds no H.264 video";
        return "";
    }
    const AVCodecParameters& Params() const { return *fmt->streams[video]->codecpar; }
};

// The basic picture parameters that must agree before packets of two files can share one stream;
// JoinChunks compares the extradata as well.
bool SameVideo(const AVCodecParameters& a, const AVCodecParameters& b) {
    return a.width == b.width && a.height == b.height && a.format == b.format && a.profile == b.profile &&
           a.level == b.level;
}

}  // namespace

// Takes the frame count from the container's index without decoding. A count of 0 means the file
// does not state one; the upper limit, 16777216, keeps the result well inside an int.
std::optional<int> Mp4Writer::ChunkFrames(const std::string& path, std::string& error) {
    const AvLibrary* av = Av(error);
    if (!av) return std::nullopt;
    ChunkInput in(*av);
    if (error = in.Open(path); !error.empty()) return std::nullopt;
    const int64_t frames = in.fmt->streams[in.video]->nb_frames;
    if (frames < 1 || frames > (1 << 24)) {
        error = "gives no frame count";
        return std::nullopt;
    }
    return static_cast<int>(frames);
}

// Copies the chunks' packets one after another into a single video stream described by the first
// chunk, so the picture loses no quality. The chunks must be given in movie order. The sound is
// encoded anew over the whole length, which avoids gaps at the joints.
bool Mp4Writer::JoinChunks(const std::string& path, const std::vector<std::string>& chunks, const SoundTrack* sound) {
    if (chunks.empty()) return Fail("no chunks to join", 0);
    if (!OpenOutput(path, sound)) return false;
    const AvLibrary& av = codec_->av;
    ChunkInput first(av);
    if (const std::string why = first.Open(chunks[0]); !why.empty()) return Fail(chunks[0] + " " + why, 0);
    codec_->stream = av.avformat_new_stream(codec_->fmt, nullptr);
    if (!codec_->stream) return Fail("cannot add the video stream", AVERROR(ENOMEM));
    // `first` stays open through the whole loop, because each chunk, the first included, is
    // compared with its parameters.
    int rc = av.avcodec_parameters_copy(codec_->stream->codecpar, &first.Params());
    if (rc < 0) return Fail("cannot describe the video stream", rc);
    codec_->stream->codecpar->codec_tag = 0;  // the muxer chooses its own
    const AVRational tb = first.fmt->streams[first.video]->time_base;
    codec_->stream->time_base = tb;
    codec_->stream->avg_frame_rate = AVRational{kFramesPerSecond, 1};
    if (!WriteHeader()) return false;
    const AVRational outTb = codec_->stream->time_base;  // the muxer may have chosen another
    // A chunk's first packets are decoded ahead of their showing times by as many frames as its
    // encoder held back, which depends on the chunk; decoding times must still rise across the
    // joint, so those of the first packets of a chunk are moved just past the previous chunk's.
    int64_t lastDts = INT64_MIN;

    for (size_t c = 0; c < chunks.size(); ++c) {
        ChunkInput in(av);
        if (const std::string why = in.Open(chunks[c]); !why.empty()) return Fail(chunks[c] + " " + why, 0);
        const AVCodecParameters& p = in.Params();
        // The file holds one set of H.264 parameters for the whole stream. A chunk with different
        // ones would be decoded with the wrong settings, so the bytes must match exactly.
        if (!SameVideo(p, first.Params()) || p.extradata_size != first.Params().extradata_size ||
            (p.extradata_size > 0 && std::memcmp(p.extradata, first.Params().extradata,
                                                 static_cast<size_t>(p.extradata_size)) != 0))
            return Fail(chunks[c] + " was encoded with other settings than " + chunks[0] +
                            ": chunks of one movie share its size and quality",
                        0);
        const AVRational inTb = in.fmt->streams[in.video]->time_base;
        // The chunk's times start at its first frame; in the movie it follows the frames before it.
        const int64_t offset = static_cast<int64_t>(frames_) * outTb.den / (static_cast<int64_t>(kFramesPerSecond) * outTb.num);
        int framesIn = 0;
        bool keyFirst = true;
        while ((rc = av.av_read_frame(in.fmt, codec_->packet)) >= 0) {
            if (codec_->packet->stream_index != in.video) {
                av.av_packet_unref(codec_->packet);
                continue;
            }
            // A chunk has to start on a key frame, since its pictures may not refer to those of
            // the chunk before. The result is checked after the loop, and a failure there drops
            // the whole output.
            if (framesIn == 0 && !(codec_->packet->flags & AV_PKT_FLAG_KEY)) keyFirst = false;
            av.av_packet_rescale_ts(codec_->packet, inTb, outTb);
            if (codec_->packet->pts != AV_NOPTS_VALUE) codec_->packet->pts += offset;
            if (codec_->packet->dts != AV_NOPTS_VALUE) {
                codec_->packet->dts += offset;
                // If the last decoding time was 5000 and this one comes to 4988, it becomes 5001.
                // Showing times are left alone.
                if (lastDts != INT64_MIN && codec_->packet->dts <= lastDts) codec_->packet->dts = lastDts + 1;
                lastDts = codec_->packet->dts;
            }
            codec_->packet->stream_index = codec_->stream->index;
            // The byte position belonged to the chunk's file and means nothing in the new one.
            codec_->packet->pos = -1;
            rc = av.av_interleaved_write_frame(codec_->fmt, codec_->packet);  // takes the packet's data
            if (rc < 0) return Fail("cannot write " + tempPath_, rc);
            ++framesIn;
            if (!EncodeSoundUntil(SoundFramesOf(frames_ + framesIn), false)) return false;
        }
        // `rc` holds the result of the read that ended the loop; only the end of the file is a
        // normal end, so a damaged chunk does not pass as a short one.
        if (rc != AVERROR_EOF) return Fail(chunks[c] + " cannot be read to its end", rc);
        if (!keyFirst) return Fail(chunks[c] + " does not start on a key frame", 0);
        frames_ += framesIn;
    }
    return FinishOutput();
}

// Closes the file before removing it. It may be called at any time and more than once: after a
// finished movie there is no temporary name left, so the result stays in place. error_ is left as
// it is for Error().
void Mp4Writer::Abort() {
    codec_.reset();
    if (!tmpName_.empty()) {
        ::unlinkat(folder_.fd(), tmpName_.c_str(), 0);
        tmpName_.clear();
        tempPath_.clear();
    }
}

}  // namespace capture
