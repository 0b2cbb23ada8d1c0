#pragma once
// A one-line text field. Tapping it gives it the keyboard focus (UIInput); typed text goes in at
// the caret, Backspace removes the character before it, Home and End move it to either end,
// Select all (Ctrl+A) makes the next typing or Backspace replace the whole text, Enter submits and
// Escape cancels (the text it had when it got the focus comes back, nothing is submitted).
// `characterLimit` counts characters (UTF-8 code points), 0 = no limit. Control characters are
// never taken in.

#include <functional>
#include <string>

#include "engine/UIWidget.h"

namespace engine {

class UITextInput : public UIWidget {
public:
    UITextInput() {
        interactive = true;
        size = Vec2(240.0f, 40.0f);
    }

    std::string defaultText;  // shown greyed while the value is empty
    int characterLimit = 0;
    float fontSize = 20.0f;
    Vec4 textColor{1.0f};
    Vec4 color{0.1f, 0.1f, 0.12f, 0.85f};  // background

    std::function<void(const std::string&)> onSubmit;
    std::function<void(const std::string&)> onChange;

    const std::string& value() const { return value_; }
    // From code: no callback (like UICheckbox::Set).
    void SetValue(const std::string& v);
    bool isSelected() const;

    // Inserts typed text (UTF-8) at the caret within the limit; returns whether anything was taken.
    bool Insert(const std::string& utf8);
    void Backspace();
    // Calls onSubmit with the value and drops the focus.
    void Submit();
    // Puts back the text it had when it got the focus and drops the focus without submitting.
    void Cancel();
    void SelectAll() { allSelected_ = !value_.empty(); }
    void Home() { caret_ = 0, allSelected_ = false; }
    void End() { caret_ = value_.size(), allSelected_ = false; }
    bool allSelected() const { return allSelected_; }
    size_t caret() const { return caret_; }  // byte offset into value(), on a code point boundary
    // Called when the field gets the focus.
    void OnFocus();

    void OnClick(const PointerEvent&) override;
    void OnDisable() override;

    // Number of UTF-8 code points.
    static int CharCount(const std::string& utf8);

private:
    std::string value_;
    std::string valueAtFocus_;
    size_t caret_ = 0;
    bool allSelected_ = false;
};

}  // namespace engine
