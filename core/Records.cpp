#include "core/Records.h"

#include <cmath>

namespace zendra {

uint8_t MyUtils::PackFloat(float offset, float step) {
    // Single-precision division on purpose: 0.3 / 0.1 must give 3, as the stored files expect.
    float q = std::fabs(offset / step);
    // Out-of-range quotients (huge, infinite, NaN) have no meaningful low bits: store 0.
    if (!std::isfinite(q) || q >= 9.2e18f) return 0;
    auto whole = static_cast<uint64_t>(std::round(q));
    return static_cast<uint8_t>(whole & 0xFF);
}

}  // namespace zendra
