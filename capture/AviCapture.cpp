/*
 * Records screen frames and audio into an AVI movie, held in memory or streamed to a spool file.
 * PrepareVideo must run first: it fixes the frame size, makes or reuses the pipeline and acquires
 * the buffer `tex`, without which frames are ignored. Each frame is submitted for encoding, given
 * a slot by SyncSubmitted and collected in order by CollectFrames, which stores or spools its
 * chunk. Audio gathers in byteSamples under samplesMutex_. WriteMovie and GetBinary wait for the
 * last frames, cut the audio into one chunk per frame and put the file together.
 */
#include "capture/AviCapture.h"

#include <algorithm>
#include <memory>

#include "capture/AviLayout.h"
#include "capture/AviSpool.h"
#include "capture/AviStreamWriter.h"
#include "capture/FramePipeline.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace capture {

namespace {

constexpr int kFallbackAudioRate = 48000;  // Hz

// The read-back and encoders of the current recording; made by PrepareVideo.
std::unique_ptr<FramePipeline> pipeline_;
// The streamed recording's file; removed with it when the recording is abandoned (a new one, a
// reset, the end of the process) before WriteMovie.
std::unique_ptr<AviSpool> spool_;

}  // namespace

// Forgets every frame and sample of the last recording.
void AviCapture::ClearFrames() {
    {
        std::lock_guard lock(samplesMutex_);
        byteSamples = {};
    }
    byteFrames = {};
    byteFrame = {};
    byteSample = {};
    sizes = {};
    padds = {};
    // SyncSubmitted increments before it adds a slot, so starting at -1 makes the first frame
    // number 0.
    frameIndex = -1;
    biggestFrame = 0;
}

// Takes effect at the next PrepareVideo, which copies the size; a recording under way keeps the
// frame size it began with.
void AviCapture::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void AviCapture::SetAudioOutputRate(int hz) { audioOutputRate_ = hz; }

void AviCapture::PrepareVideo(int qlty) {
    // Stays null when there is no screen size, and that is how every AddFrame knows to do nothing.
    tex = nullptr;
    imageQuality = qlty;
    frameWidth = screenWidth_;
    frameHeight = screenHeight_;
    // Players refuse an audio stream of rate 0, so a machine without audio output declares the
    // usual output rate for the (always empty) stream.
    audioRate = audioOutputRate_ > 0 ? audioOutputRate_ : kFallbackAudioRate;
    ClearFrames();
    droppedFrames_ = 0;
    spool_.reset();
    streaming_ = false;
    writtenPath_.clear();
    if (frameWidth <= 0 || frameHeight <= 0) {
        pipeline_.reset();
        engine::Log::Dev("AviCapture::PrepareVideo: no screen size, frames will not be taken");
        return;
    }
    FramePipelineSetup setup;
    setup.width = frameWidth;
    setup.height = frameHeight;
    setup.workers = workerThreads;
    setup.quality = imageQuality;
    setup.channels = readChannels;
    setup.buffers = rawFrameBuffers;
    if (pipeline_ && pipeline_->Fits(setup)) {
        // The same shape as the last recording: its threads and buffers stay; a frame grabbed
        // after that movie was written belongs to no movie and is dropped.
        pipeline_->Collect([](EncodedFrame&&) {}, true);
    } else {
        // The old pipeline is destroyed before the new one is built, so the threads and buffers of
        // both never exist side by side.
        pipeline_.reset();
        pipeline_ = std::make_unique<FramePipeline>(setup);
    }
    // A reused pipeline has already counted the frames of earlier recordings; this baseline is
    // subtracted so that slots are numbered from this recording's first frame.
    submittedBefore_ = pipeline_->Submitted();
    tex = &pipeline_->Pool().Acquire();
    tex->bottomUp = true;  // the read-back's row order unless the reader says otherwise
    if (!streamFolder.empty()) {
        auto spool = std::make_unique<AviSpool>();
        if (spool->Open(streamFolder)) {
            spool_ = std::move(spool);
            streaming_ = true;
        } else {
            // WriteMovie will most likely fail there too and say why; the frames are kept meanwhile.
            engine::Log::Dev("AviCapture::PrepareVideo: recording in memory, " + spool->Error());
        }
    }
}

