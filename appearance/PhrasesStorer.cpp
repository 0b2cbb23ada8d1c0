/*
 * Offers random phrases from two text resources. PreparePhrases must run first to read the counts,
 * because with a count still at 0 the getters can only offer the first phrase. The text itself is
 * loaded again for each phrase; only the counts are kept.
 */
#include "appearance/PhrasesStorer.h"

#include <charconv>

#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "rig/TextLines.h"

namespace zendra {
namespace {

// Surrounding blanks and an optional sign, as an integer parser of the platform accepts.
bool ParseInt(std::string s, int& out) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    // from_chars takes a minus sign but not a plus, so the plus is skipped here.
    if (start < s.size() && s[start] == '+') ++start;
    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    if (first == last) return false;
    auto [end, ec] = std::from_chars(first, last, out);
    // The whole text must be used up: "12 a" is refused, as is a number too large for an int.
    return ec == std::errc() && end == last;
}

}  // namespace

void PhrasesStorer::Awake() {
    SM::PhrasesStoreScript = this;
}

void PhrasesStorer::OnDestroy() {
    if (SM::PhrasesStoreScript == this) SM::PhrasesStoreScript = nullptr;
}

int PhrasesStorer::ReadCount(const std::string& resourceName) {
    auto text = engine::Resources::LoadText(resourceName);
    const std::vector<std::string> lines = text ? SplitLines(*text) : std::vector<std::string>{};
    int n = 0;
    if (lines.empty() || !ParseInt(lines[0], n)) {
        DebugDisplay::DisplayError(resourceName + ".txt: first line Not int", 2);
        return 0;
    }
    return n;
}

void PhrasesStorer::PreparePhrases() {
    // 0 doubles as "not read", so a failed read is repeated at the next call.
    if (shortPhrasesCount == 0) shortPhrasesCount = ReadCount(Constansts::ShortPhrasesFile);
    if (longPhrasesCount == 0) longPhrasesCount = ReadCount(Constansts::LongPhrasesFile);
}

std::string PhrasesStorer::DrawPhrase(const std::string& resourceName, int count) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) return {};
    const std::vector<std::string> lines = SplitLines(*text);
    // With N of 1 or less there is no range to draw from: phrase 1 is offered.
    const int k = count > 2 ? engine::Random::Range(1, count) : 1;
    const size_t wanted = static_cast<size_t>(k) + 1;  // the count line and k phrases
    // Must come before the line below, where an empty list would make the size minus 1 wrap round.
    if (lines.empty()) return {};
    // Phrase k sits at index k, after the count line: k = 4 wants 5 lines and returns lines[4]. A
    // text shorter than its count gives its last line.
    return lines[std::min(wanted, lines.size()) - 1];
}

std::string PhrasesStorer::GetShortPhrase() {
    return DrawPhrase(Constansts::ShortPhrasesFile, shortPhrasesCount);
}

std::string PhrasesStorer::GetLongPhrase() {
    return DrawPhrase(Constansts::LongPhrasesFile, longPhrasesCount);
}

}  // namespace zendra
