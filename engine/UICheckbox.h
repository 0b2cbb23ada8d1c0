#pragma once
// A check box: tapping it flips `value` and calls `onChange` with the new value. Setting the value
// from code (`Set`) calls nothing, so a stored setting can be shown without re-applying it.

#include <functional>
#include <string>

#include "engine/UIWidget.h"

namespace engine {

class UICheckbox : public UIWidget {
public:
    UICheckbox() {
        interactive = true;
        size = Vec2(40.0f, 40.0f);
    }
    bool value = false;
    std::string caption;
    std::function<void(bool)> onChange;

    void Set(bool v) { value = v; }
    void OnClick(const PointerEvent&) override {
        value = !value;
        if (onChange) onChange(value);
    }
};

}  // namespace engine
