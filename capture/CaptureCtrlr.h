#pragma once
// The movie capture controller (registered as SM.CaptureController). Its object is inactive
// except while a recording runs; then, once per rendered frame, it moves the recording one phase
// on: step every character once (prepareFrame), then have the writer grab the next rendered frame
// (captureFrame), until every active character has played its whole queue. The movie is declared
// at 30 frames per second whatever the rendering speed, so timed playback is not used.

#include <cstdint>
#include <string>

#include "capture/AviCapture.h"
#include "engine/Component.h"
#include "engine/Host.h"

namespace engine {
class GameObject;
}

namespace zendra {

// The class-wide state of CaptureCtrlr, with its initial values.
struct CaptureCtrlrState {
    std::string dirPath;    // output folder of the current recording
    std::string lastMoviePath;
    capture::AviSaveResult lastSave;
};

class CaptureCtrlr : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline CaptureCtrlrState state;
    int32_t imageQuality = 90;            // JPEG quality, 1 to 100
    engine::GameObject* UICam = nullptr;  // draws the 2D user interface; off while recording
    static inline std::string& dirPath = state.dirPath;    // output folder of the current recording
    int32_t tempVsync = 0;                // vertical-sync count saved at creation
    engine::ScreenOrientation scrOrientation = engine::ScreenOrientation::AutoRotation;
    int32_t framesInScene = 0;  // frames this recording captures
    int32_t currFrameInd = 0;   // frames requested so far in this recording

    // How long the controls stay hidden after a recording, seconds.
    static constexpr float ShowAnimBtnsDelay = 2.5f;

    void StartCapture();
    void CalculateFramesCount();
    void StopCapture();
    void SaveMovie();
    // Starts the routine run after a recording: hides the listed controls, shows them again
    // ShowAnimBtnsDelay seconds later and deactivates this object.
    void ShowAnimBtns();

    // Path of the movie of the current scene: dirPath + "/" + scene name + ".avi".
    static std::string MoviePath();

    void Awake() override;
    void Update() override;  // the controller pass

    // The outcome of the last SaveMovie (the headless render command reports it).
    static inline std::string& lastMoviePath = state.lastMoviePath;
    static inline capture::AviSaveResult& lastSave = state.lastSave;

    static void Reset() { state = CaptureCtrlrState{}; }

private:
    void PrepareFramePass();
    void CaptureFramePass();
    static void HoldOrientation(engine::ScreenOrientation o);
};

}  // namespace zendra