// Submits the buffer the caller has filled through `tex`, then acquires another for the next
// frame. The row order is carried over because the new buffer may hold a different setting from
// earlier use.
void AviCapture::AddFrame() {
    if (!tex) return;
    const bool bottomUp = tex->bottomUp;
    pipeline_->Pool().Submit(imageQuality);
    SyncSubmitted();
    CollectFrames(false);
    tex = &pipeline_->Pool().Acquire();
    tex->bottomUp = bottomUp;
}

void AviCapture::SyncSubmitted() {
    // Filled when its encoding is collected, in order.
    while (static_cast<uint64_t>(frameIndex + 1) + submittedBefore_ < pipeline_->Submitted()) {
        ++frameIndex;
        byteFrame.emplace_back();
    }
}

void AviCapture::AddFrame(const FrameView& screen) {
    if (!tex) return;
    CopyIntoFrame(screen, *tex);
    AddFrame();
}

// Submits the caller's pixels without copying them into `tex`, which therefore stays acquired for
// the next ordinary frame. A view with no pixels, another size or a channel count other than 3 or
// 4 takes the copying path instead.
void AviCapture::AddFrameBorrowed(const FrameView& screen) {
    if (!tex) return;
    const bool usable = screen.pixels && screen.width == frameWidth && screen.height == frameHeight &&
                        (screen.channels == 3 || screen.channels == 4);
    if (!usable) return AddFrame(screen);
    pipeline_->Pool().SubmitBorrowed(screen, imageQuality);
    SyncSubmitted();
    CollectFrames(false);
}

void AviCapture::AddFrame(const engine::Image& screen) {
    FrameView view{screen.rgba.data(), screen.width, screen.height, 4, false};
    // The sign test comes first, so Bytes() is not evaluated for negative dimensions; an image
    // with fewer bytes than its size calls for is not read past its end.
    if (screen.width < 0 || screen.height < 0 || screen.rgba.size() < view.Bytes()) view.pixels = nullptr;  // black
    AddFrame(view);
}

// Takes the frame at the end of the current engine frame. `tex` is tested inside the callback
// because the recording may have changed by then, and `then` runs even when the frame was skipped,
// so a caller chaining its steps on it is not left waiting.
void AviCapture::AddFrame(engine::Component* owner, std::function<void()> then) {
    engine::World::WaitEndOfFrame(owner, [then = std::move(then)] {
        if (tex && grabTarget && pipeline_->Queues()) {
            if (!pipeline_->Grab(grabTarget()))
                engine::Log::Dev("AviCapture::AddFrame: the screen could not be read, frame skipped");
            SyncSubmitted();
            CollectFrames(false);
        } else if (tex) {
            if (screenReader && screenReader(*tex))
                AddFrame();
            else
                engine::Log::Dev("AviCapture::AddFrame: the screen could not be read, frame skipped");
        }
        if (then) then();
    });
}

// Takes finished frames from the pipeline, or all of them when waitAll is set. SyncSubmitted must
// have run before the collecting, because in memory mode each chunk is moved into a slot that has
// to exist already.
void AviCapture::CollectFrames(bool waitAll) {
    if (!pipeline_) return;
    if (waitAll) {
        pipeline_->Flush();  // the reads still queued become frames
        SyncSubmitted();
    }
    pipeline_->Collect(
        [](EncodedFrame&& f) {
            // Frames arrive in submission order and each adds one size, so the number of sizes so
            // far is this frame's index.
            const size_t i = sizes.size();
            if (!f.error.empty()) {
                // A failed frame still gets its entry in sizes and padds; leaving it out would
                // shift every later frame against its slot and its audio.
                ++droppedFrames_;
                engine::Log::Dev("AviCapture: frame " + std::to_string(i) + " kept empty: " + f.error);
            }
            if (!streaming_) {
                byteFrame[i] = std::move(f.chunk);
            } else {
                if (spool_ && spool_->IsOpen() && !spool_->Append(f.chunk))
                    engine::Log::Dev("AviCapture: " + spool_->Error());
                pipeline_->Recycle(std::move(f.chunk));  // its bytes are on disk now
            }
            sizes.push_back(f.jpegBytes);
            // RIFF chunks start on even offsets, so an odd length needs one padding byte: 1001
            // bytes give 1, 1000 give 0.
            padds.push_back(f.jpegBytes % 2);
            biggestFrame = std::max(biggestFrame, f.jpegBytes);
        },
        waitAll);
}

