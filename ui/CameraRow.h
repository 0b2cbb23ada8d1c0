#pragma once
// The movie camera's row under the time ruler in the paths mode: a mark per camera key at its
// movie frame (tap selects it, a drag moves it in time), the controls that set a key from the
// current view, step between keys, delete one, ease it (the key timing picker), make it a cut or
// let it follow a character, and "look through", which shows the movie camera in the editor.
// A press or drag on the row itself shows that movie frame through the movie camera.
//
// Looking through is ui/LookThrough's, on the main camera: it goes on while the row is hidden
// for playing, so the scene plays through the movie camera.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CameraKey.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Camera;
class GameObject;
class UIButton;
class UILabel;
class Transform;
}  // namespace engine

namespace zendra {

class KeyTimingPicker;
class LookThrough;
class TimeRuler;
class zoomer;

class CameraRow : public engine::Component {
public:
    static CameraRow* Current();

    TimeRuler* ruler = nullptr;
    engine::Camera* camera = nullptr;  // the editor's main camera
    zoomer* view = nullptr;            // its rig
    LookThrough* look = nullptr;       // on the camera
    engine::UIButton* bar = nullptr;
    engine::UILabel* info = nullptr;
    engine::UIButton* easeBtn = nullptr;
    engine::UIButton* cutBtn = nullptr;
    engine::UIButton* followBtn = nullptr;
    engine::UIButton* lookBtn = nullptr;
    KeyTimingPicker* picker = nullptr;
    std::vector<engine::UIButton*> marks;  // "CameraKey_N", N from 1 in frame order
    // Bézier handles of a key being dragged on the easing preview, written when the drag ends.
    std::optional<std::pair<int, std::array<float, 4>>> pendingBezier;

    // The selected key's movie frame (the key the buttons act on).
    std::optional<int> Selected() const { return selected_; }
    bool LookingThrough() const;

    // "camera key": a key at the ruler's movie frame from what the main camera shows now.
    void SetKeyHere();
    // The key before (-1) or after (+1) the ruler's frame: selected and shown.
    void StepKey(int direction);
    // Selects the key at `frame` and shows that movie frame.
    void SelectKey(int frame);
    void DeleteSelected();
    void ToggleCut();
    // No character, then each character in turn, then none again.
    void StepFollow();
    void OpenEase();
    void SetLookThrough(bool on);
    // The movie frame under screen x (pixels) on the row.
    int FrameAt(float screenX) const;
    // Shows the movie frame under screen x through the movie camera.
    void ScrubTo(float screenX);

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Pointer hooks of the marks (index into `marks`).
    void PressMark(size_t i);
    void DragMark(size_t i, float screenX);
    void ReleaseMark(size_t i);

private:
    std::optional<int> selected_;
    std::optional<int> dragFrom_, dragTo_;
    bool dirty_ = true;
    std::vector<CameraKey> shownKeys_;  // the keys the marks show
    int shownTotal_ = -1;               // the movie's length they were placed on
    bool shownLooking_ = false;
    std::string shownScene_;  // the scene the selection was made in
    void Rebuild();
    void Refresh();
    engine::UIButton* MakeMark(size_t i);
    float XOf(int frame) const;
};

// Builds the row (its row in the view rules is "CameraRow") in `ruler`, under its bar.
CameraRow* BuildCameraRow(TimeRuler* ruler, engine::Camera* camera);

}  // namespace zendra
