// The current clip reader on arbitrary bytes: it must keep whole frames only and never read past
// the input.

#include <cstddef>
#include <cstdint>
#include <span>

#include "animation/ClipFile.h"

// Checked with a trap rather than assert: the fuzz build defines NDEBUG.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zendra::ClipFrames frames;
    if (!zendra::ParseA03(std::span(data, size), frames)) return 0;
    if (!(frames.rots.size() == frames.positions.size())) __builtin_trap();  // a03 fuzz: lists out of step
    if (!(frames.rots.size() <= static_cast<size_t>(zendra::Constansts::MaxFrames))) __builtin_trap();  // a03 fuzz: too many frames
    if (!(2 + 240 * frames.rots.size() <= size)) __builtin_trap();  // a03 fuzz: frames beyond the input
    return 0;
}