void AviCapture::CollectQueuedReads() {
    if (!pipeline_) return;
    pipeline_->BeforeDraw();
    SyncSubmitted();
    CollectFrames(false);
}

void AviCapture::WaitForFrames() {
    CollectFrames(true);
}

void AviCapture::OnAudioFilterRead(std::span<const float> data, int /*channels*/) {
    if (recOutput) ConvertAndWrite(data);
}

void AviCapture::ConvertAndWrite(std::span<const float> dataSource) {
    std::lock_guard lock(samplesMutex_);
    capture::ConvertAndWrite(dataSource, byteSamples);
}

void AviCapture::AppendPcm(std::span<const uint8_t> pcm) {
    std::lock_guard lock(samplesMutex_);
    byteSamples.insert(byteSamples.end(), pcm.begin(), pcm.end());
}

std::array<uint8_t, 2> AviCapture::ByteShort(int largo) { return capture::ByteShort(largo); }

AviSource AviCapture::SourceOfWriter() {
    AviSource src;
    src.width = static_cast<uint32_t>(AviCapture::frameWidth);
    src.height = static_cast<uint32_t>(AviCapture::frameHeight);
    src.audioRate = static_cast<uint32_t>(AviCapture::audioRate);
    src.biggestFrame = static_cast<uint32_t>(AviCapture::biggestFrame);
    if (!streaming_) {
        src.videoChunks = AviCapture::byteFrame;
    } else {
        // The lambda owns the buffer its span points into, so a chunk stays valid only until the
        // next one is read. This keeps a single frame of a streamed movie in memory at a time.
        src.readVideoChunk = [chunk = std::vector<uint8_t>{}](uint32_t i) mutable {
            chunk = spool_ ? spool_->ReadChunk(i) : std::vector<uint8_t>{};
            return std::span<const uint8_t>(chunk);
        };
    }
    src.sizes = AviCapture::sizes;
    src.samples = AviCapture::byteSamples;
    src.microSecs = static_cast<uint32_t>(AviCapture::microSecs);
    src.videoRate = static_cast<uint32_t>(AviCapture::videoRate);
    return src;
}

// Settles the movie's frame count and builds its audio chunks. The caller must hold samplesMutex_,
// since byteSamples is read here without locking. Waiting comes first because the sizes and the
// biggest frame are final only once every encoding has been collected.
uint32_t AviCapture::Assemble() {
    WaitForFrames();
    videoRate = 30;
    // One frame at 30 per second in whole microseconds: 1000000 / 30, rounded down.
    microSecs = 33333;
    const uint32_t frames = FramesThatFit(SourceOfWriter());
    if (frames < sizes.size())
        engine::Log::Dev("AviCapture: movie cut to " + std::to_string(frames) + " frames to stay under 4 GiB");
    const uint32_t b = AudioChunkSize(byteSamples.size(), frames);
    byteSample.clear();
    for (uint32_t i = 0; i < frames; ++i) {
        const uint32_t l = AudioChunkLength(i, b, byteSamples.size());
        // The chunk header is the id "01wb" and the length with its low byte first: 6400, or
        // 0x1900, is stored as 00 19 00 00.
        std::vector<uint8_t> chunk{'0', '1', 'w', 'b', static_cast<uint8_t>(l), static_cast<uint8_t>(l >> 8),
                                   static_cast<uint8_t>(l >> 16), static_cast<uint8_t>(l >> 24)};
        auto start = byteSamples.begin() + static_cast<std::ptrdiff_t>(static_cast<uint64_t>(i) * b);
        chunk.insert(chunk.end(), start, start + l);
        byteSample.push_back(std::move(chunk));
    }
    return frames;
}

