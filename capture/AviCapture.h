#pragma once
// The movie writer: one per process, its state class-wide. A recording is PrepareVideo, any
// number of frames, then the finished file (GetBinary in memory, or WriteMovie streamed to disk;
// both give the same bytes). Frames are compressed on worker threads while the capture goes on;
// only their compressed chunks are kept: in memory, or, when `streamFolder` is set, appended to a
// temporary file in that folder as they come, so memory does not grow with the movie.
//
// The renderer supplies the pixels: either it reads the screen straight into `tex` and calls
// AddFrame(), or it hands a view to AddFrame(view), or it installs `screenReader` and the
// end-of-frame routine of AddFrame(owner, then) does the read-back itself.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "capture/FrameImage.h"

namespace engine {
class Component;
struct Image;
class RenderTexture;
}

namespace capture {

struct AviSource;

struct AviSaveResult {
    bool ok = false;         // the whole file was written and renamed into place
    std::string error;       // why not, or what was left out
    uint32_t frames = 0;     // frames in the file
    uint64_t bytes = 0;      // file length
    int droppedFrames = 0;   // frames the encoder failed on (kept as empty chunks)
    bool truncated = false;  // later frames were left out to keep the file under 4 GiB
};

// The class-wide state of AviCapture, with its initial values.
struct AviCaptureState {
    int32_t videoRate = 0;    // frames per second; 30 once assembled
    int32_t microSecs = 0;    // per frame; 33333 once assembled
    int32_t frameWidth = 0;   // pixels, the screen width at PrepareVideo
    int32_t frameHeight = 0;  // pixels
    int32_t audioRate = 0;    // Hz, the audio output rate at PrepareVideo
    std::vector<uint8_t> byteFrames;     // stays empty: the body goes out straight from the chunks
    std::vector<uint8_t> byteSamples;    // 16-bit LE PCM, interleaved as delivered
    int32_t frameIndex = -1;             // last frame added; frames held = frameIndex + 1
    std::vector<std::vector<uint8_t>> byteFrame;
    std::vector<std::vector<uint8_t>> byteSample;  // per frame, its "01wb" chunk (built at assembly)
    FrameBuffer* tex = nullptr;  // RGB read-back target; none before PrepareVideo
    std::vector<int32_t> sizes;  // per frame, J
    std::vector<int32_t> padds;  // per frame, 1 when a pad byte follows the JPEG
    int32_t biggestFrame = 0;
    int32_t imageQuality = 50;   // 1 to 100
    std::function<bool(FrameBuffer&)> screenReader;
    int workerThreads = 0;  // encoder threads for the next recording; 0 = FrameEncoderPool::JpegWorkers()
    int readChannels = 3;
    int rawFrameBuffers = 0;
    std::string streamFolder;
    bool streaming_ = false;  // this recording's chunks go to the spool file
    std::string writtenPath_;  // where the streamed recording went, once written
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int audioOutputRate_ = 0;
    int droppedFrames_ = 0;
    std::function<const engine::RenderTexture*()> grabTarget;
    uint64_t submittedBefore_ = 0;  // frames the pipeline took before this recording
};

class AviCapture {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline AviCaptureState state;
    // --- Writer state, as declared (class-wide) ---
    static inline int32_t& videoRate = state.videoRate;    // frames per second; 30 once assembled
    static inline int32_t& microSecs = state.microSecs;    // per frame; 33333 once assembled
    static inline int32_t& frameWidth = state.frameWidth;   // pixels, the screen width at PrepareVideo
    static inline int32_t& frameHeight = state.frameHeight;  // pixels
    static inline int32_t& audioRate = state.audioRate;    // Hz, the audio output rate at PrepareVideo
    static inline std::atomic<bool> recOutput{false};  // audio switch; the system never sets it
    static inline std::vector<uint8_t>& byteFrames = state.byteFrames;     // stays empty: the body goes out straight from the chunks
    static inline std::vector<uint8_t>& byteSamples = state.byteSamples;    // 16-bit LE PCM, interleaved as delivered
    static inline int32_t& frameIndex = state.frameIndex;             // last frame added; frames held = frameIndex + 1
    // Per frame, its "00dc" chunk; entries stay empty while the recording is streamed to disk.
    static inline std::vector<std::vector<uint8_t>>& byteFrame = state.byteFrame;
    static inline std::vector<std::vector<uint8_t>>& byteSample = state.byteSample;  // per frame, its "01wb" chunk (built at assembly)
    static inline FrameBuffer*& tex = state.tex;  // RGB read-back target; none before PrepareVideo
    static inline std::vector<int32_t>& sizes = state.sizes;  // per frame, J
    static inline std::vector<int32_t>& padds = state.padds;  // per frame, 1 when a pad byte follows the JPEG
    static inline int32_t& biggestFrame = state.biggestFrame;
    static inline int32_t& imageQuality = state.imageQuality;   // 1 to 100

