#include "capture/MovieSink.h"

#include <algorithm>
#include <cstdio>

#include "capture/FrameRange.h"
#include "capture/Mp4Writer.h"
#include "capture/PngFrameEncoder.h"
#include "capture/SoundTrack.h"
#include "engine/Files.h"

namespace capture {

namespace {

constexpr double kMaxSoundSeconds = 600;  // longer sound is cut; 230 MB of samples at most

bool MakeFolder(const std::string& folder, std::string& error) {
    std::string why;
    if (engine::Files::CreateDirectory(folder, &why)) return true;
    error = why;  // names the folder and the reason
    return false;
}

bool IsPart(const MovieTarget& t) { return t.firstFrame > 1 || t.lastFrame > 0; }

class Mp4Sink : public MovieSink {
public:
    explicit Mp4Sink(const MovieTarget& t) : target_(t) {
        output_ = MovieOutputPath(t.format, t.outputFolder, t.scene);
        if (!t.out.empty())
            output_ = t.out;
        else if (IsPart(t))  // beside the movie, never over it
            output_ = ChunkFileName(output_.substr(0, output_.size() - 4), {t.firstFrame, t.lastFrame}, ".mp4");
    }

    bool Open(std::string& error) override {
        if (!MakeFolder(target_.outputFolder, error)) return false;
        const std::string soundPath =
            target_.soundsFolder.empty() ? "" : SceneSoundPath(target_.soundsFolder, target_.scene);
        if (!soundPath.empty()) {
            std::string why;
            sound_ = DecodeSoundFile(soundPath, kMaxSoundSeconds, why);
            if (!sound_) warning_ = why + "; the movie has no sound";
            // A part's sound starts where its first frame stands in the movie.
            const size_t skip = static_cast<size_t>(target_.firstFrame - 1) * kSoundRate / Mp4Writer::kFramesPerSecond;
            if (sound_) sound_->samples.erase(sound_->samples.begin(),
                                              sound_->samples.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                  sound_->samples.size(), skip * kSoundChannels)));
        }
        // yuv420p needs even sides; an odd screen loses its last row or column.
        width_ = std::max(16, target_.width & ~1);
        height_ = std::max(16, target_.height & ~1);
        if (!writer_.Open(output_, width_, height_, target_.quality, sound_ ? &*sound_ : nullptr)) {
            error = writer_.Error();
            return false;
        }
        return true;
    }
    FrameCodecFactory Codec() const override {
        return [w = width_, h = height_] { return std::make_unique<YuvCodec>(w, h); };
    }
    bool Deliver(EncodedFrame& frame, std::string& error) override {
        if (!writer_.AddYuvFrame(frame.chunk)) {
            error = writer_.Error();
            return false;
        }
        ++frames_;
        return true;
    }
    bool Finish(std::string& error) override {
        if (writer_.Finish()) return true;
        error = writer_.Error();
        return false;
    }
    void Abort() override { writer_.Abort(); }
    int Channels() const override { return 4; }  // the renderer's fastest read-back; yuv ignores alpha
    // x264 takes every CPU and far longer a frame than its colour conversion (under a millisecond
    // at 720p), so one worker converts and feeds it; more would only hold more frames and
    // read-back buffers (two: 6 MiB more at 720p, no faster).
    int Workers() const override { return 1; }

private:
    class YuvCodec : public FrameCodec {
    public:
        YuvCodec(int w, int h) : converter_(w, h) {}
        void Encode(const FrameView& frame, int, EncodedFrame& out) override { converter_.Convert(frame, out.chunk); }

    private:
        YuvConverter converter_;
    };

    MovieTarget target_;
    int width_ = 16;
    int height_ = 16;
    Mp4Writer writer_;
    std::optional<SoundTrack> sound_;
};

class PngSink : public MovieSink {
public:
    explicit PngSink(const MovieTarget& t) : target_(t) {
        output_ = MovieOutputPath(t.format, t.outputFolder, t.scene);
        if (!t.out.empty()) {  // the pattern's folder
            const size_t slash = t.out.rfind('/');
            output_ = slash == std::string::npos ? "." : t.out.substr(0, slash);
        }
    }

    ~PngSink() override { Abort(); }

