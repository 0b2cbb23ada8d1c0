#include "capture/CaptureCtrlr.h"

#include <algorithm>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "capture/AviCapture.h"
#include "capture/AviSound.h"
#include "capture/FrameRange.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "core/IShadowsCtrlr.h"

namespace zendra {


void CaptureCtrlr::Awake() {
    SM::CaptureController = this;
    // StartCapture sets the count to 0 for the recording, and StopCapture puts this value back.
    tempVsync = engine::Screen::vSyncCount;
    gameObject()->SetActive(false);
}

void CaptureCtrlr::Update() {
    if (!TimelineClass::RecordVideo) return;
    // In the start phase scrOrientation may still hold an earlier recording's value, so it is
    // applied only after StartCapture has read the current one.
    if (TimelineClass::PhaseOfRecord != RecordPhase::start) HoldOrientation(scrOrientation);
    switch (TimelineClass::PhaseOfRecord) {
    case RecordPhase::start:
        StartCapture();
        HoldOrientation(scrOrientation);
        TimelineClass::PhaseOfRecord = RecordPhase::prepareFrame;
        break;
    case RecordPhase::prepareFrame:
        PrepareFramePass();
        break;
    case RecordPhase::captureFrame:
        CaptureFramePass();
        break;
    case RecordPhase::none:
    case RecordPhase::stop:
        break;  // a grab is pending; its routine moves the phase on
    }
}

void CaptureCtrlr::OnDestroy() {
    // The camera may go before this controller when the scene is torn down mid-recording.
    if (movieCamera_) movieCamera_->Forget();
}

void CaptureCtrlr::PrepareFramePass() {
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c) continue;
        c->Play();
        if (c->ShadowsCtrlrScript) c->ShadowsCtrlrScript->UpdatePos();
    }
    // The step made the movie's frame currFrameInd + 1, which the next pass grabs.
    if (movieCamera_) movieCamera_->Film(currFrameInd + 1);
    // Also with no character at all, so the next pass can end the recording instead of waiting.
    TimelineClass::PhaseOfRecord = RecordPhase::captureFrame;
}

void CaptureCtrlr::CaptureFramePass() {
    ++currFrameInd;
    if (currFrameInd > lastMovieFrame) {
        TimelineClass::RecordVideo = false;
        StopCapture();
        return;
    }
    // Only the phase this grab left behind is moved on: after a stop and a new start in the same
    // frame the new recording's start must not be skipped.
    auto then = [] {
        if (TimelineClass::PhaseOfRecord == RecordPhase::none) TimelineClass::PhaseOfRecord = RecordPhase::prepareFrame;
    };
    if (currFrameInd < firstFrame) {
        // Before the range the movie is stepped, not grabbed; the last frames before it are drawn
        // so that its first frame is made as the whole movie makes it.
        if (currFrameInd + capture::kRangeWarmUpFrames >= firstFrame) {
            engine::World::WaitEndOfFrame(this, then);
            TimelineClass::PhaseOfRecord = RecordPhase::none;
        } else {
            TimelineClass::PhaseOfRecord = RecordPhase::prepareFrame;
        }
        return;
    }
    if (format == capture::MovieFormat::avi) {
        capture::AviCapture::AddFrame(this, then);
    } else {
        engine::World::WaitEndOfFrame(this, [this, then] {
            GrabIntoSink();
            then();
        });
    }
    TimelineClass::PhaseOfRecord = RecordPhase::none;
}

void CaptureCtrlr::StartCapture() {
    currFrameInd = 0;
    movieCamera_ = std::make_unique<MovieCamera>(engine::Camera::main());
    CalculateFramesCount();
    GameEventManager::TriggerShowPaths(0);
    SM::ShowOrHideCharDigits();
    if (UICam) UICam->SetActive(false);
    dirPath = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
    scrOrientation = engine::Host::current ? engine::Host::current->Orientation() : engine::ScreenOrientation::AutoRotation;
    folderError.clear();
    if (!engine::Files::CreateDirectory(dirPath, &folderError))
        engine::Log::Dev("CaptureCtrlr: could not create " + dirPath + ": " + folderError);
    format = capture::MovieFormatOf(Settings::RecordFormat).value_or(capture::MovieFormat::avi);
    if (format == capture::MovieFormat::avi) {
        capture::AviCapture::SetScreenSize(engine::Screen::width, engine::Screen::height);
        // The movie's name is decided when it is saved; until then it grows in the output folder.
        capture::AviCapture::streamFolder = dirPath;
        capture::AviCapture::PrepareVideo(imageQuality);
    } else {
        StartSink();
    }
    engine::Screen::vSyncCount = 0;
}