    // --- Inputs from the platform (set by the renderer and audio layers) ---
    static void SetScreenSize(int width, int height);  // pixels
    static void SetAudioOutputRate(int hz);
    // Reads the completely rendered screen (origin lower left) into the buffer; false on failure.
    static inline std::function<bool(FrameBuffer&)>& screenReader = state.screenReader;
    // When set, the end-of-frame routine queues the read of the target it names (nullptr: the
    // screen) behind the drawing, through the renderer's ring of pixel buffers (FramePipeline),
    // instead of reading through `screenReader`; the frames join the movie in order (same bytes).
    // Before the target is drawn into again the renderer calls CollectQueuedReads.
    static inline std::function<const engine::RenderTexture*()>& grabTarget = state.grabTarget;
    static inline int& workerThreads = state.workerThreads;  // encoder threads for the next recording; 0 = FrameEncoderPool::JpegWorkers()
    // Layout of `tex` for the next recording: 3 = RGB, 4 = RGBA (what a GPU read-back gives
    // fastest; the encoder ignores the alpha).
    static inline int& readChannels = state.readChannels;
    // Raw frames the encoder may hold for the next recording; 0 = two per worker thread. Fewer
    // bound memory, more smooth out a renderer that is faster than the encoder for a while.
    static inline int& rawFrameBuffers = state.rawFrameBuffers;
    // Folder the next recording streams its movie into (a temporary file there, renamed by
    // WriteMovie, so the movie's name may be decided at the end); empty = kept in memory. When the
    // file cannot be made there the recording is kept in memory.
    static inline std::string& streamFolder = state.streamFolder;

    // --- Operations ---
    static void PrepareVideo(int qlty);
    // Encodes what `tex` holds as the next frame. Nothing happens when no recording was prepared.
    static void AddFrame();
    // Copies `screen` into `tex` (the overlap, when the sizes differ) and encodes it.
    static void AddFrame(const FrameView& screen);
    static void AddFrame(const engine::Image& screen);  // RGBA, rows from the top
    // Encodes `screen` without copying it: its pixels must stay valid and unchanged until the
    // frame has been collected (WaitForFrames, GetBinary or WriteMovie). For mapped buffers.
    // A view of another size than the recording's is copied instead.
    static void AddFrameBorrowed(const FrameView& screen);
    // The delayed routine: at the end of the current frame reads the screen through
    // `screenReader` and adds it, then calls `then` (which moves the record phase on) - `then`
    // runs also when nothing could be added.
    static void AddFrame(engine::Component* owner, std::function<void()> then);

    // Audio block callback (audio thread): while recOutput is on the block is converted and kept.
    static void OnAudioFilterRead(std::span<const float> data, int channels);
    static void ConvertAndWrite(std::span<const float> dataSource);
    // 16-bit PCM made elsewhere (the scene's sound file), after what was taken so far.
    static void AppendPcm(std::span<const uint8_t> pcm);

    // The complete file as a new buffer; releases byteFrames and byteSamples.
    static std::vector<uint8_t> GetBinary();
    // The same bytes streamed to `path` (atomically replaced); releases the same buffers.
    static AviSaveResult WriteMovie(const std::string& path);

    static std::array<uint8_t, 2> ByteShort(int largo);

    // Hands the frames queued for read-back to the encoders where the renderer needs that before
    // it draws into the read target again (RenderHost::ReadsLate). A renderer calls it before it
    // draws.
    static void CollectQueuedReads();
    // Adds the frames still queued for read-back and waits for every frame still being encoded,
    // so byteFrame, sizes, padds and biggestFrame are complete. GetBinary and WriteMovie do it
    // themselves.
    static void WaitForFrames();
    static int DroppedFrames() { return droppedFrames_; }

    // Back to the initial state (no recording, no tex, quality 50, inputs cleared).
    static void Reset();

private:
    static void ClearFrames();
    static void SyncSubmitted();  // one byteFrame entry per frame handed to the encoders
    static void CollectFrames(bool waitAll);
    static AviSource SourceOfWriter();  // borrows the writer's state
    static uint32_t Assemble();  // shared by GetBinary and WriteMovie; returns the frame count
    static bool FinishStream(const std::string& path, uint32_t frames, AviSaveResult& result);

    static inline bool& streaming_ = state.streaming_;  // this recording's chunks go to the spool file
    static inline std::string& writtenPath_ = state.writtenPath_;  // where the streamed recording went, once written

    static inline std::mutex samplesMutex_;  // byteSamples between the audio thread and assembly
    static inline int& screenWidth_ = state.screenWidth_;
    static inline int& screenHeight_ = state.screenHeight_;
    static inline int& audioOutputRate_ = state.audioOutputRate_;
    static inline int& droppedFrames_ = state.droppedFrames_;
    static inline uint64_t& submittedBefore_ = state.submittedBefore_;
};

}  // namespace capture
