#include "engine/Log.h"

#include <cstdio>

#include "engine/TerminalText.h"

namespace engine {
namespace {
constexpr size_t kTailLines = 256;
std::vector<std::string>& TailLines() {
    static std::vector<std::string> lines;
    return lines;
}
bool quietLog = false;
}  // namespace

void Log::Dev(const std::string& line) {
    // Lines carry the labels' colour mark-up and names taken from files: neither reaches the terminal raw.
    if (!quietLog) std::fprintf(stderr, "[zendra] %s\n", ForTerminal(line, true).c_str());
    auto& lines = TailLines();
    if (lines.size() >= kTailLines) lines.erase(lines.begin());
    lines.push_back(line);
}

const std::vector<std::string>& Log::Tail() { return TailLines(); }
void Log::Clear() { TailLines().clear(); }
void Log::SetQuiet(bool quiet) { quietLog = quiet; }

}  // namespace engine