void CaptureCtrlr::StartSink() {
    EndSink();
    sinkError_.clear();
    capture::MovieTarget t;
    t.format = format;
    t.outputFolder = dirPath;
    t.soundsFolder = engine::Files::DataDir() + Constansts::Slash + "Sounds";
    t.scene = SM::SceneName;
    t.width = engine::Screen::width;
    t.height = engine::Screen::height;
    t.quality = imageQuality;
    t.transparent = format == capture::MovieFormat::png && Settings::RecordTransparent;
    sink_ = capture::MakeMovieSink(t);
    if (!sink_ || !sink_->Open(sinkError_)) {
        if (sinkError_.empty()) sinkError_ = "no writer for this format";
        if (sink_) sink_->Abort();
        sink_.reset();
        framesInScene = lastMovieFrame = 0;  // the first capture pass ends it and says why
        return;
    }
    pipeline_ = std::make_unique<capture::FramePipeline>(
        capture::SinkPipelineSetup(*sink_, engine::Screen::width, engine::Screen::height));
    engine::Camera* shut = ShutCam ? ShutCam->GetComponent<engine::Camera>() : nullptr;
    if (t.transparent && shut) {
        alphaTarget_ = std::make_shared<engine::RenderTexture>(t.width, t.height, true);
        shut->targetTexture = alphaTarget_;
        ShutCam->SetActive(true);
        reader_ = capture::RenderHostReader(alphaTarget_);
    } else {
        reader_ = capture::AviCapture::screenReader;
    }
}

void CaptureCtrlr::GrabIntoSink() {
    if (!sink_) return;
    if (pipeline_->Queues()) {
        // Through the renderer's ring of pixel buffers: the encoders read the frame where it lands.
        if (!pipeline_->Grab(alphaTarget_.get())) {
            engine::Log::Dev("CaptureCtrlr: the screen could not be read, frame skipped");
            return;
        }
        // The shutter camera draws into its target again next frame; a renderer that copies only
        // at the map must copy now.
        if (alphaTarget_) pipeline_->BeforeDraw();
        CollectSinkFrames(false);
        return;
    }
    const capture::FramePipelineSetup& size = pipeline_->Setup();
    if (frame_.width != size.width || frame_.height != size.height || frame_.channels != sink_->Channels())
        frame_.Allocate(size.width, size.height, sink_->Channels());
    if (!reader_ || !reader_(frame_)) {
        engine::Log::Dev("CaptureCtrlr: the screen could not be read, frame skipped");
        return;
    }
    pipeline_->Add(frame_.View());
    CollectSinkFrames(false);
}

void CaptureCtrlr::CollectSinkFrames(bool waitAll) {
    if (!pipeline_) return;
    pipeline_->Collect(
        [this](capture::EncodedFrame&& f) {
            if (!f.error.empty() && sinkError_.empty()) {
                // The movie cannot go on; what was written so far is reported when it is saved.
                sinkError_ = f.error;
                lastMovieFrame = currFrameInd;
                framesInScene = std::max(0, currFrameInd - std::max(1, firstFrame) + 1);
            }
            pipeline_->Recycle(std::move(f.chunk));
        },
        waitAll);
}

void CaptureCtrlr::EndSink() {
    CollectSinkFrames(true);
    pipeline_.reset();
    if (alphaTarget_ && ShutCam) {
        if (auto* shut = ShutCam->GetComponent<engine::Camera>()) shut->targetTexture = nullptr;
        ShutCam->SetActive(false);
    }
    alphaTarget_.reset();
    reader_ = nullptr;
}

void CaptureCtrlr::SaveSinkMovie() {
    EndSink();
    const std::string path = MoviePath();
    lastMoviePath = path;
    lastSave = capture::AviSaveResult{};
    const bool png = format == capture::MovieFormat::png;
    std::string error = sinkError_;
    // An earlier sinkError_ takes precedence and keeps Finish from being called. If Finish fails
    // without giving a reason, a general one is filled in, since an empty error counts as success
    // below.
    if (sink_ && error.empty() && !sink_->Finish(error) && error.empty()) error = "the movie could not be finished";
    if (sink_ && !error.empty()) sink_->Abort();
    // The warning and frame count are taken from the sink before it is released.
    const std::string warning = sink_ ? sink_->Warning() : "";
    lastSave.frames = sink_ ? static_cast<uint32_t>(sink_->Frames()) : 0;
    sink_.reset();
    if (!error.empty()) {
        lastSave.error = error;
        engine::Log::Dev("CaptureCtrlr: " + path + ": " + error);
        DebugDisplay::DisplayError((png ? "frames not saved: " : "movie not saved: ") + error);
        return;
    }
    lastSave.ok = true;
    // With ok set, this field carries a warning, so a caller must test ok and not whether error is
    // empty.
    lastSave.error = warning;
    DebugDisplay::DisplayText(std::string("[000077]") + (png ? "frames saved to " : "mp4 saved to ") + path, 1, 1, 1, 1, 2);
    if (!warning.empty()) DebugDisplay::DisplayWarning("movie saved without sound: " + warning);
}

