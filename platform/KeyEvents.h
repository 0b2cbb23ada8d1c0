#pragma once
// Key releases of the current rendered frame, for the few controls that answer a key. The app
// reports each release from its event loop and clears the set after the frame; controls ask in
// their Update whether a key went up this frame.

#include <cstdint>

namespace platform {

enum class Key : uint32_t { KeypadPlus };

class KeyEvents {
public:
    static void NotifyReleased(Key key) { released_ |= Bit(key); }
    static bool WasReleased(Key key) { return (released_ & Bit(key)) != 0; }
    // After the frame's updates.
    static void EndFrame() { released_ = 0; }
    static void Reset() { released_ = 0; }

private:
    static constexpr uint32_t Bit(Key key) { return 1u << static_cast<uint32_t>(key); }
    static inline uint32_t released_ = 0;
};

}  // namespace platform
