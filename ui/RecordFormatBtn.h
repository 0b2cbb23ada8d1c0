#pragma once
// The record settings beside the record button: one tap steps through the formats a recording is
// written in (AVI movie, MP4 movie, PNG frames, PNG frames on a transparent background) and the
// choice is stored in the preferences at once. Its caption names the format the next recording
// makes.

#include <string>

#include "engine/Component.h"

namespace engine {
class UIButton;
}

namespace zendra {

class RecordFormatBtn : public engine::Component {
public:
    engine::UIButton* button = nullptr;

    // The next setting in the order avi, mp4, png, png transparent, avi, ...
    void Next();
    // The caption of the stored setting.
    void Refresh();
    // "AVI", "MP4", "PNG" or "PNG clear".
    static std::string Caption(const std::string& format, bool transparent);

    void Start() override { Refresh(); }
    void OnClick(const engine::PointerEvent&) override { Next(); }
};

}  // namespace zendra
