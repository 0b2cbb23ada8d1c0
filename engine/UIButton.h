#pragma once
// A tappable control: optional sprite background and caption. Press, release and click reach
// `onPress`, `onRelease` and `onClick` here, and every other enabled component on the same object
// gets the same pointer hooks from the input router, so a control's behaviour can live in its own
// component beside the button. A disabled button (isEnabled false) is drawn grey and calls nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/UIWidget.h"

namespace engine {

class UIButton : public UIWidget {
public:
    UIButton() { interactive = true; }

    std::string caption;
    float fontSize = 20.0f;  // UI units
    Vec4 textColor{1.0f};
    std::shared_ptr<SpriteAtlas> atlas;  // optional background sprite
    std::string spriteName;
    Vec4 color{0.25f, 0.28f, 0.33f, 0.9f};  // background tint (plain panel without a sprite)
    Vec4 pressedColor{0.45f, 0.5f, 0.6f, 1.0f};
    Vec4 disabledColor{0.35f, 0.35f, 0.35f, 0.6f};
    bool isEnabled = true;

    std::function<void()> onClick;
    std::function<void(const PointerEvent&)> onPress;
    std::function<void(const PointerEvent&)> onRelease;
    std::function<void(const PointerEvent&)> onDrag;

    bool pressed() const { return pressed_; }
    // The tint to draw with now.
    Vec4 CurrentColor() const { return !isEnabled ? disabledColor : (pressed_ ? pressedColor : color); }

    void OnPress(const PointerEvent& e) override {
        if (!isEnabled) return;
        pressed_ = true;
        if (onPress) onPress(e);
    }
    void OnDrag(const PointerEvent& e) override {
        if (isEnabled && onDrag) onDrag(e);
    }
    void OnRelease(const PointerEvent& e) override {
        bool was = pressed_;
        pressed_ = false;
        if (was && onRelease) onRelease(e);
    }
    void OnClick(const PointerEvent&) override {
        if (isEnabled && onClick) onClick();
    }
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
