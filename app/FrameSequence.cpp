/*
 * Plays the scene's movie without a window's pace and passes its frames through an encoding
 * pipeline into a movie sink. RecordIntoSink opens the sink, puts the editor into its recording
 * look through scoped objects, starts the queues and steps from frame 1, since each step builds on
 * the one before. Finished frames are collected as they come, so their count can trail the frames
 * drawn until the last collect. A stop or the first error ends the loop, and the sink is then
 * aborted instead of finished.
 */
#include "app/FrameSequence.h"

#include <algorithm>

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
#include "capture/FramePipeline.h"
#include "capture/FrameRange.h"
#include "capture/MovieSink.h"
#include "capture/MovieCamera.h"
#include "engine/RenderHost.h"
#include "engine/World.h"
#include "render/Renderer.h"

namespace zendra::app {

namespace {

// World time per movie frame: 90 frames are 3 seconds. The characters advance by one Play call per
// frame, which takes no time.
constexpr float kFrameSeconds = 1.0f / 30.0f;
// The transparent background: the screenshot's light grey, alpha 0.
const engine::Vec4 kClearBackground{0.8f, 0.8f, 0.8f, 0.0f};

// The sky's look while the frames are made, and back.
struct BackgroundLook {
    engine::Camera& camera;
    engine::ClearFlags flags;
    engine::Vec4 background;

    // The initialisers save the look before the body changes it. For an opaque movie nothing
    // changes, and the destructor writes the same values back.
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

// ShowOrHideCharDigits takes no argument and so goes by state set elsewhere; keep the flag's
// change ahead of it, here and in the destructor.
MovieLook::MovieLook(engine::GameObject* uiCam) : uiCam_(uiCam) {
    TimelineClass::RecordVideo = true;
    GameEventManager::TriggerShowPaths(0);
    SM::ShowOrHideCharDigits();
    if (uiCam_) uiCam_->SetActive(false);
}

// Writes fixed values, not saved ones, so two of these must not overlap: the inner one's end would
// clear the recording flag and show the interface under the outer one.
MovieLook::~MovieLook() {
    TimelineClass::RecordVideo = false;
    GameEventManager::TriggerShowPaths(1);
    SM::ShowOrHideCharDigits();
    if (uiCam_) uiCam_->SetActive(true);
}

int StartMovie() {
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i)
        if (AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)]) c->SelectAnimation(0);
    // Inactive characters do not lengthen the movie: active queues of 90 and 150 frames beside an
    // inactive one of 200 give 150. With no active character the result is 0.
    int total = 0;
    for (AnimsController* c : SM::AnimsControllers)
        if (c && c->gameObject()->activeInHierarchy()) total = std::max(total, c->TotalFrames());
    return total;
}

// The order matters: characters step, their shadows follow, the camera films where they now stand,
// and only then does the world's loop run. An undrawn frame goes through all of this too, so later
// frames come out the same.
void StepMovie(int frame, MovieCamera* camera, bool draw, const std::function<void()>& beforeDraw) {
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c) continue;
        c->Play();
        if (c->ShadowsCtrlrScript) c->ShadowsCtrlrScript->UpdatePos();
    }
    // The pose depends only on the frame's number and where the characters now stand, so a range
    // films its frames as the whole movie does.
    if (camera) camera->Film(frame);
    engine::World::Frame(kFrameSeconds);
    if (draw && beforeDraw) beforeDraw();
    if (draw) DrawCameras();
    engine::World::EndOfFrame();
}

MovieSinkResult RecordIntoSink(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                               engine::GameObject* uiCam, capture::MovieSink& sink, bool transparent,
                               RenderProgress& progress, const capture::FrameRange& range) {
    MovieSinkResult r;
    r.output = sink.Output();
    engine::RenderHost* host = engine::RenderHost::current;
    // Tested before the sink is opened, so this return leaves nothing to abort.
    if (!host || !target) {
        r.error = "no renderer to draw the frames";
        return r;
    }
    if (!sink.Open(r.error)) {
        r.warning = sink.Warning();
        return r;
    }
    r.warning = sink.Warning();
    camera.targetTexture = target;
    {
        // Locals die in reverse order at the block's end: the pipeline first, then the camera's
        // look, then the editor's. All are gone before the sink is aborted or finished below.
        MovieLook look(uiCam);
        BackgroundLook background(camera, transparent);
        MovieCamera filming(&camera);
        const int movie = StartMovie();
        // A `last` of 0 means the movie's end. In a movie of 100 frames, 20 to 40 gives 21 frames,
        // 20 to 0 gives 81, and a `first` of 120 gives 0, not a negative total.
        const int first = std::max(1, range.first);
        const int last = range.last > 0 ? std::min(range.last, movie) : movie;
        r.total = std::max(0, last - first + 1);
        capture::FramePipeline pipeline(capture::SinkPipelineSetup(sink, target->width, target->height));
        engine::PixelImage img;  // for a renderer that cannot queue its reads
        int collected = 0;
        const auto collect = [&](bool waitAll) {
            pipeline.Collect(
                [&](capture::EncodedFrame&& f) {
                    // The first error is kept and stops the count, but chunks are still recycled
                    // after it.
                    if (!f.error.empty() && r.error.empty()) r.error = f.error;
                    if (r.error.empty()) ++collected;
                    pipeline.Recycle(std::move(f.chunk));
                },
                waitAll);
            r.frames = collected;
            progress.Frames(collected, r.total);
        };
        for (int k = 1; k <= last && r.error.empty(); ++k) {
            if (StopRequested()) {
                r.stopped = true;
                break;
            }
            if (k < first) {
                // Warm-up frames are drawn but not grabbed. With a warm-up of 2 and a `first` of
                // 20, drawing would start at frame 18.
                StepMovie(k, &filming, k + capture::kRangeWarmUpFrames >= first);
                continue;
            }
            StepMovie(k, &filming, true, [&] { pipeline.BeforeDraw(); });
            // A renderer that queues reads delivers the pixels through a later collect; otherwise
            // they are read at once and added by hand.
            if (pipeline.Queues()) {
                if (!pipeline.Grab(target.get())) r.error = "frame " + std::to_string(k) + " could not be read back";
            } else if (host->ReadPixels(target.get(), 0, 0, target->width, target->height, 4, img)) {
                pipeline.Add(capture::FrameView{img.pixels.data(), img.width, img.height, 4, !img.topDown});
            } else {
                r.error = "frame " + std::to_string(k) + " could not be read back";
            }
            collect(false);
            // The first frames have compiled every shader the movie draws with.
            if (k == first + 1) render::Renderer::ReleaseShaderCompiler();
        }
        // What was drawn before a stop is still written: a PNG sequence keeps those frames.
        collect(true);
        // Asked only after the waiting collect, when no read is outstanding. An earlier error
        // takes precedence.
        if (r.error.empty() && pipeline.LostReads() > 0)
            r.error = std::to_string(pipeline.LostReads()) + " frames could not be read back";
    }
    progress.Finish(r.frames, r.total);
    // A stop leaves `error` empty, so callers tell it from a failure by `stopped`; `ok` becomes
    // true only after Finish succeeds.
    if (r.stopped || !r.error.empty()) {
        sink.Abort();
        return r;
    }
    if (!sink.Finish(r.error)) return r;
    r.ok = true;
    return r;
}

}  // namespace zendra::app
