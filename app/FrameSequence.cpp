#include "app/FrameSequence.h"

#include <algorithm>
#include <cstdio>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "app/RenderCommand.h"
#include "core/Constansts.h"
#include "core/GameEventManager.h"
#include "core/IShadowsCtrlr.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RenderHost.h"
#include "engine/World.h"

namespace zendra::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
// The transparent background: the screenshot's light grey, alpha 0.
const engine::Vec4 kClearBackground{0.8f, 0.8f, 0.8f, 0.0f};

std::string FrameName(const std::string& scene, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return scene + "_" + digits + ".png";
}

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

bool IsSequenceFrameName(const std::string& scene, const std::string& file) {
    const std::string head = scene + "_", tail = ".png";
    if (file.size() < head.size() + 4 + tail.size()) return false;
    if (file.compare(0, head.size(), head) != 0 || file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return std::all_of(file.begin() + static_cast<long>(head.size()), file.end() - static_cast<long>(tail.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

FrameSequenceResult RecordFrameSequence(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                                        engine::GameObject* uiCam, bool transparent) {
    FrameSequenceResult r;
    const std::string scene = SM::SceneName;
    r.folder = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir + Constansts::Slash + scene + "_frames";
    if (!engine::Files::IsDirectory(r.folder) && !engine::Files::CreateDirectory(r.folder)) {
        r.error = "cannot create the folder " + r.folder;
        return r;
    }
    // A longer earlier sequence of this scene would leave its last images behind ours.
    for (const std::string& file : engine::Files::List(r.folder, ".png"))
        if (IsSequenceFrameName(scene, file)) engine::Files::Delete(r.folder + Constansts::Slash + file);

    const std::string folder = r.folder;
    const int channels = transparent ? 4 : 3;
    const MovieFramesResult played = PlayMovieFrames(
        camera, target, uiCam, transparent, channels,
        [&](const engine::PixelImage& img, int k, int total, std::string& error) {
            const auto png =
                engine::ImageCodec::EncodePng(img.pixels.data(), img.width, img.height, channels, !img.topDown);
            const std::string path = folder + Constansts::Slash + FrameName(scene, k);
            std::string why;
            if (!engine::Files::WriteAll(path, png, &why)) {
                error = "cannot write " + path + ": " + why;
                return false;
            }
            if (k % 10 == 0 || k == total) {
                std::fprintf(stderr, "\rrender %d/%d frames", k, total);
                std::fflush(stderr);
            }
            return true;
        });
    r.ok = played.ok;
    r.stopped = played.stopped;
    r.frames = played.frames;
    r.total = played.total;
    r.error = played.error;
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
    if (r.total > 0) std::fprintf(stderr, "\n");
    r.ok = true;
    return r;
}

}  // namespace zendra::app
