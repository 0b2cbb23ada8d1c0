// The Chunk component: registry, neighbours, SetBrick, .chn files and loading.

#include "lands/Chunk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ColliderMesh.h"
#include "engine/Files.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "lands/ChunkFile.h"
#include "lands_fixture.h"

namespace {

using engine::Vec3;
using zendra::Chunk;
using lands_test::LandsFixture;

// Takes a Chunk through its life: registration, opening a land by name, editing bricks, saving and
// loading again. Much of the state is static: the registry, the folder and the path of the open
// file belong to the class, and ReadOrCreateChunk loads into the first registered chunk. Tests
// therefore call MakeChunk first, then open a land, then edit it. Map, mesh, collider and isSaved
// are checked after each step, since they must move together. The ChunkFile tests at the end feed
// byte vectors to the parser with no component involved.
std::vector<uint8_t> Bytes(const std::string& path) {
    // A file that can't be read comes back as an empty vector, the same as a file with no bytes.
    return engine::Files::ReadAll(path).value_or(std::vector<uint8_t>{});
}

class ChunkTest : public LandsFixture {};

TEST_F(ChunkTest, FirstChunkCreatedIsTheLandAndTakesItsFilterAndCollider) {
    Chunk* a = MakeChunk();
    Chunk* b = MakeChunk({20, 0, 0}, "Other");
    EXPECT_EQ(Chunk::LandChunk(), a);
    ASSERT_EQ(Chunk::chunks.size(), 2u);
    // The registry keeps creation order, which is what makes the first chunk the land.
    EXPECT_EQ(Chunk::chunks[1], b);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(a->height, 8);
    EXPECT_NE(a->meshFilter, nullptr);
    EXPECT_NE(a->meshCollider, nullptr);
    EXPECT_EQ(Chunk::ChunksPath, dataDir + "/Chunks");
}

TEST_F(ChunkTest, DestroyedChunkLeavesTheRegistry) {
    Chunk* a = MakeChunk();
    engine::GameObject::Destroy(a->gameObject());
    EXPECT_TRUE(Chunk::chunks.empty());
    EXPECT_EQ(Chunk::FindChunk({1, 0, 1}, 20), nullptr);
}

TEST_F(ChunkTest, OpeningAMissingLandShowsTheDefaultGroundAndWritesNothing) {
    Chunk* land = MakeChunk();
    Chunk::ReadOrCreateChunk("Scene_00_land");
    EXPECT_EQ(land->ChunkFileName, "Scene_00_land");
    EXPECT_EQ(Chunk::ChunkFullPath, LandPath("Scene_00_land"));
    // Opening creates the folder but not the file; the file waits for a save.
    EXPECT_TRUE(engine::Files::IsDirectory(ChunksDir()));
    EXPECT_FALSE(engine::Files::Exists(LandPath("Scene_00_land")));
    // One top face for each of the 20 x 20 columns, with four vertices each; all other sides are
    // hidden.
    EXPECT_EQ(land->FaceCount(), 400u);
    ASSERT_NE(land->meshFilter->mesh, nullptr);
    EXPECT_EQ(land->meshFilter->mesh->vertices.size(), 1600u);
    EXPECT_EQ(land->meshCollider->sharedMesh(), land->visualMesh);
    // Generated ground can be made again at any time, so showing it leaves nothing to save.
    EXPECT_TRUE(land->isSaved);
}

TEST_F(ChunkTest, GeneratedGroundFollowsTheChunksWorldHeight) {
    EXPECT_EQ(Chunk::GetTheoreticalByte({0, 1.5f, 0}), 1);
    EXPECT_EQ(Chunk::GetTheoreticalByte({0, 2, 0}), 2);
    EXPECT_EQ(Chunk::GetTheoreticalByte({0, 2.5f, 0}), 0);
    // One unit lower, each local layer samples the ground one below it: local 3 is world height 2,
    // the surface layer.
    Chunk* land = MakeChunk({0, -1, 0});
    land->CalculateMapFromScratch();
    EXPECT_EQ(land->GetByte(0, 2, 0), 1);  // world height 1
    EXPECT_EQ(land->GetByte(0, 3, 0), 2);
    EXPECT_EQ(land->GetByte(0, 4, 0), 0);
}

TEST_F(ChunkTest, GetByteLooksIntoNeighboursAndTheGroundOutsideTheBox) {
    Chunk* a = MakeChunk();
    Chunk* b = MakeChunk({20, 0, 0}, "East");
    a->CalculateMapFromScratch();
    b->CalculateMapFromScratch();
    // Cells are stored as (x * height + y) * width + z, here index 103. Writing the map directly
    // is enough, as GetByte reads it and not the mesh.
    b->map[(0 * 8 + 5) * 20 + 3] = 9;  // b's cell (0, 5, 3)
    // x = 20 is one past this chunk's last cell, so the lookup passes to the neighbour's cell 0.
    EXPECT_EQ(a->GetByte(20, 5, 3), 9);
    EXPECT_EQ(a->GetByte({20.5f, 5.5f, 3.5f}), 9);
    EXPECT_EQ(a->GetByte(-1, 1, 3), 1);  // no chunk west: generated ground
    EXPECT_EQ(a->GetByte(-1, 3, 3), 0);
    EXPECT_EQ(a->GetByte(3, 8, 3), 0);   // above the box
    EXPECT_EQ(a->GetByte(3, -1, 3), 0);
    // The byte below the box is 0 as it is above, yet below counts as opaque. That is what keeps
    // the mesher from drawing undersides on the bottom layer.
    EXPECT_FALSE(a->IsTransparent(3, -1, 3));
    EXPECT_TRUE(a->IsTransparent(3, 8, 3));
}

TEST_F(ChunkTest, SetBrickRefusesUnchangedAndOutsideCellsWithoutRemeshing) {
    Chunk* land = MakeChunk();
    Chunk::ReadOrCreateChunk("a");
    // The version changes when the mesh is rebuilt, so an equal version later proves that the
    // refused edits did no meshing.
    const uint64_t version = land->visualMesh->version();
    EXPECT_FALSE(land->SetBrick(2, 4, 2, 4));  // already the ground brick
    // One step beyond each of the six sides.
    const struct {
        int x, y, z;
    } outside[] = {{-1, 3, 0}, {0, -1, 0}, {0, 3, -1}, {20, 3, 0}, {0, 8, 0}, {0, 3, 20}};
    for (const auto& c : outside) EXPECT_FALSE(land->SetBrick(7, c.x, c.y, c.z));
    // -0.5 has to round down to -1. Cutting off the fraction would give 0 and place the brick in a
    // valid cell.
    EXPECT_FALSE(land->SetBrick(7, Vec3(-0.5f, 3, 3)));
    // Far beyond the range of int, where C++ leaves the conversion undefined, so it must be turned
    // away while still a float.
    EXPECT_FALSE(land->SetBrick(7, Vec3(1e30f, 3, 3)));
    EXPECT_EQ(land->visualMesh->version(), version);
    EXPECT_TRUE(land->SetBrick(7, Vec3(4.5f, 3.2f, 4.9f)));
    EXPECT_EQ(land->GetByte(4, 3, 4), 7);
    // The brick rests on the ground: it hides one top and adds its own top and four sides.
    EXPECT_EQ(land->FaceCount(), 400u - 1 + 5);
    EXPECT_NE(land->visualMesh->version(), version);
    EXPECT_TRUE(land->isSaved);  // the editor marks edits, not SetBrick
}

TEST_F(ChunkTest, SetBrickOnAnEdgeRemeshesTheNeighbouringChunk) {
    Chunk* a = MakeChunk();
    Chunk* b = MakeChunk({20, 0, 0}, "East");
    // Two passes, because meshing an edge looks into the neighbour's map: both maps must be filled
    // before either mesh is built.
    for (Chunk* c : {a, b}) c->CalculateMapFromScratch();
    for (Chunk* c : {a, b}) c->CreateVisualMesh();
    ASSERT_TRUE(a->SetBrick(7, 19, 3, 5));
    const size_t before = a->FaceCount();
    // b's west edge cell touches a's brick: a loses the face between them.
    ASSERT_TRUE(b->SetBrick(7, 0, 3, 5));
    // Only b was edited, so the drop shows that the edit also remeshed a.
    EXPECT_EQ(a->FaceCount(), before - 1);
}

TEST_F(ChunkTest, WrittenLandReadsBackIdenticalAndIs3202Bytes) {
    Chunk* land = MakeChunk();
    Chunk::ReadOrCreateChunk("round");
    land->SetBrick(33, 7, 5, 2);
    land->SetBrick(0, 0, 0, 0);
    land->isSaved = false;
    // A copy, because the land's own map is wiped further down.
    const std::vector<uint8_t> edited = land->map;
    ASSERT_TRUE(land->WriteChunkToFile());
    EXPECT_TRUE(land->isSaved);
    EXPECT_EQ(zendra::DebugDisplay::Last().text, "Land saved");
    const auto bytes = Bytes(LandPath("round"));
    // Two size bytes plus 20 * 8 * 20 = 3200 codes.
    ASSERT_EQ(bytes.size(), 3202u);
    EXPECT_EQ(bytes[0], 20);
    EXPECT_EQ(bytes[1], 8);
    // Same cell order as in memory, after the two size bytes: (7 * 8 + 5) * 20 + 2 = 1222, so byte
    // 1224.
    EXPECT_EQ(bytes[2 + (7 * 8 + 5) * 20 + 2], 33);

    // Blanks the map so that the match below can only come from the file.
    land->map.assign(land->map.size(), 0);
    Chunk::ReadOrCreateChunk("round");
    EXPECT_EQ(land->map, edited);
}

TEST_F(ChunkTest, TenByFourFileLoadsAndMeshesAtItsOwnSize) {
    Chunk* land = MakeChunk();
    std::filesystem::create_directories(ChunksDir());
    std::filesystem::copy_file(std::string(ZENDRA_TEST_FIXTURES) + "/lands/land_10x4.chn", LandPath("small"));
    Chunk::ReadOrCreateChunk("small");
    // The file's sizes replace the chunk's defaults, so code that uses the map must read width and
    // height after loading.
    EXPECT_EQ(land->width, 10);
    EXPECT_EQ(land->height, 4);
    EXPECT_EQ(land->GetByte(3, 1, 4), 7);
    EXPECT_EQ(land->FaceCount(), 104u);
    // The next land without a file is the default 20 x 8 ground again.
    Chunk::ReadOrCreateChunk("fresh");
    EXPECT_EQ(land->width, 20);
    EXPECT_EQ(land->FaceCount(), 400u);
}

TEST_F(ChunkTest, DamagedFileIsReportedInRedShowsTheGroundAndIsNotOverwritten) {
    // Each entry fails the size check in its own way; the last has 3201 bytes where 20 x 8 needs
    // 3202.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", {20}},
        {"zero width", {0, 8}},
        {"zero height", {20, 0, 1, 2, 3}},
        {"one code short", [] {
             std::vector<uint8_t> b(3201, 1);
             b[0] = 20;
             b[1] = 8;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so the registry is emptied each time to make the new
        // chunk the land again.
        ResetLands();
        Chunk* land = MakeChunk();
        std::filesystem::create_directories(ChunksDir());
        ASSERT_TRUE(engine::Files::WriteAll(LandPath("bad"), c.bytes));
        land->isSaved = false;  // an edit pending on the land shown before
        Chunk::ReadOrCreateChunk("bad");
        EXPECT_TRUE((zendra::DebugDisplay::Last().kind == zendra::MessageKind::error));
        EXPECT_NE(zendra::DebugDisplay::Last().text.find("bad.chn"), std::string::npos);
        EXPECT_EQ(land->width, 20);
        EXPECT_EQ(land->height, 8);
        EXPECT_EQ(land->FaceCount(), 400u);
        EXPECT_TRUE(land->isSaved);  // so no later mode change writes over the file
        // The damaged bytes stay on disk exactly as they were, so they can still be recovered.
        EXPECT_EQ(Bytes(LandPath("bad")), c.bytes);
    }
}

TEST_F(ChunkTest, LandNameThatWouldLeaveTheLandFolderIsRefusedAndTheShownLandStays) {
    // Land names also come from scene files, so they may hold anything.
    Chunk* land = MakeChunk();
    Chunk::ReadOrCreateChunk("home");
    land->SetBrick(5, 3, 3, 3);
    // A step up, a subfolder, a step up with backslashes, and a control character.
    for (const char* bad : {"../outside", "a/b", "..\\outside", "a\nb"}) {
        SCOPED_TRACE(bad);
        // Clears the last message, so an error left by the previous name can't pass for this one.
        zendra::DebugDisplay::Reset();
        Chunk::ReadOrCreateChunk(bad);
        EXPECT_TRUE((zendra::DebugDisplay::Last().kind == zendra::MessageKind::error));
        // The name is checked before any state changes: path and bricks still belong to the land
        // shown.
        EXPECT_EQ(Chunk::ChunkFullPath, LandPath("home"));
        EXPECT_EQ(land->GetByte(3, 3, 3), 5);
    }
    // Saving after the refusals must still go to the accepted land's file and create nothing
    // elsewhere.
    land->isSaved = false;
    EXPECT_TRUE(land->WriteChunkToFile());
    EXPECT_TRUE(engine::Files::Exists(LandPath("home")));
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/outside.chn"));
    EXPECT_FALSE(std::filesystem::exists(ChunksDir() + "/a"));
    // Longer than a typed name may be (a scene name plus "_land"), but plain: accepted.
    const std::string longName(64, 's');
    Chunk::ReadOrCreateChunk(longName + "_land");
    EXPECT_EQ(Chunk::ChunkFullPath, LandPath(longName + "_land"));
}

TEST_F(ChunkTest, FailedWriteIsRedAndLeavesTheLandUnsaved) {
    Chunk* land = MakeChunk();
    Chunk::ReadOrCreateChunk("blocked");
    // A folder where the file should go makes the rename fail.
    std::filesystem::create_directories(LandPath("blocked") + "/x");
    land->isSaved = false;
    EXPECT_FALSE(land->WriteChunkToFile());
    // Staying unsaved keeps the edit pending, so a later save can try again.
    EXPECT_FALSE(land->isSaved);
    EXPECT_TRUE((zendra::DebugDisplay::Last().kind == zendra::MessageKind::error));
}

TEST(ChunkFile, ParseChecksSizesAgainstTheBytesPresent) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"2x1 exact", {2, 1, 1, 2, 3, 4}, true},
        {"2x1 trailing bytes ignored", {2, 1, 1, 2, 3, 4, 9, 9}, true},
        {"2x1 one short", {2, 1, 1, 2, 3}, false},
        {"no sizes", {}, false},
        {"width 0", {0, 1}, false},
        {"255 x 255 header only", {255, 255}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = zendra::ParseChunkFile(c.bytes);
        EXPECT_EQ(r.data.has_value(), c.ok);
        // Exactly one of data and error is filled.
        EXPECT_EQ(r.error.empty(), c.ok);
        if (r.data) {
            // Both accepted rows carry the codes 1 to 4; 2 x 1 needs 2 * 1 * 2 = 4 of them, and
            // the trailing 9s must not enter the map.
            EXPECT_EQ(r.data->map, (std::vector<uint8_t>{1, 2, 3, 4}));
            EXPECT_EQ(zendra::SerializeChunkFile(2, 1, r.data->map), (std::vector<uint8_t>{2, 1, 1, 2, 3, 4}));
        }
    }
}

