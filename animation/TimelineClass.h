#pragma once
// The global playback flags, one set for the whole app.

#include "core/Enums.h"

namespace zendra {

// The class-wide state of TimelineClass, with its initial values.
struct TimelineClassState {
    bool Play = false;
    bool RecordVideo = false;
    RecordPhase PhaseOfRecord = RecordPhase::none;
    bool SingleAnimation = true;  // repeat the current entry instead of walking the queue
    bool SteppedMode = true;      // key frames only, no interpolation
};

class TimelineClass {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline TimelineClassState state;
    static inline bool& Play = state.Play;
    static inline bool& RecordVideo = state.RecordVideo;
    static inline RecordPhase& PhaseOfRecord = state.PhaseOfRecord;
    static inline bool& SingleAnimation = state.SingleAnimation;  // repeat the current entry instead of walking the queue
    static inline bool& SteppedMode = state.SteppedMode;      // key frames only, no interpolation

    static void Reset() { state = TimelineClassState{}; }
};

}  // namespace zendra
