#pragma once
// Plays a script (ScriptLanguage.h) into the running editor. Each action becomes SDL events,
// pushed into SDL's own queue just before the loop reads it, so they take exactly the path of a
// mouse, a touch screen or a keyboard: SdlInput, the tap router, the gestures. Checks and shots
// run after a frame is drawn and before it is shown, so they see what the user would see.
//
// Frames: `tap` and `key` take one frame (press and release together); `drag` presses on one
// frame, makes one move on each of the next STEPS frames and releases on the frame after; `pinch`
// puts two fingers down, moves them on 10 frames and lifts them on the next; `wait N` takes N.
// The checks, `shot`, `pick`, `type` and `drop` follow at once (`type` and `drop` take one frame).

#include <SDL.h>

#include "engine/MathUtil.h"

#include <deque>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptLanguage.h"

namespace zendra::app {

class ScriptPlayer {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // A longer script is refused whole: scripts are typed or generated, never this long.
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;

    ScriptPlayer() = default;
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;
    ~ScriptPlayer();
    // Writes the frame just drawn as a PNG; false with the reason.
    using ShotWriter = std::function<bool(const std::string& path, std::string& error)>;

    // Reads and checks the whole script; false with "FILE:LINE: reason" or "FILE: reason".
    bool Load(const std::string& file, std::string& error);

    // Before the loop reads SDL's events: this frame's share of the running action.
    void BeginFrame(SDL_Window* window);
    // After drawing, before showing: the checks and shots that are due, then the next action's
    // plan. False once the script is over (every line ran, or one failed: see exitCode).
    bool EndFrame(SDL_Window* window, const ShotWriter& shot);
    // The editor is closing before the script ended.
    void Interrupted();

    // 0 when every line ran; 2 after a line that could not (its reason went to stderr).
    int exitCode() const { return exitCode_; }
    bool over() const { return over_; }

private:
    using Frame = std::vector<SDL_Event>;

    // Runs a check at once, or plans an action's frames; false after a failure.
    bool Start(const ScriptLine& l, SDL_Window* window, const ShotWriter& shot);
    bool Fail(const ScriptLine& l, const std::string& reason);
    void DiscardFrames();
    // The window point (top left origin) of a name, or a failure.
    bool PointOf(const ScriptLine& l, const std::string& name, SDL_Window* window, int& x, int& y);
    bool InWindow(const ScriptLine& l, SDL_Window* window, int x, int y);
    bool Check(const ScriptLine& l, std::string& reason) const;

    void PlanMouseDrag(SDL_Window* window, int x, int y, int dx, int dy, int steps, ScriptButton button);
    void PlanPinch(SDL_Window* window, int x, int y, float factor);

    std::string file_;
    std::string folder_;  // the script's folder: `drop` paths are relative to it
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    const ScriptLine* running_ = nullptr;  // the action whose frames are playing
    std::deque<Frame> frames_;             // the running action's events, one entry a frame
    int idleFrames_ = 0;                   // frames of a `wait` still to render
    std::optional<engine::Vec3> mark_;     // the ground point of the last `mark`, world space
    struct Look {
        int x = 0, y = 0, w = 0, h = 0;  // drawable pixels, origin bottom left
        std::vector<uint8_t> rgb;
    };
    std::optional<Look> look_;             // the picture of the last `look`
    // The box's pixels as the frame just drawn shows them; false when they cannot be read.
    static bool ReadBox(const Look& box, std::vector<uint8_t>& rgb);
    int exitCode_ = 0;
    bool over_ = false;
};

}  // namespace zendra::app
