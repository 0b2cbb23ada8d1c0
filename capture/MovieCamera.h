#pragma once
// The scene's movie camera put on the camera that films a movie: each movie frame the filming
// camera takes the pose of that frame (and its field of view, shared with the cameras that ride on
// it, such as the transparent-background one), and when the movie is done the view the user had
// comes back. A scene without camera keys leaves the camera alone, so its movie is what it was.

#include <optional>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {
class Camera;
}

namespace zendra {

class MovieCamera {
public:
    // `camera` may be null (nothing is filmed).
    explicit MovieCamera(engine::Camera* camera);
    ~MovieCamera();
    MovieCamera(const MovieCamera&) = delete;
    MovieCamera& operator=(const MovieCamera&) = delete;

    // Puts the camera at the pose of 1-based movie frame `frame`, the characters standing as they
    // do for it now. Nothing when the scene has no camera keys.
    void Film(int frame);
    // Puts back the view the camera had before the first Film (once; the destructor calls it).
    void Restore();
    // Lets go of the camera without touching it, for a camera that is being destroyed.
    void Forget();

private:
    struct Saved {
        engine::Camera* camera;
        float fieldOfView;
    };
    engine::Camera* camera_;
    std::optional<engine::Vec3> localPosition_;  // set once the camera was moved
    engine::Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Saved> lenses_;  // the camera and those below it
};

}  // namespace zendra
