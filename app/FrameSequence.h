#pragma once
// A scene's movie as numbered PNG images instead of an AVI: the same playback as a recording
// (every character selects its first entry, then each frame steps every character once), the
// frames drawn without the interface, the path handles or the number labels, each written as
// "<scene>_0001.png", "<scene>_0002.png", ... into ZendraShots/<scene>_frames/ below the storage
// folder. With `transparent` the sky gives way to a background of alpha 0, for compositing.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
struct PixelImage;
}  // namespace engine

namespace zendra::app {

struct FrameSequenceResult {
    bool ok = false;
    bool stopped = false;  // a stop signal ended it early
    std::string folder;    // where the images went
    int frames = 0;        // images written
    int total = 0;         // images the movie has
    std::string error;
};

// Takes frame `number` (1-based) of `total`; false with `error` set stops the movie there.
using MovieFrameSink = std::function<bool(const engine::PixelImage& frame, int number, int total, std::string& error)>;

struct MovieFramesResult {
    bool ok = false;
    bool stopped = false;  // a stop signal ended it early
    int frames = 0;        // frames the sink took
    int total = 0;         // frames the movie has
    std::string error;
};

// The editor as a recording leaves it while the movie plays: the recording flag set, the path
// handles, the number labels and the interface (`uiCam`, may be null) hidden; restored after.
class MovieLook {
public:
    explicit MovieLook(engine::GameObject* uiCam);
    ~MovieLook();
    MovieLook(const MovieLook&) = delete;
    MovieLook& operator=(const MovieLook&) = delete;

private:
    engine::GameObject* uiCam_;
};

// What the record button does: every character starts its queue. Returns the movie's frame
// count, the longest queue's.
int StartMovie();
// Movie frame `k` + 1 from frame `k`: every character steps once, then the world's loop runs
// one frame (`draw`: with the cameras drawn).
void StepMovie(bool draw);

// Plays the movie as a recording does and hands each frame, read back from `target` with
// `channels` (3 or 4), to `sink`. The editor's look is restored afterwards.
MovieFramesResult PlayMovieFrames(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                                  engine::GameObject* uiCam, bool transparent, int channels,
                                  const MovieFrameSink& sink);

// `camera` draws into `target` (its size is the images' size; made with an alpha channel when
// `transparent`); `uiCam` is hidden meanwhile. Progress goes to stderr.
FrameSequenceResult RecordFrameSequence(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                                        engine::GameObject* uiCam, bool transparent);

// True for the names the sequence of `scene` writes ("<scene>_" + four or more digits + ".png").
bool IsSequenceFrameName(const std::string& scene, const std::string& file);

}  // namespace zendra::app