std::vector<uint8_t> AviCapture::GetBinary() {
    // Held to the end, so audio arriving meanwhile waits and cannot change the samples between the
    // sizing of the chunks and their writing.
    std::lock_guard lock(samplesMutex_);
    const uint32_t frames = Assemble();
    if (streaming_ && !(spool_ && spool_->IsOpen()) && !writtenPath_.empty()) {
        // Already written out: the file is that movie.
        auto bytes = engine::Files::ReadAll(writtenPath_);
        if (bytes) return std::move(*bytes);
        engine::Log::Dev("AviCapture::GetBinary: cannot read back " + writtenPath_);
    }
    VectorSink sink;
    const AviSource src = SourceOfWriter();
    sink.bytes.reserve(AviFileBytes(src, frames));
    EmitAvi(src, frames, sink);
    byteFrames = {};
    byteSamples = {};
    return std::move(sink.bytes);
}

AviSaveResult AviCapture::WriteMovie(const std::string& path) {
    std::lock_guard lock(samplesMutex_);
    AviSaveResult result;
    const uint32_t frames = Assemble();
    result.truncated = frames < sizes.size();
    result.droppedFrames = droppedFrames_;

    if (streaming_) {
        FinishStream(path, frames, result);
    } else {
        AviStreamWriter writer;
        if (writer.Open(path)) {
            const AviEmitResult emitted = EmitAvi(SourceOfWriter(), frames, writer);
            result.ok = emitted.ok && writer.Commit();
            result.frames = emitted.frames;
            result.bytes = emitted.bytes;
        }
        if (!result.ok) {
            result.error = writer.Error();
            writer.Abort();
        }
    }
    // A movie that was saved can still carry a text in `error`, so `ok` alone tells success. When
    // frames were both cut and dropped, the text speaks of the cut, while droppedFrames still
    // holds the count.
    if (result.ok && result.truncated) {
        result.error = "movie cut to " + std::to_string(frames) + " frames: an AVI file holds at most 4 GiB";
    } else if (result.ok && result.droppedFrames > 0) {
        result.error = std::to_string(result.droppedFrames) + " frames could not be encoded";
    }
    byteFrames = {};
    byteSamples = {};
    return result;
}

// Completes a streamed recording at `path`. Without audio only the header and index are still to
// be added to the spool; with audio the whole file is written anew.
bool AviCapture::FinishStream(const std::string& path, uint32_t frames, AviSaveResult& result) {
    if (!spool_ || !spool_->IsOpen()) {
        result.error = "cannot write " + path + ": the recording is no longer held (written or failed before)";
        return false;
    }
    const AviSource src = SourceOfWriter();
    if (byteSamples.empty()) {
        // The body on disk is final: every audio chunk is empty, as streamed.
        result.ok = spool_->Finish(MakeAviHeader(AviHeaderFieldsOf(src, frames)), MakeAviIndex(src, frames), frames, path);
        if (!result.ok) result.error = spool_->Error();
    } else {
        // The audio chunks lie between the frames and their sizes are known only now, so the
        // file is rebuilt from the stored frames, one at a time.
        AviStreamWriter writer;
        if (writer.Open(path)) {
            const AviEmitResult emitted = EmitAvi(src, frames, writer);
            result.ok = emitted.ok && writer.Commit();
            result.error = emitted.error;
        }
        if (!result.ok && result.error.empty()) result.error = writer.Error();
        if (!result.ok) writer.Abort();
        // Comes after EmitAvi because `src` reads its frames from the spool while the new file is
        // being written.
        spool_->Abort();
    }
    if (!result.ok) return false;
    result.frames = frames;
    result.bytes = AviFileBytes(src, frames);
    // Lets a later GetBinary return this file's bytes once the spool is closed.
    writtenPath_ = path;
    return true;
}

void AviCapture::Reset() {
    // The workers and the spool file go first: they may still hold frames of the state.
    pipeline_.reset();
    spool_.reset();
    std::lock_guard lock(samplesMutex_);
    state = AviCaptureState{};
    recOutput = false;
}

}  // namespace capture
