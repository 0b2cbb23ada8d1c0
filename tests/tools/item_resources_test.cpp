// Catalogues, item meshes, pictures and atlases as the pickers, the outfit code, the land and
// the sky will load them.

#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace fs = std::filesystem;
using restest::KeptLines;
using restest::Split;

namespace {

// Opens the resource files under one root and compares them with each other, so that a catalogue,
// its meshes, materials, textures and icon atlases cannot drift apart unnoticed. ReadCatalogue
// turns a text list into entries, Material and AtlasNames open the JSON that the entries lead to,
// and the tests walk from the one to the other. MesherTile and Mean serve the block atlas, cutting
// tiles out by texture coordinate and averaging their colour. No test leaves state behind for
// another.
const fs::path kRes = restest::ResourcesDir();

// One catalogue record. The name doubles as the icon's sprite name and the mesh's file name, so
// one spelling has to fit all three; mapType is "none" for catalogues with three lines per record.
struct Entry {
    std::string name;
    std::vector<std::string> mtls;
    std::string mapType;
};

// Cuts the kept lines into records: name, material names parted by spaces, and in four-line
// records the map type as third line. The last line of a record is counted but not read. A wrong
// line total fails the test yet still returns the whole records.
std::vector<Entry> ReadCatalogue(const char* file, size_t perRecord) {
    const auto lines = KeptLines(restest::ReadText(kRes / file));
    EXPECT_EQ(lines.size() % perRecord, 0u) << file;
    std::vector<Entry> out;
    for (size_t i = 0; i + perRecord <= lines.size(); i += perRecord)
        out.push_back({lines[i], Split(lines[i + 1], ' '), perRecord == 4 ? lines[i + 2] : "none"});
    return out;
}

nlohmann::json Material(const std::string& name) {
    return nlohmann::json::parse(restest::ReadText(kRes / "Mtls" / (name + ".json")));
}

// Returns the sprite names and checks each rectangle on the way. A missing picture is only an
// EXPECT, because gtest's ASSERT needs a void function; the names are still collected, so the
// caller's own checks go on.
std::set<std::string> AtlasNames(const std::string& atlas) {
    const auto j = nlohmann::json::parse(restest::ReadText(kRes / "Atlases" / (atlas + ".json")));
    const auto pic = restest::ReadPng(kRes / "Atlases" / (atlas + ".png"));
    EXPECT_TRUE(pic) << atlas;
    std::set<std::string> names;
    for (const auto& [name, r] : j["sprites"].items()) {
        names.insert(name);
        if (!pic) continue;
        // The right edge is exclusive: in a picture 128 wide, a sprite at x = 96 with w = 32 just
        // fits.
        EXPECT_LE(r["x"].get<int>() + r["w"].get<int>(), pic->width) << atlas << " " << name;
        EXPECT_LE(r["y"].get<int>() + r["h"].get<int>(), pic->height) << atlas << " " << name;
    }
    return names;
}

TEST(ItemResources, CataloguesNameExistingMeshesMaterialsAndIcons) {
    struct Kind {
        const char* file;
        size_t perRecord;
        const char* folder;
        const char* atlas;
        // Guards against an empty or cut-off catalogue, for which the loop over the entries would
        // pass without checking anything.
        size_t atLeast;
    };
    const Kind kinds[] = {{"PropsDescriptions.txt", 4, "Props", "propsIcons", 10},
                          {"ObjsDescriptions.txt", 3, "Objects", "objsIcons", 8},
                          {"CapsDescriptions.txt", 3, "Caps", "capsIcons", 10}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file);
        const auto entries = ReadCatalogue(k.file, k.perRecord);
        EXPECT_GE(entries.size(), k.atLeast);
        const auto icons = AtlasNames(k.atlas);
        EXPECT_TRUE(icons.count("none"));
        for (const Entry& e : entries) {
            EXPECT_TRUE(icons.count(e.name)) << e.name;
            // This entry needs an icon but no mesh or material, so the skip has to come after the
            // icon check.
            if (e.name == "willBe") continue;
            EXPECT_TRUE(restest::ReadGlb(kRes / k.folder / (e.name + ".glb"))) << e.name;
            for (const auto& m : e.mtls) {
                ASSERT_TRUE(fs::exists(kRes / "Mtls" / (m + ".json"))) << m;
                const std::string tex = Material(m)["mainTexture"];
                // A material may have no picture; without this test the path would end in a bare
                // ".png".
                if (!tex.empty()) {
                    EXPECT_TRUE(restest::ReadPng(kRes / (tex + ".png"))) << tex;
                }
            }
        }
    }
}