// The format allows 255 a side, but such a land meshes to gigabytes; whole files are refused
// on their size bytes alone.
TEST(ChunkFile, ParseRefusesLandsTooBigToMesh) {
    // Builds a file of exactly the length its sizes call for, so a refusal can't be due to missing
    // bytes. 255 x 255 comes to 2 + 255 * 255 * 255 = 16581377 bytes.
    auto whole = [](int w, int h) {
        std::vector<uint8_t> b(2 + static_cast<size_t>(w) * h * w, 7);
        b[0] = static_cast<uint8_t>(w);
        b[1] = static_cast<uint8_t>(h);
        return b;
    };
    // 64 is allowed on both sides at once. 65 x 1 and 20 x 65 are small in total, which shows that
    // each side is limited separately.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"64 x 64 at the limit", whole(64, 64), true},
        {"65 x 1", whole(65, 1), false},
        {"20 x 65", whole(20, 65), false},
        {"255 x 255 whole file", whole(255, 255), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = zendra::ParseChunkFile(c.bytes);
        EXPECT_EQ(r.data.has_value(), c.ok);
        if (!c.ok) {
            // The wording tells this refusal apart from a file that is too short.
            EXPECT_NE(r.error.find("too big"), std::string::npos) << r.error;
        }
    }
}

}  // namespace
