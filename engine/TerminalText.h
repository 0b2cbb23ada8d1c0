#pragma once
// Text bound for a terminal: names come from file names and files, so a name holding escape
// sequences could clear the screen or retitle the window. Colour mark-up is the labels' own
// and means nothing to a terminal.

#include <string>

namespace engine {

// Removes "[RRGGBB]" and "[-]" and writes control bytes (below 0x20, and 0x7F) as "\xNN".
std::string ForTerminal(const std::string& text, bool keepNewlines = false);

}  // namespace engine
