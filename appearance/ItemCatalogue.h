#pragma once
// The catalogue text format shared by hand props, objects and hats: after "//" lines are dropped
// (blank lines stay and count), every `linesPerRecord` lines are one item: its name, its material
// names split at every blank, for props a MapType name, and a last line that is not read. Entry 0
// of every list is the built-in "none" item. Pure: text in, list and diagnostics out.

#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"

namespace zendra {

struct CatalogueResult {
    std::vector<PropInfoStruct> items;  // items[0] is "none"
    std::vector<std::string> diagnostics;
};

// resourceName only labels the diagnostics. A last record without all its read lines is dropped;
// a map type that names no MapType value is reported and becomes none.
CatalogueResult ParseCatalogue(std::string_view text, const std::string& resourceName, int linesPerRecord,
                               bool withMapType);

// Loads the text resource and parses it (diagnostics to the developer log); a missing resource
// gives the list with only the "none" entry.
std::vector<PropInfoStruct> LoadCatalogue(const std::string& resourceName, int linesPerRecord,
                                          bool withMapType);

// The built-in entry 0: name "none", one empty material name, map type none.
PropInfoStruct NoneItem();

}  // namespace zendra
