// The current clip reader on arbitrary bytes: it must keep whole frames only, never read past the
// input, and give every key it keeps a timing inside its ranges (or none at all).

#include <cmath>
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
    if (!(frames.timings.empty() || frames.timings.size() == frames.rots.size())) __builtin_trap();  // a03 fuzz: timing out of step
    if (!(2 + 261 * frames.timings.size() <= size)) __builtin_trap();  // a03 fuzz: timing beyond the input
    for (const zendra::KeyTiming& t : frames.timings) {
        if (!zendra::IsEaseKind(static_cast<uint8_t>(t.ease))) __builtin_trap();  // a03 fuzz: unknown ease kept
        if (!(t.duration >= zendra::KeyTiming::kMinDuration && t.duration <= zendra::KeyTiming::kMaxDuration))
            __builtin_trap();  // a03 fuzz: duration out of range
        for (size_t i = 0; i < t.bezier.size(); ++i) {
            if (!std::isfinite(t.bezier[i])) __builtin_trap();  // a03 fuzz: handle not a number
            if (i % 2 == 0 && !(t.bezier[i] >= 0.0f && t.bezier[i] <= 1.0f)) __builtin_trap();  // a03 fuzz: x handle out of [0, 1]
        }
        // The easing of any kept timing evaluates to a finite factor.
        if (!std::isfinite(zendra::EaseFactor(t, 0.37))) __builtin_trap();  // a03 fuzz: factor not finite
    }
    return 0;
}
