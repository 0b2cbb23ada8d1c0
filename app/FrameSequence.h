#pragma once
// A scene's movie played headless as a recording plays it (every character selects its first
// entry, then each frame steps every character once), the frames drawn without the interface,
// the path handles or the number labels, and handed on one by one. With `transparent` the sky
// gives way to a background of alpha 0, for compositing.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace capture {
class MovieSink;
struct FrameRange;
}

namespace zendra {
class MovieCamera;
}

namespace zendra::app {

class RenderProgress;

// What recording into a movie sink gave.
struct MovieSinkResult {
    bool ok = false;
    bool stopped = false;  // a stop signal ended it early; an MP4 is then not written
    std::string output;    // the sink's file or folder
    int frames = 0;        // frames written
    int total = 0;         // frames the movie has
    std::string error;
    std::string warning;   // the scene's sound file could not be used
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
// Movie frame `frame` (1-based) from the one before: every character steps once, `camera` (may be
// null) films the frame's pose of the scene's camera, then the world's loop runs one frame
// (`draw`: with the cameras drawn, `beforeDraw` called just before).
void StepMovie(int frame, MovieCamera* camera, bool draw, const std::function<void()>& beforeDraw = {});

// Plays the movie as a recording does into `sink` (MP4 or PNG frames, see capture/MovieSink.h)
// through the frame pipeline: `camera` draws into `target` and films the scene's camera (its size is the frames' size; made with
// an alpha channel when `transparent`), `uiCam` is hidden meanwhile, and the editor's look is
// restored afterwards. Each frame is reported to `progress`. On failure an earlier MP4 stays.
// Only the frames of `range` (its last frame within the movie) go to the sink; the frames before
// it are stepped and not drawn, but for the few that make its first frame the whole movie's.
MovieSinkResult RecordIntoSink(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                               engine::GameObject* uiCam, capture::MovieSink& sink, bool transparent,
                               RenderProgress& progress, const capture::FrameRange& range);

}  // namespace zendra::app
