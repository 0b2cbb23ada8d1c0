/*
 * Edits a UTF-8 string through a caret counted in bytes, adding and removing whole code points.
 * Text from outside, typed or set by code, passes through CleanTyped first. The focus itself is
 * held by UIInput: a click asks for it, UIInput calls OnFocus back, and submitting, cancelling or
 * disabling gives it up.
 */
#include "engine/UITextInput.h"

#include "engine/UIInput.h"

namespace engine {

namespace {
// In UTF-8 the bytes after the first of a multi-byte character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Keeps whole, well-formed code points that are not control characters.
std::string CleanTyped(const std::string& in) {
    std::string out;
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        // The high bits of the first byte give the length: 0xC3 is 110xxxxx, so 2 bytes. A stray
        // continuation byte gives 0 and is dropped.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > in.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) ok = ok && IsContinuation(static_cast<unsigned char>(in[i + k]));
        if (ok && !(len == 1 && (c < 0x20 || c == 0x7F))) out.append(in, i, len);
        // After a bad sequence only one byte is skipped, so a good character starting right behind
        // it is still found.
        i += ok ? len : 1;
    }
    return out;
}
}  // namespace

int UITextInput::CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

void UITextInput::SetValue(const std::string& v) {
    value_ = CleanTyped(v);
    caret_ = value_.size();
    allSelected_ = false;
}

void UITextInput::OnFocus() {
    valueAtFocus_ = value_;
    caret_ = value_.size();
    allSelected_ = false;
}

void UITextInput::Cancel() {
    value_ = valueAtFocus_;
    caret_ = value_.size();
    allSelected_ = false;
    if (isSelected()) UIInput::Focus(nullptr);
    if (onChange) onChange(value_);
}

bool UITextInput::isSelected() const { return UIInput::focused() == this; }

bool UITextInput::Insert(const std::string& utf8) {
    std::string add = CleanTyped(utf8);
    // Only text that survives the cleaning replaces the selection; a lone control character leaves
    // the value as it was.
    if (allSelected_ && !add.empty()) {
        value_.clear();
        caret_ = 0;
        allSelected_ = false;
    }
    if (caret_ > value_.size()) caret_ = value_.size();
    if (characterLimit > 0) {
        int room = characterLimit - CharCount(value_);
        if (room <= 0) return false;
        // Cut at a code point boundary.
        size_t cut = 0;
        int taken = 0;
        while (cut < add.size()) {
            size_t next = cut + 1;
            while (next < add.size() && IsContinuation(static_cast<unsigned char>(add[next]))) ++next;
            // With room for 2 and three 2-byte characters, `cut` goes 0, 2, 4 and the loop stops
            // here, keeping 4 bytes.
            if (taken == room) break;
            ++taken;
            cut = next;
        }
        add.resize(cut);
    }
    if (add.empty()) return false;
    value_.insert(caret_, add);
    caret_ += add.size();
    if (onChange) onChange(value_);
    return true;
}

void UITextInput::Backspace() {
    if (allSelected_) {
        allSelected_ = false;
        value_.clear();
        caret_ = 0;
        if (onChange) onChange(value_);
        return;
    }
    if (caret_ > value_.size()) caret_ = value_.size();
    if (caret_ == 0) return;
    // Walks back to the character's first byte: with a 3-byte character before caret 5, `start`
    // goes 4, 3, 2 and three bytes are erased.
    size_t start = caret_ - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(value_[start]))) --start;
    value_.erase(start, caret_ - start);
    caret_ = start;
    if (onChange) onChange(value_);
}

void UITextInput::Submit() {
    allSelected_ = false;
    // The focus is dropped before the callback, so onSubmit can focus this or another field and
    // that choice stands.
    if (isSelected()) UIInput::Focus(nullptr);
    if (onSubmit) onSubmit(value_);
}

void UITextInput::OnClick(const PointerEvent&) { UIInput::Focus(this); }

void UITextInput::OnDisable() {
    // The check keeps a field that is being disabled from taking the focus away from another one.
    if (isSelected()) UIInput::Focus(nullptr);
}

}  // namespace engine
