/*
 * Looks for the files behind the characters and item catalogues and turns the gaps into one line
 * of text. The catalogues have fixed names, but rig and mesh names come out of the parsed
 * character description, so that text decides what else is looked for. Only the description is
 * loaded; the other files just have to exist.
 */
#include "assembly/ResourceCheck.h"

#include "core/Constansts.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "rig/CharsDescripts.h"

namespace zendra {
namespace {

bool IsFile(const std::string& path) { return engine::Files::Exists(path) && !engine::Files::IsDirectory(path); }

// Either spelling will do, with the ending or bare; a directory of that name does not count.
bool Present(const std::string& name, const std::string& ending) {
    const std::string& root = engine::Resources::Root();
    return IsFile(engine::Files::Join(root, name + ending)) || IsFile(engine::Files::Join(root, name));
}

}  // namespace

std::vector<std::string> MissingResources() {
    std::vector<std::string> missing;
    auto need = [&](const std::string& name, const std::string& ending) {
        if (!Present(name, ending)) missing.push_back(name + ending);
    };
    for (const std::string& catalogue : {Constansts::PropsDescriptFile, std::string("ObjsDescriptions"),
                                         std::string("CapsDescriptions")})
        need(catalogue, ".txt");

    auto text = engine::Resources::LoadText(Constansts::CharsDescriptFile);
    // Without this text no rig or mesh name is known, so the list ends here with the catalogue
    // gaps already found.
    if (!text) {
        missing.push_back(Constansts::CharsDescriptFile + ".txt");
        return missing;
    }
    const CharsDescriptsResult types = ParseCharsDescripts(*text);
    if (types.types.empty()) missing.push_back(Constansts::CharsDescriptFile + ".txt (no character types)");
    for (const CharacterInfoStruct& type : types.types) {
        need(Constansts::TrsResFolderNew + Constansts::Slash + type.TrsResourceName, ".bytes");
        for (int entry = 0; entry < MeshEntryCount; ++entry) {
            const std::string& mesh = MeshName(type, entry);
            // An empty name or NoPart means the type has no mesh for this entry, so nothing is
            // missing.
            if (!mesh.empty() && mesh != NoPart) need(Constansts::CharsResFolder + Constansts::Slash + mesh, ".glb");
        }
    }
    return missing;
}

std::string MissingResourcesMessage(const std::string& root, const std::vector<std::string>& missing) {
    constexpr size_t shown = 3;
    std::string line = "the built-in resources are missing from " + root + " (";
    for (size_t i = 0; i < missing.size() && i < shown; ++i) line += (i ? ", " : "") + missing[i];
    // With five missing, three are named and " and 2 more" follows; with three or fewer nothing is
    // added.
    if (missing.size() > shown) line += " and " + std::to_string(missing.size() - shown) + " more";
    return line + ")";
}

}  // namespace zendra
