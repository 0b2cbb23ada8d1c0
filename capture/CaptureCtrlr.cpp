#include "capture/CaptureCtrlr.h"

#include <algorithm>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "capture/AviCapture.h"
#include "capture/AviSound.h"
#include "capture/RecordingControls.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "core/IMenuCtrlr.h"
#include "core/IShadowsCtrlr.h"

namespace zendra {

void CaptureCtrlr::Awake() {
    SM::CaptureController = this;
    tempVsync = engine::Screen::vSyncCount;
    gameObject()->SetActive(false);
}

void CaptureCtrlr::Update() {
    if (!TimelineClass::RecordVideo) return;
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

void CaptureCtrlr::PrepareFramePass() {
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c) continue;
        c->Play();
        if (c->ShadowsCtrlrScript) c->ShadowsCtrlrScript->UpdatePos();
    }
    // Also with no character at all, so the next pass can end the recording instead of waiting.
    TimelineClass::PhaseOfRecord = RecordPhase::captureFrame;
}

void CaptureCtrlr::CaptureFramePass() {
    ++currFrameInd;
    if (currFrameInd > framesInScene) {
        if (SM::MenuCtrlrScript) {
            SM::MenuCtrlrScript->StopRecording();
        } else {
            TimelineClass::RecordVideo = false;
            StopCapture();
        }
        return;
    }
    // Only the phase this grab left behind is moved on: after a stop and a new start in the same
    // frame the new recording's start must not be skipped.
    capture::AviCapture::AddFrame(this, [] {
        if (TimelineClass::PhaseOfRecord == RecordPhase::none) TimelineClass::PhaseOfRecord = RecordPhase::prepareFrame;
    });
    TimelineClass::PhaseOfRecord = RecordPhase::none;
}

void CaptureCtrlr::StartCapture() {
    currFrameInd = 0;
    CalculateFramesCount();
    GameEventManager::TriggerShowPaths(0);
    SM::ShowOrHideCharDigits();
    if (UICam) UICam->SetActive(false);
    dirPath = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
    scrOrientation = engine::Host::current ? engine::Host::current->Orientation() : engine::ScreenOrientation::AutoRotation;
    if (!engine::Files::IsDirectory(dirPath) && !engine::Files::CreateDirectory(dirPath))
        engine::Log::Dev("CaptureCtrlr: could not create " + dirPath);
    capture::AviCapture::SetScreenSize(engine::Screen::width, engine::Screen::height);
    // The movie's name is decided when it is saved; until then it grows in the output folder.
    capture::AviCapture::streamFolder = dirPath;
    capture::AviCapture::PrepareVideo(imageQuality);
    engine::Screen::vSyncCount = 0;
}

void CaptureCtrlr::CalculateFramesCount() {
    framesInScene = 0;
    for (AnimsController* c : SM::AnimsControllers)
        if (c && c->gameObject()->activeInHierarchy()) framesInScene = std::max(framesInScene, c->TotalFrames());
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
    engine::Screen::vSyncCount = tempVsync;
    SaveMovie();
    ShowAnimBtns();
}

std::string CaptureCtrlr::MoviePath() { return dirPath + Constansts::Slash + SM::SceneName + ".avi"; }

void CaptureCtrlr::SaveMovie() {
    const std::string path = MoviePath();
    const std::string soundProblem =
        capture::AddSceneSoundToAvi(engine::Files::DataDir() + Constansts::Slash + "Sounds", SM::SceneName);
    capture::AviSaveResult result = capture::AviCapture::WriteMovie(path);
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
    RecordingControls::Show(false);
    engine::World::WaitSeconds(this, ShowAnimBtnsDelay, [this] {
        RecordingControls::Show(true);
        // A recording started meanwhile keeps its controller running.
        if (!TimelineClass::RecordVideo) gameObject()->SetActive(false);
    });
}

void CaptureCtrlr::HoldOrientation(engine::ScreenOrientation o) {
    if (engine::Host::current) engine::Host::current->SetOrientation(o);
}

}  // namespace zendra
