#pragma once
// Line handling shared by the built-in description texts (character types, catalogues, skins):
// lines end at LF, CR LF or CR; lines starting with "//" are comments and vanish wherever they
// stand, while blank lines are kept and count.

#include <string>
#include <string_view>
#include <vector>

namespace zendra {

struct TextLine {
    std::string text;
    int lineNumber = 0;  // 1-based line in the resource, for diagnostics
};

// Every line of `text`; a final line end does not start another (empty) line.
std::vector<std::string> SplitLines(std::string_view text);
// The lines that are not comments, with their line numbers.
std::vector<TextLine> KeptLines(std::string_view text);
// Splits at every `separator`; consecutive separators give empty pieces, "" gives one empty piece.
std::vector<std::string> SplitAt(std::string_view line, char separator);

}  // namespace zendra
