// zendra_assetgen SOURCE_RESOURCES OUTPUT: copies the hand-written text resources and generates
// every other built-in resource into OUTPUT, the same bytes on every run. Exits 1 when a file
// cannot be written or the hand-written catalogues disagree with what was generated.

#include "tools/assetgen/Atlas.h"
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Characters.h"
#include "tools/assetgen/Clips.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Items.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/Raster.h"
#include "tools/assetgen/SkinArt.h"
#include "tools/assetgen/Terrain.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Directory iteration has no guaranteed order, so the paths are gathered and sorted before
// anything is written. generic_string gives forward slashes on every platform, which matches the
// relative names used elsewhere in this tool.
void CopyHandWritten(Output& out, const fs::path& src) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) out.Write(fs::relative(f, src).generic_string(), ReadFile(f));
}

// Reads from the output folder rather than the source, so the checks look at what was really
// written.
std::string Text(const Output& out, const std::string& rel) {
    const std::vector<uint8_t> b = ReadFile(fs::path(out.Root()) / rel);
    return std::string(b.begin(), b.end());
}

// The tests run from left to right for a reason: an empty list must be caught before lines[0] is
// read, and a non-digit before std::stoul could throw. A first line of "3" passes when KeptLines
// returns four lines, since 4 - 1 = 3.
void CheckPhrases(Output& out, const std::string& name) {
    if (!out.Has(name + ".txt")) {
        out.Fail(name + ".txt is missing from the hand-written resources");
        return;
    }
    const std::vector<std::string> lines = KeptLines(Text(out, name + ".txt"));
    if (lines.empty() || lines[0].empty() || lines[0].find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(lines[0]) != lines.size() - 1)
        out.Fail(name + ".txt: the first line must be the number of phrase lines that follow");
}

}  // namespace

// The hand-written files are copied first because the checks at the end look them up through the
// same Output. Wrong arguments return 2 at once, while problems recorded in Output are gathered
// and reported together at the end.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zendra_assetgen SOURCE_RESOURCES OUTPUT\n");
        return 2;
    }
    const fs::path src = argv[1];
    std::error_code ec;
    // With the error code argument, a missing path gives false here instead of throwing.
    if (!fs::is_directory(src, ec)) {
        std::fprintf(stderr, "zendra_assetgen: %s is not a folder\n", argv[1]);
        return 2;
    }
    fs::create_directories(argv[2], ec);
    Output out(argv[2]);
    CopyHandWritten(out, src);

    // Built-in skins, in the order of "mcMaps"; the first is the mc types' default.
    const auto& skins = BuiltInSkins();
    // Kept in step with skins by index, because the skinsIcons atlas below pairs skins[i] with
    // skinImages[i]. The front() calls need at least one built-in skin.
    std::vector<Image> skinImages;
    for (const SkinStyle& s : skins) {
        skinImages.push_back(PaintSkin(s));
        out.WritePng("Maps/mcSkins/" + s.name + ".png", skinImages.back());
    }

    const std::vector<PreviewModel> chars = BuildCharacters(out, skinImages.front(), skins.front().name);
    const ItemPreviews items = BuildItems(out);

    for (const SampleClip& c : SampleClips()) out.Write("SampleClips/" + c.fileName, c.bytes);
    out.WritePng("ChunkMap.png", BlockAtlas());
    for (const auto& [name, img] : SkyFaces()) out.WritePng("Skybox/" + name + ".png", img);

    // Picker atlases: one 128 x 128 picture per item name, "none" first.
    auto itemAtlas = [&](const std::string& atlasName, const std::vector<PreviewModel>& models,
                         bool withPlaceholder) {
        AtlasBuilder a(kItemIconSize, 8);
        a.Add("none", NoneIcon());
        for (const PreviewModel& m : models) a.Add(m.name, RenderPreview(m, kItemIconSize, 8));
        if (withPlaceholder) a.Add("willBe", PlaceholderIcon());
        a.Write(out, atlasName);
    };
    itemAtlas("charsIcons", chars, false);
    itemAtlas("propsIcons", items.props, false);
    itemAtlas("objsIcons", items.objects, true);
    itemAtlas("capsIcons", items.hats, false);
    {
        AtlasBuilder a(kItemIconSize, 8);
        a.Add("none", NoneIcon());
        for (size_t i = 0; i < skins.size(); ++i)
            a.Add(skins[i].name, RenderPreview(PreviewWithSkin(15, skinImages[i]), kItemIconSize, 8));
        a.Write(out, "skinsIcons");
    }
    {
        AtlasBuilder a(kUiIconSize, 8);
        for (const auto& [name, img] : UiIcons()) a.Add(name, img);
        a.Write(out, "uiIcons");
    }

    // The hand-written texts must name exactly what was generated.
    auto need = [&](const std::string& rel) {
        // Records the missing file and also returns the answer, so that the caller skips a check
        // that would have no text to read.
        if (!out.Has(rel)) out.Fail(rel + " is missing from the hand-written resources");
        return out.Has(rel);
    };
    if (need("CharsDescripts.txt")) CheckCharsDescripts(out, Text(out, "CharsDescripts.txt"));
    if (need("PropsDescriptions.txt"))
        CheckCatalogue(out, "PropsDescriptions", Text(out, "PropsDescriptions.txt"), PropItems(), 4);
    if (need("ObjsDescriptions.txt"))
        CheckCatalogue(out, "ObjsDescriptions", Text(out, "ObjsDescriptions.txt"), ObjectItems(), 3);
    if (need("CapsDescriptions.txt"))
        CheckCatalogue(out, "CapsDescriptions", Text(out, "CapsDescriptions.txt"), HatItems(), 3);
    if (need("mcMaps.txt")) {
        std::vector<std::string> expected;
        for (const SkinStyle& s : skins) expected.push_back(s.name);
        // The vectors compare by length, content and order, so the same names in a different order
        // also count as an error.
        if (KeptLines(Text(out, "mcMaps.txt")) != expected)
            out.Fail("mcMaps: the skin list differs from the generated skins");
    }
    CheckPhrases(out, "shortPhrases");
    CheckPhrases(out, "longPhrases");

    // Errors do not stop the run earlier, so one run lists everything that was recorded. Any entry
    // turns the exit code into 1.
    for (const std::string& e : out.Errors()) std::fprintf(stderr, "zendra_assetgen: %s\n", e.c_str());
    return out.Errors().empty() ? 0 : 1;
}
