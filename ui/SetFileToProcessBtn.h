#pragma once
// A name button of the clip files browser: a tap picks its name; while the finger is down the
// camera's one-finger pan is off, so dragging scrolls the list.

#include "engine/Component.h"

namespace zendra {

class FilesGridCtrl;

class SetFileToProcessBtn : public engine::Component {
public:
    FilesGridCtrl* FilesController = nullptr;

    void OnClick(const engine::PointerEvent&) override;
    void OnPress(const engine::PointerEvent&) override;
    void OnRelease(const engine::PointerEvent&) override;
};

}  // namespace zendra
