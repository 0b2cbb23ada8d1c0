// Rig setup reader: any bytes either give 19 finite offsets (and, from 252 bytes on, the two
// foot records) or nothing; never a read past the input.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "rig/TrsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto bones = zendra::ReadTrsBones(bytes);
    if (bones && size < zendra::kTrsBonesBytes) std::abort();
    if (bones)
        for (const auto& b : *bones)
            if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.z)) std::abort();
    const auto feet = zendra::ReadTrsFeet(bytes);
    if (feet && size < zendra::kTrsFileBytes) std::abort();
    // What was read writes back to the same leading bytes.
    if (bones && feet && size == zendra::kTrsFileBytes) {
        const auto again = zendra::WriteTrsBytes(*bones, *feet);
        for (size_t i = 0; i < again.size(); ++i)
            if (again[i] != data[i]) std::abort();
    }
    return 0;
}
