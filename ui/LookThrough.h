#pragma once
// "Look through": the editor's view becomes the movie camera, sampled at the movie frame the
// paths mode shows (the time ruler's, or the one playing), until it is switched off, the paths
// mode is left, the menu opens, a recording starts or the last camera key goes. The user's own
// view is kept when it starts and put back exactly when it ends; turns and zooms made meanwhile
// are dropped with it.

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Camera;
}

namespace zendra {

class zoomer;

class LookThrough : public engine::Component {
public:
    static LookThrough* Current();

    engine::Camera* camera = nullptr;  // the editor's main camera, on whose object this lives
    zoomer* view = nullptr;            // its rig
    std::function<int()> shownFrame;   // the 1-based movie frame shown while not playing

    bool On() const { return kept_.has_value(); }
    // False when it cannot start: no camera keys, or no rig.
    bool Set(bool on);
    // The 1-based movie frame it films now.
    int Frame() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Kept {
        engine::Vec3 centre{0.0f};
        engine::Quat yaw{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Quat pitch{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vec3 camPosition{0.0f};
        engine::Quat camRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 50.0f;
    };
    std::optional<Kept> kept_;
};

}  // namespace zendra
