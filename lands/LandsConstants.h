#pragma once
// Fixed values of the land code beyond the shared constants.

#include <cstddef>

#include "core/Constansts.h"

namespace zendra {

inline constexpr int kTextureResol = 8;  // atlas tiles per side
// The largest land a .chn file can describe: two size bytes and 255 x 255 x 255 codes.
inline constexpr size_t kMaxChunkFileBytes = 2 + 255u * 255u * 255u;

}  // namespace zendra
