/*
 * Cycles the stored recording format and reports the result twice, as the button's caption and as
 * a message. The component keeps no copy of the choice: Settings holds it, Next changes it there,
 * and Refresh reads it back.
 */
#include "ui/RecordFormatBtn.h"

#include "core/DebugDisplay.h"
#include "core/Settings.h"
#include "engine/UIButton.h"

namespace zendra {

// A format other than mp4 or png reads as AVI, matching Next, whose last branch sets avi. The
// transparent flag counts only for png.
std::string RecordFormatBtn::Caption(const std::string& format, bool transparent) {
    if (format == "mp4") return "MP4";
    if (format == "png") return transparent ? "PNG clear" : "PNG";
    return "AVI";
}

void RecordFormatBtn::Next() {
    const std::string f = Settings::RecordFormat;
    const bool t = Settings::RecordTransparent;
    if (f == "avi")
        Settings::SetRecordFormat("mp4", false);
    else if (f == "mp4")
        Settings::SetRecordFormat("png", false);
    else if (f == "png" && !t)
        Settings::SetRecordFormat("png", true);
    else
        Settings::SetRecordFormat("avi", false);
    Refresh();
    static const char* const kWhat[] = {"an AVI movie", "an MP4 movie (H.264, with the scene's sound)",
                                        "numbered PNG frames", "PNG frames on a transparent background"};
    // Read back from Settings after the change, as an index into kWhat: png with transparency
    // gives 3, plain png 2.
    const int i = Settings::RecordFormat == "mp4"   ? 1
                  : Settings::RecordFormat == "png" ? (Settings::RecordTransparent ? 3 : 2)
                                                    : 0;
    DebugDisplay::DisplayText(std::string("recording makes ") + kWhat[i], 1, 1, 1, 1, 2);
}

void RecordFormatBtn::Refresh() {
    if (button) button->caption = Caption(Settings::RecordFormat, Settings::RecordTransparent);
}

}  // namespace zendra
