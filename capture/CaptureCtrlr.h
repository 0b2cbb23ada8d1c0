#pragma once
// The movie capture controller (registered as SM.CaptureController). Its object is inactive
// except while a recording runs; then, once per rendered frame, it moves the recording one phase
// on: step every character once (prepareFrame), then have the writer grab the next rendered frame
// (captureFrame), until every active character has played its whole queue. The movie is declared
// at 30 frames per second whatever the rendering speed, so timed playback is not used.

#include <cstdint>
#include <memory>
#include <string>

#include "capture/AviCapture.h"
#include "capture/MovieCamera.h"
#include "capture/MovieSink.h"
#include "engine/Component.h"
#include "engine/Host.h"

namespace engine {
class GameObject;
class RenderTexture;
}

namespace zendra {

// The class-wide state of CaptureCtrlr, with its initial values.
struct CaptureCtrlrState {
    std::string dirPath;    // output folder of the current recording
    std::string folderError;  // why dirPath could not be made, for the save's message
    std::string lastMoviePath;
    capture::AviSaveResult lastSave;
    capture::MovieFormat format = capture::MovieFormat::avi;  // of the current recording
    // A render of part of the movie (`zendra render --frames`): movie frames firstFrame to
    // lastFrame, 1-based and inclusive (0: to the end), written to outPath when it is set.
    int firstFrame = 1;
    int lastFrame = 0;
    std::string outPath;
};

class CaptureCtrlr : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline CaptureCtrlrState state;
    int32_t imageQuality = 90;            // JPEG quality, 1 to 100
    engine::GameObject* UICam = nullptr;  // draws the 2D user interface; off while recording
    // The transparent-background camera (a child of the main camera): png frames on alpha 0 are
    // drawn by it into a target of their own, so the window keeps showing the scene.
    engine::GameObject* ShutCam = nullptr;
    static inline std::string& dirPath = state.dirPath;    // output folder of the current recording
    static inline std::string& folderError = state.folderError;
    int32_t tempVsync = 0;                // vertical-sync count saved at creation
    engine::ScreenOrientation scrOrientation = engine::ScreenOrientation::AutoRotation;
    int32_t framesInScene = 0;  // frames this recording captures
    int32_t currFrameInd = 0;   // movie frames stepped so far in this recording
    int32_t lastMovieFrame = 0; // 1-based movie frame the recording ends after

    // How long the controls stay hidden after a recording, seconds.
    static constexpr float ShowAnimBtnsDelay = 2.5f;

    void StartCapture();
    void CalculateFramesCount();
    void StopCapture();
    void SaveMovie();
    // Starts the routine run after a recording: hides the listed controls, shows them again
    // ShowAnimBtnsDelay seconds later and deactivates this object.
    void ShowAnimBtns();

    // Path of the movie of the current scene: dirPath + "/" + scene name + ".avi" (".mp4", or
    // the frames' folder "<scene>_frames" for the format of the current recording).
    static std::string MoviePath();
    // Format of the current (or last) recording, chosen from Settings when it starts.
    static inline capture::MovieFormat& format = state.format;
    static inline int& firstFrame = state.firstFrame;
    static inline int& lastFrame = state.lastFrame;
    static inline std::string& outPath = state.outPath;
    // Frames the whole movie has: the longest queue of an active character.
    static int MovieFrames();

    void Awake() override;
    void Update() override;  // the controller pass
    void OnDestroy() override;

    // The outcome of the last SaveMovie (the headless render command reports it).
    static inline std::string& lastMoviePath = state.lastMoviePath;
    static inline capture::AviSaveResult& lastSave = state.lastSave;

    static void Reset() { state = CaptureCtrlrState{}; }

private:
    // Frames that do not go into the AVI writer: its sink, the buffer they are read into where the
    // renderer cannot queue reads, the reader, and the transparent camera's target.
    std::unique_ptr<capture::MovieSink> sink_;
    std::unique_ptr<capture::FramePipeline> pipeline_;  // encodes for sink_, which outlives it
    capture::FrameBuffer frame_;
    std::function<bool(capture::FrameBuffer&)> reader_;
    std::shared_ptr<engine::RenderTexture> alphaTarget_;
    std::string sinkError_;
    std::unique_ptr<MovieCamera> movieCamera_;  // while recording: the scene's camera on the main one

    void StartSink();
    void GrabIntoSink();
    void EndSink();
    void CollectSinkFrames(bool waitAll);
    void SaveSinkMovie();
    void PrepareFramePass();
    void CaptureFramePass();
    static void HoldOrientation(engine::ScreenOrientation o);
};

}  // namespace zendra
