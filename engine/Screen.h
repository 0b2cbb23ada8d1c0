#pragma once
// The drawable size of the window (or the headless surface), in pixels, and its density.

namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpiScale = 1.0f;  // 1 on a standard desktop screen, 2 or more on phones
    static inline int vSyncCount = 1;     // 0 = draw as fast as possible (capture switches it off)

    // The size stays: it is the window's, which may outlive a scene (a test suite's GL window).
    static void Reset() {
        dpiScale = 1.0f;
        vSyncCount = 1;
    }
};

}  // namespace engine
