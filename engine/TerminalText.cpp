/*
 * Strips mark-up, then replaces each control byte with visible text, so ESC (0x1B) becomes the
 * four characters \x1B.
 */
#include "engine/TerminalText.h"

#include <cstdio>

#include "engine/UILabel.h"

namespace engine {

std::string ForTerminal(const std::string& text, bool keepNewlines) {
    const std::string plain = engine::StripMarkup(text);
    std::string out;
    out.reserve(plain.size());
    // Unsigned, so UTF-8 bytes from 0x80 up are not negative and pass through.
    for (unsigned char c : plain) {
        if ((c < 0x20 && !(keepNewlines && c == '\n')) || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace engine
