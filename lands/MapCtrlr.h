#pragma once
// Turns a picture into the opacity map that pixel props are built from.

#include "lands/PropMesher.h"

namespace engine {
class Texture;
}

namespace zendra {

class MapCtrlr {
public:
    // n = the picture's width; element [x, y] (x from the left, y from the bottom) is 1 where the
    // pixel's alpha is above 0.1. The map is n x n whatever the height: rows the picture does
    // not have count as transparent.
    static ByteMap2D DoByteMapFromTexture(const engine::Texture& pngMap);
};

}  // namespace zendra
