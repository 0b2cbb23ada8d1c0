#pragma once
// What playback and the path bookkeeping ask of a character's position handle (the square under
// its feet). The handle is in paths/.

#include "engine/Component.h"

namespace zendra {

class ICharPosCtrlr : public engine::Component {
public:
    bool IsActive = false;  // the character's current entry stands still (is not on a path)
};

}  // namespace zendra
