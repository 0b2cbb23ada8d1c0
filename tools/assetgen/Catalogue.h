#pragma once
// Reading the hand-written description texts the way the app reads them: lines end at LF, CR LF
// or CR; a line that begins with "//" is dropped wherever it stands; blank lines count.

#include <string>
#include <vector>

namespace assetgen {

std::vector<std::string> KeptLines(const std::string& text);
// Splits at every single space; consecutive spaces give empty fields.
std::vector<std::string> SplitFields(const std::string& line);

struct CatalogueEntry {
    std::string name;
    std::vector<std::string> materials;
    std::string mapType;  // props only
};

// Records of `linesPerRecord` kept lines (4 for props, 3 for objects and hats); a short last
// record is reported through `error`.
std::vector<CatalogueEntry> ParseCatalogue(const std::string& text, size_t linesPerRecord,
                                           std::string* error);

}  // namespace assetgen
