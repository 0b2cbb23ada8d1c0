#pragma once
// A scene's movie as H.264 in an MP4 file, "ZendraShots/<scene>.mp4" below the storage folder:
// the same frames as the AVI recording, encoded in process as they are drawn.

#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace zendra::app {

struct Mp4MovieResult {
    bool ok = false;
    bool stopped = false;  // a stop signal ended it early; no movie was written
    std::string path;      // the movie's file
    int frames = 0;        // frames encoded
    int total = 0;         // frames the movie has
    std::string error;
};

// `camera` draws into `target` (its size is the movie's; both sides even); `uiCam` is hidden
// meanwhile; `quality` 1 to 100. Progress goes to stderr. On failure an earlier movie stays.
Mp4MovieResult RecordMp4Movie(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                              engine::GameObject* uiCam, int quality);

}  // namespace zendra::app
