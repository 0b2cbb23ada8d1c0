#pragma once
// What a control does and its keyboard shortcut, shown by the desktop after a short hover.

#include <string>

#include "engine/Component.h"

namespace zendra {

class Tooltip : public engine::Component {
public:
    std::string action;    // "Add a key frame"
    std::string shortcut;  // "Ctrl+N"; empty without one
    std::string Text() const { return shortcut.empty() ? action : action + "   (" + shortcut + ")"; }
};

}  // namespace zendra
