#include "app/FrameSequence.h"

#include <algorithm>
#include <cstdio>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "app/RenderCommand.h"
#include "app/RenderProgress.h"
#include "core/Constansts.h"
#include "core/GameEventManager.h"
#include "core/IShadowsCtrlr.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "capture/MovieSink.h"
#include "engine/RenderHost.h"
#include "engine/World.h"

namespace zendra::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
// The transparent background: the screenshot's light grey, alpha 0.
const engine::Vec4 kClearBackground{0.8f, 0.8f, 0.8f, 0.0f};

// The sky's look while the frames are made, and back.
struct BackgroundLook {
    engine::Camera& camera;
    engine::ClearFlags flags;
    engine::Vec4 background;

    BackgroundLook(engine::Camera& cam, bool transparent)
        : camera(cam), flags(cam.clearFlags), background(cam.backgroundColor) {
        if (transparent) {
            camera.clearFlags = engine::ClearFlags::SolidColor;
            camera.backgroundColor = kClearBackground;
        }
    }
    ~BackgroundLook() {
        camera.clearFlags = flags;
        camera.backgroundColor = background;
    }
};

}  // namespace

MovieLook::MovieLook(engine::GameObject* uiCam) : uiCam_(uiCam) {
    TimelineClass::RecordVideo = true;
    GameEventManager::TriggerShowPaths(0);
    SM::ShowOrHideCharDigits();
    if (uiCam_) uiCam_->SetActive(false);
}

MovieLook::~MovieLook() {
    TimelineClass::RecordVideo = false;
    GameEventManager::TriggerShowPaths(1);
    SM::ShowOrHideCharDigits();
    if (uiCam_) uiCam_->SetActive(true);
}

int StartMovie() {
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i)
        if (AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)]) c->SelectAnimation(0);
    int total = 0;
    for (AnimsController* c : SM::AnimsControllers)
        if (c && c->gameObject()->activeInHierarchy()) total = std::max(total, c->TotalFrames());
    return total;
}

void StepMovie(bool draw) {
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c) continue;
        c->Play();
        if (c->ShadowsCtrlrScript) c->ShadowsCtrlrScript->UpdatePos();
    }
    engine::World::Frame(kFrameSeconds);
    if (draw) DrawCameras();
    engine::World::EndOfFrame();
}

MovieSinkResult RecordIntoSink(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                               engine::GameObject* uiCam, capture::MovieSink& sink, bool transparent,
                               RenderProgress& progress) {
    MovieSinkResult r;
    r.output = sink.Output();
    if (!target) {
        r.error = "no renderer to draw the frames";
        return r;
    }
    if (!sink.Open(r.error)) {
        r.warning = sink.Warning();
        return r;
    }
    r.warning = sink.Warning();
    const MovieFramesResult played = PlayMovieFrames(
        camera, target, uiCam, transparent, sink.Channels(),
        [&](const engine::PixelImage& img, int k, int total, std::string& error) {
            const capture::FrameView view{img.pixels.data(), img.width, img.height, img.channels, !img.topDown};
            if (!sink.AddFrame(view, error)) return false;
            progress.Frames(k, total);
            return true;
        });
    progress.Finish(played.frames, played.total);
    r.stopped = played.stopped;
    r.frames = played.frames;
    r.total = played.total;
    if (!played.ok) {
        r.error = played.error;
        sink.Abort();
        return r;
    }
    if (!sink.Finish(r.error)) return r;
    r.ok = true;
    return r;
}

MovieFramesResult PlayMovieFrames(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                                  engine::GameObject* uiCam, bool transparent, int channels,
                                  const MovieFrameSink& sink) {
    MovieFramesResult r;
    engine::RenderHost* host = engine::RenderHost::current;
    if (!host || !target) {
        r.error = "no renderer to draw the frames";
        return r;
    }
    camera.targetTexture = target;
    MovieLook look(uiCam);
    BackgroundLook background(camera, transparent);
    r.total = StartMovie();

    engine::PixelImage img;
    for (int k = 1; k <= r.total; ++k) {
        if (StopRequested()) {
            r.stopped = true;
            return r;
        }
        StepMovie(true);
        if (!host->ReadPixels(target.get(), 0, 0, target->width, target->height, channels, img)) {
            r.error = "frame " + std::to_string(k) + " could not be read back";
            return r;
        }
        if (!sink(img, k, r.total, r.error)) return r;
        r.frames = k;
    }
    r.ok = true;
    return r;
}

}  // namespace zendra::app
