/*
 * Moves the filming camera to each frame's sampled pose and later puts the user's view back. The
 * first Film that finds a pose saves position, rotation and fields of view. Restore writes them
 * back and clears the save, so a later Film would save afresh.
 */
#include "capture/MovieCamera.h"

#include "animation/SceneCamera.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

void Lenses(engine::Transform& t, std::vector<engine::Camera*>& out) {
    if (auto* c = t.gameObject()->GetComponent<engine::Camera>()) out.push_back(c);
    for (engine::Transform* child : t.children()) Lenses(*child, out);
}

}  // namespace

MovieCamera::MovieCamera(engine::Camera* camera) : camera_(camera) {}

MovieCamera::~MovieCamera() { Restore(); }

void MovieCamera::Restore() {
    if (!camera_ || !localPosition_) return;
    engine::Transform& t = camera_->gameObject()->transform();
    t.localPosition = *localPosition_;
    t.localRotation = localRotation_;
    for (const Saved& s : lenses_) s.camera->fieldOfView = s.fieldOfView;
    localPosition_.reset();
    lenses_.clear();
}

void MovieCamera::Forget() {
    // With camera and save both dropped, the destructor's Restore returns at once.
    camera_ = nullptr;
    localPosition_.reset();
    lenses_.clear();
}

void MovieCamera::Film(int frame) {
    if (!camera_) return;
    const std::optional<CameraPose> pose = SceneCamera::Sample(frame);
    if (!pose) return;
    engine::Transform& t = camera_->gameObject()->transform();
    // A set localPosition_ marks the save as taken, so later frames do not overwrite the user's
    // view with a movie pose.
    if (!localPosition_) {
        localPosition_ = t.localPosition.value();
        localRotation_ = t.localRotation.value();
        std::vector<engine::Camera*> cams;
        Lenses(t, cams);
        for (engine::Camera* c : cams) lenses_.push_back({c, c->fieldOfView});
    }
    ApplyCameraPose(*pose, *camera_);
    for (const Saved& s : lenses_) s.camera->fieldOfView = pose->fieldOfView;
}

}  // namespace zendra
