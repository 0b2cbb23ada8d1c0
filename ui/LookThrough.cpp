/*
 * While a saved copy of the rig exists, LateUpdate samples the scene camera at Frame() and writes
 * that pose onto the editor's camera. The copy, kept_, is also the on flag, so being on and having
 * a view to return to cannot disagree. LateUpdate rechecks the starting conditions as well and
 * ends through Set(false) once they fail.
 */
#include "ui/LookThrough.h"

#include <algorithm>

#include "animation/AnimsController.h"
#include "animation/SceneCamera.h"
#include "animation/TimelineClass.h"
#include "capture/SoundPlayback.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/View.h"
#include "ui/Zoomer.h"

namespace zendra {

namespace {

LookThrough* current = nullptr;

// Where the paths mode lets the movie camera be looked through.
bool Allowed() {
    return !View::mode.menu && View::mode.mode == EditModes::PathsEdit && !TimelineClass::RecordVideo &&
           SceneCamera::HasKeys();
}

}  // namespace

LookThrough* LookThrough::Current() { return current; }

void LookThrough::Awake() { current = this; }

void LookThrough::OnDestroy() {
    if (current == this) current = nullptr;
}

int LookThrough::Frame() const {
    if (TimelineClass::Play) {
        // Playing: where the active character's queue stands, as the sound follows it.
        const int active = SM::ActiveAnimController;
        // An index out of range or an empty slot falls through to the frame used when not playing.
        // Queue frames count from 0 here, so queue frame 0 gives movie frame 1.
        if (active >= 0 && active < SM::CharactersCount())
            if (const AnimsController* c = SM::AnimsControllers[static_cast<size_t>(active)])
                return static_cast<int>(capture::QueueFrameOf(c->Queue(), c->currAnim, c->cyclesLeft, c->currFrameInd,
                                                              c->inbetwNum)) +
                       1;
    }
    return std::max(shownFrame ? shownFrame() : 1, 1);
}

bool LookThrough::Set(bool on) {
    if (on == On()) return true;
    // This guards both directions: with part of the rig gone, switching off also returns false and
    // kept_ stays set.
    if (!view || !view->RotTarg || !view->XTarg || !view->Cam || !camera) return false;
    if (on) {
        if (!Allowed()) return false;
        kept_ = Kept{view->RotTarg->position(), view->RotTarg->localRotation, view->XTarg->localRotation,
                     view->Cam->localPosition, view->Cam->localRotation, camera->fieldOfView};
        // Applies the first pose at once instead of waiting for the next frame's pass.
        LateUpdate();
        return true;
    }
    // Copied out first, because the reset destroys the stored value.
    const Kept k = *kept_;
    kept_.reset();
    view->RotTarg->SetPosition(k.centre);
    view->RotTarg->localRotation = k.yaw;
    view->XTarg->localRotation = k.pitch;
    view->Cam->localPosition = k.camPosition;
    view->Cam->localRotation = k.camRotation;
    camera->fieldOfView = k.fieldOfView;
    return true;
}

void LookThrough::LateUpdate() {
    if (!On()) return;
    if (!Allowed()) {
        Set(false);
        return;
    }
    if (const std::optional<CameraPose> pose = SceneCamera::Sample(Frame())) ApplyCameraPose(*pose, *camera);
}

}  // namespace zendra
