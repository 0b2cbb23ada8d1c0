#pragma once
// The press of a character's number label: it makes the character the active one and nothing
// more. It moves no bone and stores no frame, so it adds no undo step and hands nothing to the
// pad or the twist control.

#include "engine/Component.h"

namespace zendra {

class PickCharacter : public engine::Component {
public:
    int CharInd = 0;

    void OnPress(const engine::PointerEvent& e) override;
};

}  // namespace zendra
