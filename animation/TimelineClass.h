#pragma once
// The global playback flags, one set for the whole app.

#include "core/Enums.h"

namespace zendra {

class TimelineClass {
public:
    static inline bool Play = false;
    static inline bool RecordVideo = false;
    static inline RecordPhase PhaseOfRecord = RecordPhase::none;
    static inline bool SingleAnimation = true;  // repeat the current entry instead of walking the queue
    static inline bool SteppedMode = true;      // key frames only, no interpolation

    static void Reset() {
        Play = false;
        RecordVideo = false;
        PhaseOfRecord = RecordPhase::none;
        SingleAnimation = true;
        SteppedMode = true;
    }
};

}  // namespace zendra
