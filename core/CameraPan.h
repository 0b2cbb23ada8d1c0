#pragma once
// The camera's pan type, shared by the camera control and everything that takes the finger from
// it: pose handles, path handles and the free prop set `Transformation` on press and `Pan` on
// release. It lives here so that those folders need not know the camera control.

#include "core/Enums.h"

namespace zendra {

struct CameraPan {
    static inline PanType TypeOfPan = PanType::Pan;
};

}  // namespace zendra
