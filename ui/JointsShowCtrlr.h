#pragma once
// Flashes markers over the active character's handles: every marker of that character's panel
// shows at full opacity and fades out over `ShowTime` seconds. The panel (Panels.JointsDisplayPanel)
// holds one child panel per character, named by the character index.

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
}  // namespace engine

namespace zendra {

class AnimsController;

class JointsShowCtrlr : public engine::Component {
public:
    float ShowTime = 1.0f;  // seconds
    engine::GameObject* panel = nullptr;
    bool isTurnedOn = false;
    float countdown = 0.0f;

    void Awake() override;
    void Update() override;
    void ShowHelpers();
    // What the joints-display button does: ShowHelpers of the scene's one panel (Panels.JointsDisplayPanel).
    static void ShowSceneHelpers();
    // The opacity of every marker now (1 at the start of a display).
    float Opacity() const { return countdown; }

    // One marker per collider of the character, in its panel, following the collider on screen.
    static void AddJointMarkers(AnimsController& character);
private:
    void SetOpacity(float a);
    // The marker of the bone the twist control holds shows, larger and in the held colour, over
    // the other markers' display and after it.
    void ShowHeld();
    const engine::Transform* held_ = nullptr;
    bool heldShown_ = false;
};

}  // namespace zendra
