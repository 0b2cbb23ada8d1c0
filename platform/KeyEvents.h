#pragma once
// Key releases of the current rendered frame, for the few controls that answer a key. The app
// reports each release from its event loop and clears the set after the frame; controls ask in
// their Update whether a key went up this frame.

#include <cstdint>

namespace platform {

enum class Key : uint32_t { KeypadPlus };

// The class-wide state of KeyEvents, with its initial values.
struct KeyEventsState {
    uint32_t released_ = 0;
};

class KeyEvents {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline KeyEventsState state;
    static void NotifyReleased(Key key) { released_ |= Bit(key); }
    static bool WasReleased(Key key) { return (released_ & Bit(key)) != 0; }
    // After the frame's updates.
    static void EndFrame() { released_ = 0; }
    static void Reset() { state = KeyEventsState{}; }

private:
    static constexpr uint32_t Bit(Key key) { return 1u << static_cast<uint32_t>(key); }
    static inline uint32_t& released_ = state.released_;
};

}  // namespace platform