int CaptureCtrlr::MovieFrames() {
    int frames = 0;
    for (AnimsController* c : SM::AnimsControllers)
        if (c && c->gameObject()->activeInHierarchy()) frames = std::max(frames, c->TotalFrames());
    return frames;
}

void CaptureCtrlr::CalculateFramesCount() {
    const int movie = MovieFrames();
    lastMovieFrame = lastFrame > 0 ? std::min(lastFrame, movie) : movie;
    framesInScene = std::max(0, lastMovieFrame - std::max(1, firstFrame) + 1);
}

void CaptureCtrlr::StopCapture() {
    // Stopped before the first pass prepared it: prepared now, so an empty movie of this scene is
    // saved in the output folder rather than the frames left from the previous recording.
    if (TimelineClass::PhaseOfRecord == RecordPhase::start) {
        StartCapture();
        TimelineClass::PhaseOfRecord = RecordPhase::none;
    }
    GameEventManager::TriggerShowPaths(1);
    SM::ShowOrHideCharDigits();
    if (UICam) UICam->SetActive(true);
    movieCamera_.reset();  // the user's view comes back
    engine::Screen::vSyncCount = tempVsync;
    SaveMovie();
    ShowAnimBtns();
}

std::string CaptureCtrlr::MoviePath() {
    if (!outPath.empty()) return outPath;
    const std::string movie = capture::MovieOutputPath(format, dirPath, SM::SceneName);
    if (firstFrame <= 1 && lastFrame == 0) return movie;
    // A part of the movie goes beside it, named for its frames, so the whole movie is never replaced by a part.
    const std::string ext = movie.substr(movie.rfind('.'));
    return capture::ChunkFileName(movie.substr(0, movie.size() - ext.size()),
                                  {std::max(1, firstFrame), lastFrame > 0 ? std::min(lastFrame, MovieFrames()) : MovieFrames()},
                                  ext);
}

void CaptureCtrlr::SaveMovie() {
    if (format != capture::MovieFormat::avi) {
        SaveSinkMovie();
        return;
    }
    const std::string path = MoviePath();
    const std::string soundProblem =
        capture::AddSceneSoundToAvi(engine::Files::DataDir() + Constansts::Slash + "Sounds", SM::SceneName,
                                    std::max(1, firstFrame));
    capture::AviSaveResult result = capture::AviCapture::WriteMovie(path);
    // The folder's own failure says why (a read-only disk), not the file's that followed from it.
    if (!result.ok && !folderError.empty()) result.error = folderError;
    if (result.ok && !soundProblem.empty()) {
        result.error = result.error.empty() ? soundProblem : result.error + "; " + soundProblem;
    }
    if (!result.error.empty()) engine::Log::Dev("CaptureCtrlr: " + path + ": " + result.error);
    if (result.ok)
        DebugDisplay::DisplayText("[000077]avi saved to " + dirPath + "\nopen it by [FFFF00]VLC player", 1, 1, 1, 1, 2);
    else
        DebugDisplay::DisplayError("movie not saved: " + result.error);
    if (result.ok && !soundProblem.empty()) DebugDisplay::DisplayWarning("movie saved without sound: " + soundProblem);
    lastMoviePath = path;
    lastSave = std::move(result);
}

void CaptureCtrlr::ShowAnimBtns() {
    if (engine::Host::current) engine::Host::current->SetOrientation(engine::ScreenOrientation::AutoRotation);
    // The editing controls stay away while the saved-movie message is read.
    engine::World::WaitSeconds(this, ShowAnimBtnsDelay, [this] {
        GameEventManager::TriggerRecordingDone();
        // A recording started meanwhile keeps its controller running.
        if (!TimelineClass::RecordVideo) gameObject()->SetActive(false);
    });
}

void CaptureCtrlr::HoldOrientation(engine::ScreenOrientation o) {
    if (engine::Host::current) engine::Host::current->SetOrientation(o);
}

}  // namespace zendra
