#pragma once
// A button of the item strip: a tap dresses the active character with the item the button is
// named after; while the finger is down the camera does not pan, so a drag scrolls the strip.

#include "engine/Component.h"

namespace zendra {

class PersGridCtrl;

class SetItemBtn : public engine::Component {
public:
    PersGridCtrl* ItemsController = nullptr;

    void OnClick(const engine::PointerEvent&) override;
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

}  // namespace zendra
