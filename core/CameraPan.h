#pragma once
// The camera's pan type, shared by the camera control and everything that takes the finger from
// it: pose handles, path handles and the free prop set `Transformation` on press and `Pan` on
// release. It lives here so that those folders need not know the camera control.

#include "core/Enums.h"

namespace zendra {

// The class-wide state of CameraPan, with its initial values.
struct CameraPanState {
    PanType TypeOfPan = PanType::Pan;
};

struct CameraPan {
    // All class-wide state; the folder's reset assigns a fresh one. The names below refer into it.
    static inline CameraPanState state;
    static inline PanType& TypeOfPan = state.TypeOfPan;
};

}  // namespace zendra
