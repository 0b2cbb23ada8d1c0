/*
 * Cuts text into lines and lines into pieces, returning copies that do not depend on the input's
 * lifetime.
 */
#include "rig/TextLines.h"

#include "core/Constansts.h"

namespace zendra {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            // "\r\n" counts as one break, so "a\r\nb" gives two lines without a blank one between.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A final line break adds no empty line: "a\n" gives just "a".
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<TextLine> KeptLines(std::string_view text) {
    std::vector<TextLine> kept;
    int number = 0;
    for (auto& line : SplitLines(text)) {
        // Counted before the comment test, so the numbers, from 1, match the original text.
        ++number;
        if (line.rfind(Constansts::CommentStr, 0) == 0) continue;
        kept.push_back(TextLine{std::move(line), number});
    }
    return kept;
}

// Empty pieces are kept: "a,,b" gives three, and an empty line gives one empty piece.
std::vector<std::string> SplitAt(std::string_view line, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(line.substr(start));
            return pieces;
        }
        pieces.emplace_back(line.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace zendra
