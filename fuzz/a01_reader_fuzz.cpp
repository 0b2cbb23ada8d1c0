// The legacy clip reader on arbitrary bytes: whole frames only, never past the input.

#include <cstddef>
#include <cstdint>
#include <span>

#include "animation/ClipFile.h"

// Checked with a trap rather than assert: the fuzz build defines NDEBUG.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zendra::BoneRots fill;
    fill.fill(engine::Identity());
    zendra::ClipFrames frames;
    if (!zendra::ParseA01(std::span(data, size), fill, frames)) return 0;
    if (!(frames.rots.size() == frames.positions.size())) __builtin_trap();  // a01 fuzz: lists out of step
    if (!(frames.rots.size() <= static_cast<size_t>(zendra::Constansts::MaxFrames))) __builtin_trap();  // a01 fuzz: too many frames
    // A file cut inside its 33-byte header still parses, with no frames.
    if (!frames.rots.empty() && !(33 + 180 * frames.rots.size() <= size)) __builtin_trap();  // a01 fuzz: frames beyond the input
    return 0;
}
