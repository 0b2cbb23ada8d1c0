#include "capture/MovieSink.h"

#include <algorithm>
#include <cstdio>

#include "capture/Mp4Writer.h"
#include "capture/SoundTrack.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace capture {

namespace {

constexpr double kMaxSoundSeconds = 600;  // longer sound is cut; 230 MB of samples at most

bool MakeFolder(const std::string& folder, std::string& error) {
    if (engine::Files::IsDirectory(folder) || engine::Files::CreateDirectory(folder)) return true;
    error = "cannot create the folder " + folder;
    return false;
}

class Mp4Sink : public MovieSink {
public:
    explicit Mp4Sink(const MovieTarget& t) : target_(t) {
        output_ = MovieOutputPath(t.format, t.outputFolder, t.scene);
    }

    bool Open(std::string& error) override {
        if (!MakeFolder(target_.outputFolder, error)) return false;
        const std::string soundPath =
            target_.soundsFolder.empty() ? "" : SceneSoundPath(target_.soundsFolder, target_.scene);
        if (!soundPath.empty()) {
            std::string why;
            sound_ = DecodeSoundFile(soundPath, kMaxSoundSeconds, why);
            if (!sound_) warning_ = why + "; the movie has no sound";
        }
        // yuv420p needs even sides; an odd screen loses its last row or column.
        const int w = std::max(16, target_.width & ~1), h = std::max(16, target_.height & ~1);
        if (!writer_.Open(output_, w, h, target_.quality, sound_ ? &*sound_ : nullptr)) {
            error = writer_.Error();
            return false;
        }
        return true;
    }
    bool AddFrame(const FrameView& frame, std::string& error) override {
        if (!writer_.AddFrame(frame)) {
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

private:
    MovieTarget target_;
    Mp4Writer writer_;
    std::optional<SoundTrack> sound_;
};

class PngSink : public MovieSink {
public:
    explicit PngSink(const MovieTarget& t) : target_(t) {
        output_ = MovieOutputPath(t.format, t.outputFolder, t.scene);
    }

    ~PngSink() override { Abort(); }

    // The frames grow in a folder beside the sequence's and take its place once all are there,
    // so a full disk or a stop keeps the earlier sequence whole.
    bool Open(std::string& error) override {
        if (!MakeFolder(target_.outputFolder, error)) return false;
        staging_ = engine::Files::MakeStagingFolder(output_, &error);
        return !staging_.empty();
    }
    bool AddFrame(const FrameView& frame, std::string& error) override {
        const int channels = Channels();
        const uint8_t* pixels = frame.pixels;
        if (frame.channels != channels) {
            // Re-packed to the layout the images are stored in.
            scratch_.Allocate(frame.width, frame.height, channels);
            scratch_.bottomUp = frame.bottomUp;
            CopyIntoFrame(frame, scratch_);
            pixels = scratch_.pixels.data();
        }
        const auto png =
            engine::ImageCodec::EncodePng(pixels, frame.width, frame.height, channels, frame.bottomUp);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", frames_ + 1);
        const std::string name = target_.scene + "_" + digits + ".png";
        std::string why;
        if (!engine::Files::WriteAll(staging_ + "/" + name, png, &why)) {
            error = "cannot write " + output_ + "/" + name + ": " + why;
            return false;
        }
        ++frames_;
        return true;
    }
    // The user's other files in the folder stay; the earlier sequence's images go with it.
    bool Finish(std::string& error) override {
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
    MovieTarget target_;
    FrameBuffer scratch_;
    std::string staging_;  // the new sequence's folder until Finish
};

}  // namespace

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
    if (file.size() < head.size() + 4 + tail.size()) return false;
    if (file.compare(0, head.size(), head) != 0 ||
        file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return std::all_of(file.begin() + static_cast<long>(head.size()),
                       file.end() - static_cast<long>(tail.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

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
