#pragma once
// A text label. With mark-up on, "[RRGGBB]" starts a colour and "[-]" ends it (colours nest:
// "[-]" returns to the colour before). The label's own colour tints every run and its alpha fades
// the whole label.

#include <string>
#include <vector>

#include "engine/UIWidget.h"

namespace engine {

struct TextRun {
    std::string text;
    Vec4 color{1.0f};  // before the label's tint
};

// Splits marked-up text into coloured runs; unknown bracket texts stay as they are.
std::vector<TextRun> ParseMarkup(const std::string& text, const Vec4& baseColor = Vec4(1.0f));
// The text without its colour marks.
std::string StripMarkup(const std::string& text);

class UILabel : public UIWidget {
public:
    UILabel() { interactive = false; }

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    Vec4 color{1.0f};
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    float fontSize = 20.0f;  // UI units
    bool supportEncoding = true;  // mark-up processing
    enum class Align { Left, Center, Right } align = Align::Center;

    std::vector<TextRun> Runs() const {
        return supportEncoding ? ParseMarkup(text_, Vec4(1.0f)) : std::vector<TextRun>{{text_, Vec4(1.0f)}};
    }

private:
    std::string text_;
};

}  // namespace engine
