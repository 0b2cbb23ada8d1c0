/*
 * Turns description text into records in two steps: KeptLines drops the comment lines, then
 * ParseCatalogue groups what is left by count. A missing or extra line therefore shifts the
 * records after it.
 */
#include "tools/assetgen/Catalogue.h"

namespace assetgen {

std::vector<std::string> KeptLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    auto keep = [&]() {
        if (line.rfind("//", 0) != 0) lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            keep();
        } else {
            line.push_back(c);
        }
    }
    // Keeps a last line that has no line end; a final line end adds no empty line.
    if (!line.empty()) keep();
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ' ')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

std::vector<CatalogueEntry> ParseCatalogue(const std::string& text, size_t linesPerRecord,
                                           std::string* error) {
    const std::vector<std::string> lines = KeptLines(text);
    std::vector<CatalogueEntry> out;
    if (lines.size() % linesPerRecord != 0 && error)
        *error = std::to_string(lines.size()) + " lines are not whole records of " +
                 std::to_string(linesPerRecord);
    // A short tail is not turned into a record. The last line of each record is counted but not
    // read, and linesPerRecord must be at least 2.
    for (size_t i = 0; i + linesPerRecord <= lines.size(); i += linesPerRecord) {
        CatalogueEntry e;
        e.name = lines[i];
        e.materials = SplitFields(lines[i + 1]);
        if (linesPerRecord == 4) e.mapType = lines[i + 2];
        out.push_back(e);
    }
    return out;
}

}  // namespace assetgen
