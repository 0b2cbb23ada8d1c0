#pragma once
// The editor controls that stay hidden for a moment after a recording, while the saved-movie
// message is on screen: the animation-queue column, the navigation panel, the paths-mode buttons
// and the button panel's main buttons. Each is skipped when the scene has no such control.

namespace zendra {

struct RecordingControls {
    // Hides them (false) or shows them again (true), each list in its own order.
    static void Show(bool show);
};

}  // namespace zendra