TEST(ItemResources, CharacterAndSkinPickersHaveAnIconPerItem) {
    const auto chars = AtlasNames("charsIcons");
    const auto lines = KeptLines(restest::ReadText(kRes / "CharsDescripts.txt"));
    // Records here are six lines long and only the first, the name, is looked up. One line too
    // many shifts all later names and shows up as missing icons.
    for (size_t i = 0; i < lines.size(); i += 6) EXPECT_TRUE(chars.count(lines[i])) << lines[i];
    EXPECT_TRUE(chars.count("none"));

    const auto skins = KeptLines(restest::ReadText(kRes / "mcMaps.txt"));
    EXPECT_GE(skins.size(), 8u);
    const auto skinIcons = AtlasNames("skinsIcons");
    for (const auto& s : skins) {
        const auto pic = restest::ReadPng(kRes / "Maps" / "mcSkins" / (s + ".png"));
        ASSERT_TRUE(pic) << s;
        EXPECT_EQ(pic->width, 64);
        EXPECT_EQ(pic->height, 32);
        EXPECT_TRUE(skinIcons.count(s)) << s;
        // The face is opaque: the head's front region has no hole.
        for (int y = 8; y < 16; ++y)
            for (int x = 8; x < 16; ++x) EXPECT_EQ(pic->At(x, y)[3], 255) << s;
    }
}

// The vector has no built-in entry, so record 6 is at index 5 and record 7 at index 6. A record
// inserted before them in the file moves both and fails this test.
TEST(ItemResources, ObjectsSixAndSevenAreColourAndBackdrop) {
    const auto objs = ReadCatalogue("ObjsDescriptions.txt", 3);
    ASSERT_GE(objs.size(), 7u);
    // Catalogue index = record number (entry 0 is the built-in "none").
    const Entry& colourable = objs[5];
    const Entry& backdrop = objs[6];
    EXPECT_EQ(Material(colourable.mtls[0])["mainTexture"], "");
    EXPECT_EQ(backdrop.name, "panorama");
    const auto m = Material(backdrop.mtls[0]);
    EXPECT_TRUE(m["twoSided"].get<bool>());
    EXPECT_EQ(m["shader"], "unlit");
}

TEST(ItemResources, McPropsShowTheTopVariantOfAStackOfSixteen) {
    int mcProps = 0;
    for (const Entry& e : ReadCatalogue("PropsDescriptions.txt", 4)) {
        if (e.mapType != "mc") continue;
        ++mcProps;
        SCOPED_TRACE(e.name);
        const std::string tex = Material(e.mtls[0])["mainTexture"];
        const auto pic = restest::ReadPng(kRes / (tex + ".png"));
        ASSERT_TRUE(pic);
        // The picture is a column of sixteen square cells: 16 wide means 256 high.
        EXPECT_EQ(pic->height, pic->width * 16);
        // Variants differ, so each scroll step shows something new.
        const size_t cell = size_t(pic->width) * pic->width * 4;
        std::set<std::vector<uint8_t>> variants;
        for (size_t v = 0; v < 16; ++v)
            variants.insert(std::vector<uint8_t>(pic->rgba.begin() + long(v * cell),
                                                 pic->rgba.begin() + long((v + 1) * cell)));
        EXPECT_EQ(variants.size(), 16u);
        const auto g = restest::ReadGlb(kRes / "Props" / (e.name + ".glb"));
        ASSERT_TRUE(g);
        const auto uv = g->Accessor(g->json["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"]);
        // The values are u, v pairs, so odd indexes are v. In glTF v = 0 is the top edge, hence v
        // up to 1/16 keeps the mesh on the first cell; the small extra allows for float rounding.
        for (size_t i = 1; i < uv.size(); i += 2) EXPECT_LE(uv[i], 1.0 / 16 + 1e-6);
    }
    EXPECT_GE(mcProps, 2);
}

