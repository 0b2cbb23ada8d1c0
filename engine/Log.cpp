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
bool verboseLog = false;

void Keep(const std::string& line, bool print) {
    // Lines carry the labels' colour mark-up and names taken from files: neither reaches the terminal raw.
    if (print && !quietLog) std::fprintf(stderr, "[zendra] %s\n", ForTerminal(line, true).c_str());
    auto& lines = TailLines();
    if (lines.size() >= kTailLines) lines.erase(lines.begin());
    lines.push_back(line);
}
}  // namespace

void Log::Dev(const std::string& line) { Keep(line, verboseLog); }
void Log::User(const std::string& line) { Keep(line, true); }

const std::vector<std::string>& Log::Tail() { return TailLines(); }
void Log::Clear() { TailLines().clear(); }
void Log::SetQuiet(bool quiet) { quietLog = quiet; }
void Log::SetVerbose(bool verbose) { verboseLog = verbose; }

}  // namespace engine
