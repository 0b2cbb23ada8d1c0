#pragma once
// An on-screen joystick: a touch area (this component's widget) with a knob widget that follows
// the finger within `radius`. While held it reports the knob's offset once per rendered frame
// through JoystickMovedEvent; a release reports (0, 0).
//
// Positions are UI units (pixels / dpiScale) from the screen's bottom left; the knob's local
// position is its centre relative to its parent widget's centre.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

namespace zendra {

// Methods an object answers to by name (the joystick's double-tap message).
class MessageReceiver : public engine::Component {
public:
    std::map<std::string, std::function<void()>> methods;
    // Calls the named method on every receiver of the object; none answering is no error.
    static void SendMessage(engine::GameObject* target, const std::string& method);
};

class UIJoystick : public engine::Component {
public:
    using MovedHandler = std::function<void(engine::Vec2 position)>;

    EventList<MovedHandler> JoystickMovedEvent;
    bool isListed = true;
    engine::UIWidget* target = nullptr;  // the knob
    engine::Vec3 scale{1.0f};
    float radius = 40.0f;  // UI units
    bool mPressed = false;
    bool centerOnPress = true;
    engine::Vec3 userInitTouchPos{0.0f};  // UI units
    int tapCount = 0;
    bool normalize = false;
    engine::Vec2 position{0.0f};  // output: knob offset, UI units (or about -1 to 1 when normalized)
    float deadZone = 2.0f;
    float fadeOutAlpha = 0.2f;  // not read
    float fadeOutDelay = 1.0f;
    std::vector<engine::UIWidget*> widgetsToFade;
    std::vector<engine::UIWidget*> widgetsToCenter;  // moved to the touch point on press
    float lastTapTime = 0.0f;  // seconds of game time
    float doubleTapTimeWindow = 0.5f;
    engine::GameObject* doubleTapMessageTarget = nullptr;
    std::string doubleTabMethodeName;

    void OnPress(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnRelease(const engine::PointerEvent& e) override;
    void Update() override;
    // Lets go of the knob if held and switches the joystick off.
    void Disable();

    // The UI point (UI units) of a screen point (pixels).
    static engine::Vec3 UiPoint(const engine::Vec2& screen);
    // Knob centre relative to its parent's centre, UI units.
    engine::Vec2 KnobLocal() const;

private:
    void DragStep(const engine::Vec3& p);
    void Release();
};

}  // namespace zendra
