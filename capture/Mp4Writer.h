#pragma once
// An H.264 movie in an MP4 file, encoded in process by libavcodec's libx264: frames in at 30 per
// second as RGB or RGBA, out in yuv420p (what every player and browser decodes), the index at
// the front so a web page can start playing before the whole file has arrived. The file grows
// under a temporary name in the target's folder and gets its own name only when Finish() has
// written all of it, so a failed or abandoned movie never leaves a half file under that name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FolderHandle.h"

#include "capture/FrameImage.h"
#include "capture/SoundTrack.h"

namespace capture {

struct AvLibrary;
class YuvConverter;

class Mp4Writer {
public:
    static constexpr int kFramesPerSecond = 30;

    Mp4Writer();
    ~Mp4Writer();  // an unfinished movie's temporary file is removed
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // The constant-quality factor (x264's crf, 0 best to 51 worst) of a quality of 1 to 100:
    // 100 gives 12, already indistinguishable from the source for these flat-shaded pictures;
    // 90 gives 16; 1 gives 51.
    static int CrfOfQuality(int quality);

    // Starts a movie of width x height pixels (both even, 16 to 8192) for `path`; false with
    // Error() when the encoder is missing or the temporary file cannot be made. With `sound`
    // (borrowed until Finish) the movie gets it as AAC from its first frame on, cut at the
    // movie's end.
    bool Open(const std::string& path, int width, int height, int quality, const SoundTrack* sound = nullptr);
    // Encodes the next frame. A frame of another size is drawn anchored at its lower-left corner
    // on black, like AviCapture's frames. False with Error() when encoding or writing failed.
    bool AddFrame(const FrameView& frame);
    // Encodes the next frame, already converted by a YuvConverter of the movie's size.
    bool AddYuvFrame(const std::vector<uint8_t>& yuv);
    // Flushes the encoder, writes the index and renames the file into place; false with Error()
    // (the temporary file is removed and an earlier file at `path` stays).
    bool Finish();
    // Forgets the movie and removes its temporary file.
    void Abort();

    // Instead of Open, AddFrame and Finish: one movie at `path` from H.264 MP4 chunks this writer
    // made of consecutive parts of one movie with the same size and quality, in order. The video
    // is copied packet by packet, not encoded again, each chunk's times moved on by the frames
    // before it (every chunk starts on a key frame); `sound` is encoded once over the whole movie.
    // False with Error() (and `path` untouched) for a chunk that cannot be read or does not fit.
    bool JoinChunks(const std::string& path, const std::vector<std::string>& chunks, const SoundTrack* sound);
    // The frames of an H.264 MP4 chunk, from its index; nothing with `error` when it cannot be read.
    static std::optional<int> ChunkFrames(const std::string& path, std::string& error);

    const std::string& Error() const { return error_; }
    int Frames() const { return frames_; }  // frames encoded so far

private:
    struct Codec;  // the libav objects
    bool Fail(const std::string& what, int averror);
    // The temporary file beside `path` and its muxer; the streams come after.
    bool OpenOutput(const std::string& path, const SoundTrack* sound);
    // The header once the streams are there.
    bool WriteHeader();
    // The rest of the sound, the index, and the rename into place.
    bool FinishOutput();
    bool Drain(bool audio, bool flushing);
    bool OpenAudio();
    // Encodes the sound up to `frames` samples per channel (whole encoder frames unless `last`).
    bool EncodeSoundUntil(size_t frames, bool last);

    std::unique_ptr<Codec> codec_;
    std::string path_;
    std::string tempPath_;         // for messages: the output folder's path and tmpName_
    engine::FolderHandle folder_;  // the output folder, reached without following a link
    std::string name_, tmpName_;   // the movie's and the temporary file's names in it
    std::string url_;              // the temporary file as libavformat opens it
    std::string error_;
    const SoundTrack* sound_ = nullptr;
    size_t soundSent_ = 0;  // samples per channel handed to the AAC encoder
    std::unique_ptr<YuvConverter> converter_;  // for AddFrame
    std::vector<uint8_t> yuv_;
    int frames_ = 0;
};

// The colour conversion of a movie's frames, RGB or RGBA to yuv420p, the part of H.264 encoding
// that can run on many threads: one converter per thread, each frame on its own.
class YuvConverter {
public:
    YuvConverter(int width, int height);  // the movie's size, even sides
    ~YuvConverter();
    YuvConverter(const YuvConverter&) = delete;
    YuvConverter& operator=(const YuvConverter&) = delete;

    // `frame` as the planes Y, U and V one after another (width x height, then two of a quarter
    // each, every chroma sample the mean of a 2 x 2 block), into `yuv`; a frame of another size is
    // fitted as Mp4Writer::AddFrame says.
    void Convert(const FrameView& frame, std::vector<uint8_t>& yuv);
    static size_t Bytes(int width, int height) {
        return static_cast<size_t>(width) * static_cast<size_t>(height) * 3 / 2;
    }

private:
    int width_;
    int height_;
    FrameBuffer scratch_;  // a frame of the wrong size, fitted to the movie's
};

}  // namespace capture