    // A whole sequence grows in a folder beside the sequence's and takes its place once all is
    // there, so a full disk or a stop keeps the earlier sequence whole. A part of the movie, or
    // frames named by a pattern, are written one by one in place, each replacing only its own
    // file: other tasks may be writing the other frames.
    bool Open(std::string& error) override {
        if (!target_.out.empty()) {
            const auto pattern = ParseFramePattern(target_.out, error);
            if (!pattern) return false;
            pattern_ = *pattern;
            return MakeFolder(output_, error);
        }
        if (!MakeFolder(target_.outputFolder, error)) return false;
        if (IsPart(target_)) {
            pattern_ = {output_ + "/" + target_.scene + "_", ".png", 4};
            return MakeFolder(output_, error);
        }
        pattern_ = {target_.scene + "_", ".png", 4};
        staging_ = engine::Files::MakeStagingFolder(output_, &error);
        return !staging_.empty();
    }
    FrameCodecFactory Codec() const override {
        return [channels = Channels()] { return std::make_unique<PngCodec>(channels); };
    }
    bool Deliver(EncodedFrame& frame, std::string& error) override {
        const std::string name = pattern_.Name(target_.firstFrame + frames_);
        const std::string path = staging_.empty() ? name : staging_ + "/" + name;
        std::string why;
        if (!engine::Files::WriteAll(path, frame.chunk, &why)) {
            error = "cannot write " + (staging_.empty() ? name : output_ + "/" + name) + ": " + why;
            return false;
        }
        ++frames_;
        return true;
    }
    // The user's other files in the folder stay; the earlier sequence's images go with it.
    bool Finish(std::string& error) override {
        if (staging_.empty()) return true;  // written in place
        const std::string scene = target_.scene;
        if (!engine::Files::ReplaceFolder(
                staging_, output_, [&scene](const std::string& f) { return !IsSequenceFrameName(scene, f); }, &error)) {
            Abort();
            return false;
        }
        staging_.clear();
        return true;
    }
    void Abort() override {
        if (!staging_.empty()) engine::Files::DropFolder(staging_);
        staging_.clear();
    }
    int Channels() const override { return target_.transparent ? 4 : 3; }

private:
    class PngCodec : public FrameCodec {
    public:
        explicit PngCodec(int channels) : channels_(channels) {}
        void Encode(const FrameView& frame, int, EncodedFrame& out) override {
            if (!encoder_.Encode(frame, channels_, out.chunk)) out.error = encoder_.Error();
        }

    private:
        int channels_;
        PngFrameEncoder encoder_;
    };

    MovieTarget target_;
    std::string staging_;  // the new sequence's folder until Finish
    FramePattern pattern_;  // a frame's name (in the staging folder) or path (in place)
};

}  // namespace

bool MovieSink::AddFrame(const FrameView& frame, std::string& error) {
    if (!codec_) codec_ = Codec()();
    EncodedFrame encoded;
    codec_->Encode(frame, 0, encoded);
    if (!encoded.error.empty()) {
        error = encoded.error;
        return false;
    }
    return Deliver(encoded, error);
}

FramePipelineSetup SinkPipelineSetup(MovieSink& sink, int width, int height) {
    FramePipelineSetup s;
    s.width = width;
    s.height = height;
    s.workers = sink.Workers();
    s.codec = sink.Codec();
    s.ordered = [&sink, failed = std::string()](EncodedFrame& frame) mutable {
        if (!failed.empty()) {
            frame.error = failed;
        } else if (!frame.error.empty() || !sink.Deliver(frame, frame.error)) {
            failed = frame.error;
        }
    };
    return s;
}

// Names match exactly and in lower case; "MP4" gives nullopt.
std::optional<MovieFormat> MovieFormatOf(const std::string& name) {
    if (name == "avi") return MovieFormat::avi;
    if (name == "mp4") return MovieFormat::mp4;
    if (name == "png") return MovieFormat::png;
    return std::nullopt;
}

const char* MovieFormatName(MovieFormat format) {
    switch (format) {
        case MovieFormat::avi:
            return "avi";
        case MovieFormat::mp4:
            return "mp4";
        case MovieFormat::png:
            return "png";
    }
    return "avi";
}

std::string MovieOutputPath(MovieFormat format, const std::string& outputFolder, const std::string& scene) {
    switch (format) {
        case MovieFormat::avi:
            return outputFolder + "/" + scene + ".avi";
        case MovieFormat::mp4:
            return outputFolder + "/" + scene + ".mp4";
        case MovieFormat::png:
            return outputFolder + "/" + scene + "_frames";
    }
    return "";
}

bool IsSequenceFrameName(const std::string& scene, const std::string& file) {
    const std::string head = scene + "_", tail = ".png";
    // Requires at least four digits, and must come first: it also keeps the subtraction below from
    // wrapping on a short name. For scene "walk", "walk_0012.png" passes with exactly 13
    // characters, while "walk_2_0001.png" fails on its second underscore, so another scene's
    // images are left alone.
    if (file.size() < head.size() + 4 + tail.size()) return false;
    if (file.compare(0, head.size(), head) != 0 ||
        file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return std::all_of(file.begin() + static_cast<long>(head.size()),
                       file.end() - static_cast<long>(tail.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// There is no sink for avi: callers get null for it and must check before use.
std::unique_ptr<MovieSink> MakeMovieSink(const MovieTarget& target) {
    switch (target.format) {
        case MovieFormat::mp4:
            return std::make_unique<Mp4Sink>(target);
        case MovieFormat::png:
            return std::make_unique<PngSink>(target);
        case MovieFormat::avi:
            break;
    }
    return nullptr;
}

}  // namespace capture
