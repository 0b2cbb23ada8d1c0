#pragma once
// The built-in table of character types, parsed from the "CharsDescripts" text: after comments
// are dropped, every six lines describe one type (name; nine mesh names; material names; body
// and limb material orders; map type; a free note). Pure: text in, records and diagnostics out.

#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"

namespace zendra {

// Mesh entries of CharacterInfoStruct::MeshesResources.
enum MeshEntry : int {
    BodyMesh = 0,
    HeadMesh = 1,
    EarRMesh = 6,
    EarLMesh = 7,
    TailMesh = 8,
    MeshEntryCount = 9
};

// The name a mesh entry carries when the type has no such part.
inline constexpr std::string_view NoPart = "na";

struct CharsDescriptsResult {
    std::vector<CharacterInfoStruct> types;  // index = character type
    std::vector<std::string> diagnostics;    // one line each, with the resource line number
};

// A group too short to hold its five read lines is dropped; every other fault (an order piece
// that is no decimal number, an unknown map type, missing lists, material numbers beyond the
// material list) is reported and the type stays usable with a neutral value in its place.
CharsDescriptsResult ParseCharsDescripts(std::string_view text);

// Entry `entry` of the type's mesh names, or "" when the line was short.
const std::string& MeshName(const CharacterInfoStruct& type, int entry);
// Entry 6 ("na" or absent = no ears) and entry 8 (no tail).
bool HasEars(const CharacterInfoStruct& type);
bool HasTail(const CharacterInfoStruct& type);

}  // namespace zendra
