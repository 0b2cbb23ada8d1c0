#pragma once
// Where a recorded movie's frames go when it is not an AVI: an H.264 MP4 file with the scene's
// sound as AAC ("ZendraShots/<scene>.mp4"), or numbered PNG images
// ("ZendraShots/<scene>_frames/<scene>_0001.png", ...), RGBA on a transparent background when
// asked. The editor's record button and `zendra render` both hand their frames to these sinks, so
// the two make the same files. The AVI goes through AviCapture instead.

#include <memory>
#include <optional>
#include <string>

#include "capture/FramePipeline.h"

namespace capture {

enum class MovieFormat { avi, mp4, png };

// "avi", "mp4", "png"; nothing for any other name.
std::optional<MovieFormat> MovieFormatOf(const std::string& name);
const char* MovieFormatName(MovieFormat format);

struct MovieTarget {
    MovieFormat format = MovieFormat::mp4;
    std::string outputFolder;  // ZendraShots below the storage folder
    std::string soundsFolder;  // the data folder's "Sounds"; empty: no sound
    std::string scene;
    int width = 0;             // pixels; for mp4 both sides are made even (the frames are fitted)
    int height = 0;            // pixels
    int quality = 90;          // 1 to 100 (mp4)
    bool transparent = false;  // png: keep the alpha channel
    // Part of the movie (a farm's task): its first frame's number in the movie, 1-based, and its
    // last (0: the whole movie). A part's MP4 is "<scene>.AAAA-BBBB.mp4" beside the movie; a part's
    // PNG frames go under their movie numbers into the frames folder, replacing only those.
    int firstFrame = 1;
    int lastFrame = 0;
    std::string out;  // set: the MP4's file, or the PNG frames' name pattern (#### or %04d)
};

// The movie's file (avi, mp4) or the frames' folder (png).
std::string MovieOutputPath(MovieFormat format, const std::string& outputFolder, const std::string& scene);

// True for the names the frames of `scene` are written under ("<scene>_" + four or more digits
// + ".png").
bool IsSequenceFrameName(const std::string& scene, const std::string& file);

// A sink's work on a frame comes in two parts, so the frame pipeline (capture/FramePipeline.h) can
// run it off the drawing thread: the codec, run on many frames at once by the pool's workers, and
// the delivery, which takes the encoded frames one at a time in their order.
class MovieSink {
public:
    virtual ~MovieSink() = default;
    // Makes the folder and starts the output; false with `error` set when nothing can be written.
    virtual bool Open(std::string& error) = 0;
    // Per worker: encodes one frame (any size; an MP4 fits it to its own).
    virtual FrameCodecFactory Codec() const = 0;
    // The next encoded frame, in order; false with `error` set ends the movie.
    virtual bool Deliver(EncodedFrame& frame, std::string& error) = 0;
    // Completes the output; false with `error` set (an earlier movie or sequence of the scene then stays).
    virtual bool Finish(std::string& error) = 0;
    // Forgets an unfinished movie (its temporary file or folder goes; an earlier one stays).
    virtual void Abort() {}

    // Encodes and delivers one frame on this thread.
    bool AddFrame(const FrameView& frame, std::string& error);

    // Encoder threads the codec needs to keep pace; 0: as many as the CPUs allow.
    virtual int Workers() const { return 0; }
    // Channels the sink wants its frames read back with: 4 (RGBA) or 3 (RGB).
    virtual int Channels() const = 0;
    const std::string& Output() const { return output_; }    // file or folder
    const std::string& Warning() const { return warning_; }  // the sound could not be used
    int Frames() const { return frames_; }                   // frames delivered so far

protected:
    std::string output_;
    std::string warning_;
    int frames_ = 0;

private:
    std::unique_ptr<FrameCodec> codec_;  // for AddFrame
};

// The pipeline setup that runs `sink` (borrowed for the pipeline's life): its codec on the
// workers, its delivery in order. After the first failure the later frames are not delivered and
// carry the first error.
FramePipelineSetup SinkPipelineSetup(MovieSink& sink, int width, int height);

// The sink of `target.format` (mp4 or png); nothing for avi.
std::unique_ptr<MovieSink> MakeMovieSink(const MovieTarget& target);

}  // namespace capture
