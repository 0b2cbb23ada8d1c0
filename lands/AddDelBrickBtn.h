#pragma once
// The add and delete buttons of the land editor.

#include "engine/Component.h"

namespace zendra {

class ChunksCtrlr;

class AddDelBrickBtn : public engine::Component {
public:
    ChunksCtrlr* ChunkController = nullptr;
    bool add = true;  // true: add button; false: delete button

    void OnClick(const engine::PointerEvent&) override;
};

}  // namespace zendra
