/*
 * Turns a catalogue text into a list of items whose position is the item's number. ParseCatalogue
 * does the work without touching resources or the log, and LoadCatalogue wraps it with both. The
 * list starts with the "none" item in every case, so it is never empty.
 */
#include "appearance/ItemCatalogue.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "rig/TextLines.h"

namespace zendra {

PropInfoStruct NoneItem() {
    PropInfoStruct none;
    none.PropMeshResource = Constansts::none;
    none.MtlsResources = {std::string()};
    none.TypeOfMap = MapType::none;
    return none;
}

CatalogueResult ParseCatalogue(std::string_view text, const std::string& resourceName, int linesPerRecord,
                               bool withMapType) {
    CatalogueResult result;
    result.items.push_back(NoneItem());
    const std::vector<TextLine> lines = KeptLines(text);
    // At least 1, since a step of 0 would keep the loop below from ever advancing.
    const size_t per = static_cast<size_t>(linesPerRecord > 0 ? linesPerRecord : 1);
    const size_t read = withMapType ? 3 : 2;
    const char field = static_cast<char>(Constansts::SplitFieldChar[0]);
    for (size_t r = 0; r < lines.size(); r += per) {
        // Only the lines that are read must be there. With 4 lines a record and 3 read, 7 lines
        // give two items, while 6 leave 2 for the second, which is dropped.
        if (lines.size() - r < read) {
            result.diagnostics.push_back(resourceName + " line " + std::to_string(lines[r].lineNumber) +
                                         ": item " + std::to_string(result.items.size()) +
                                         " is cut short; dropped");
            break;
        }
        PropInfoStruct item;
        item.PropMeshResource = lines[r].text;
        item.MtlsResources = SplitAt(lines[r + 1].text, field);
        if (withMapType) {
            const TextLine& mapLine = lines[r + 2];
            if (auto map = EnumFromName<MapType>(mapLine.text)) {
                item.TypeOfMap = *map;
            } else {
                // The item is still added, so the items after it keep their numbers.
                result.diagnostics.push_back(resourceName + " line " + std::to_string(mapLine.lineNumber) +
                                             ": \"" + mapLine.text + "\" is no map type; none is used");
            }
        }
        result.items.push_back(std::move(item));
    }
    return result;
}

std::vector<PropInfoStruct> LoadCatalogue(const std::string& resourceName, int linesPerRecord,
                                          bool withMapType) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Log::Dev(resourceName + " is missing: the catalogue holds only \"none\"");
        return {NoneItem()};
    }
    CatalogueResult parsed = ParseCatalogue(*text, resourceName, linesPerRecord, withMapType);
    for (const auto& d : parsed.diagnostics) engine::Log::Dev(d);
    // Without the move, returning a member of a local would copy the whole list.
    return std::move(parsed.items);
}

}  // namespace zendra