// The tile that the land mesher's texture coordinates address for brick code k: origin at the
// image's bottom-left, repeat wrapping.
std::vector<uint8_t> MesherTile(const restest::Picture& atlas, int k) {
    const int e = k - 1;
    // Eight tiles to a row, each 0.125 wide. Code 1 gives u = 0, v = 0.875, the top left tile;
    // code 9 gives v = 1.0, which wraps to 0, the bottom row. The division e / 8 must stay an
    // integer one to count rows.
    const double u = std::fmod(0.125 * e, 1.0), v = std::fmod(0.875 + 0.125 * (e / 8), 1.0);
    const int px = int(std::lround(u * atlas.width));
    const int py = atlas.height - int(std::lround((v + 0.125) * atlas.height));  // top row of the tile
    std::vector<uint8_t> out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            out.insert(out.end(), atlas.At(px + x, py + y), atlas.At(px + x, py + y) + 4);
    return out;
}

// Mean colour of a tile, or of its top rows.
std::array<double, 3> Mean(const std::vector<uint8_t>& tile, int rows = 16) {
    std::array<double, 3> m{0, 0, 0};
    // Tile rows are stored from the top, so rows = 3 averages the first 48 pixels. Alpha is left
    // out.
    for (int i = 0; i < rows * 16; ++i)
        for (int c = 0; c < 3; ++c) m[size_t(c)] += tile[size_t(i) * 4 + size_t(c)] / double(rows * 16);
    return m;
}

TEST(ItemResources, BlockAtlasTilesLandWhereTheMesherLooks) {
    const auto atlas = restest::ReadPng(kRes / "ChunkMap.png");
    ASSERT_TRUE(atlas);
    // MesherTile copies 16 x 16 pixels, which equals an eighth of the atlas only at this size.
    ASSERT_EQ(atlas->width, 128);
    ASSERT_EQ(atlas->height, 128);
    std::set<std::vector<uint8_t>> distinct;
    for (int k = 1; k <= 64; ++k) distinct.insert(MesherTile(*atlas, k));
    // Two equal tiles, or two codes landing on the same place, would make the set smaller than 64.
    EXPECT_EQ(distinct.size(), 64u);

    auto green = [](std::array<double, 3> c) { return c[1] > c[0] && c[1] > c[2]; };
    auto brown = [](std::array<double, 3> c) { return c[0] > c[1] && c[1] > c[2]; };
    EXPECT_TRUE(brown(Mean(MesherTile(*atlas, 1))));     // earth
    EXPECT_TRUE(green(Mean(MesherTile(*atlas, 2), 3)));  // grass side: green on top...
    EXPECT_TRUE(brown(Mean(MesherTile(*atlas, 2))));     // ...earth below
    EXPECT_TRUE(green(Mean(MesherTile(*atlas, 3))));     // grass top
    EXPECT_TRUE(brown(Mean(MesherTile(*atlas, 5))));     // log side
    const auto floor = Mean(MesherTile(*atlas, 16));     // hole floor: dark
    // The limits are on the sum of three channels: under 240 here and over 600 for snow, a mean of
    // 80 and 200 per channel.
    EXPECT_LT(floor[0] + floor[1] + floor[2], 3 * 80.0);
    const auto snow = Mean(MesherTile(*atlas, 28));
    EXPECT_GT(snow[0] + snow[1] + snow[2], 3 * 200.0);
}

TEST(ItemResources, SkyHasSixSquareFaces) {
    for (const char* face : {"front", "back", "left", "right", "up", "down"}) {
        const auto pic = restest::ReadPng(kRes / "Skybox" / (std::string(face) + ".png"));
        ASSERT_TRUE(pic) << face;
        EXPECT_EQ(pic->width, 128);
        EXPECT_EQ(pic->height, 128);
    }
}

TEST(ItemResources, EditorButtonIconsExist) {
    const auto ui = AtlasNames("uiIcons");
    for (const char* name : {"play", "pause", "add_frame", "delete_frame", "undo", "save", "record", "camera",
                             "mirror", "zero_pose", "add_char", "del_char", "prev_frame", "next_frame"})
        EXPECT_TRUE(ui.count(name)) << name;
}

TEST(ItemResources, PhraseCountsMatchTheirLines) {
    for (const char* file : {"shortPhrases.txt", "longPhrases.txt"}) {
        const auto lines = KeptLines(restest::ReadText(kRes / file));
        ASSERT_GE(lines.size(), 3u) << file;
        // The first line announces how many phrases follow: 41 kept lines need "40". Text that is
        // no number makes stoul throw, which also fails the test.
        EXPECT_EQ(std::stoul(lines[0]), lines.size() - 1) << file;
    }
}

}  // namespace
