// The built-in character types as the rig assembly will load them: descriptions, rig setups,
// skinned pieces bound in the assembly's bone orders, skin layout and blend shapes.

#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

namespace fs = std::filesystem;
using restest::KeptLines;
using restest::Split;

namespace {

const fs::path kRes = restest::ResourcesDir();

// One character type. The nine mesh slots are body, head, right arm, left arm, right leg, left
// leg, two ears and tail, and "na" marks an absent ear or tail. The two orders are material
// numbers joined by dashes, which index mtls.
struct Type {
    std::string name;
    std::vector<std::string> meshes, mtls;
    std::string bodyOrder, armsOrder, mapType;
};

std::vector<Type> ReadTypes() {
    const auto lines = KeptLines(restest::ReadText(kRes / "CharsDescripts.txt"));
    std::vector<Type> types;
    // A type takes six lines, of which the sixth is not stored. An incomplete record at the end is
    // left out here, and the first test catches it by checking that the line count divides by six.
    for (size_t i = 0; i + 6 <= lines.size(); i += 6) {
        Type t;
        t.name = lines[i];
        t.meshes = Split(lines[i + 1], ' ');
        t.mtls = Split(lines[i + 2], ' ');
        const auto orders = Split(lines[i + 3], ' ');
        // at() throws when the line has fewer than two parts, so a malformed record fails the test
        // instead of reading outside the vector.
        t.bodyOrder = orders.at(0);
        t.armsOrder = orders.at(1);
        t.mapType = lines[i + 4];
        types.push_back(t);
    }
    return types;
}

// Bone names by bone number (the last part of each bone path).
const char* const kBones[19] = {"spine_Bone",
                                "hips_Bone",
                                "chest_Bone",
                                "neck_Bone",
                                "head_Bone",
                                "upper_arm_Bone_L",
                                "upper_arm_Bone_R",
                                "forearm_Bone_L",
                                "forearm_Bone_R",
                                "thigh_Bone_L",
                                "thigh_Bone_R",
                                "shin_Bone_L",
                                "shin_Bone_R",
                                "rHandProp",
                                "lHandProp",
                                "rEar",
                                "lEar",
                                "tail01",
                                "tail02"};

// Copies the bytes as floats in the machine's own byte order. A setup of 252 bytes gives 63
// floats: three for each of 19 bones and 2 foot points.
std::vector<float> Floats(const std::vector<uint8_t>& b) {
    std::vector<float> f(b.size() / 4);
    std::memcpy(f.data(), b.data(), f.size() * 4);
    return f;
}

TEST(CharacterResources, DescriptionsCoverTheRequiredTypes) {
    const auto types = ReadTypes();
    // Types 15 and 16 are addressed by number below, so the list must reach at least that far
    // before the test goes on.
    ASSERT_GE(types.size(), 17u);
    EXPECT_EQ(KeptLines(restest::ReadText(kRes / "CharsDescripts.txt")).size() % 6, 0u);
    int ears = 0, tails = 0, notMc = 0;
    for (const Type& t : types) {
        ASSERT_EQ(t.meshes.size(), 9u) << t.name;
        ears += t.meshes[6] != "na";
        tails += t.meshes[8] != "na";
        notMc += t.mapType != "mc";
    }
    EXPECT_GE(ears, 3);
    EXPECT_GE(tails, 3);
    EXPECT_GE(notMc, 2);
    EXPECT_EQ(types[15].mapType, "mc");
    // The limb-shape types carry blend shape 0 on arms and legs; the others carry none.
    for (size_t i = 0; i < types.size(); ++i) {
        const bool shapes = i == 1 || i == 15 || i == 16;
        // Slots 2 to 5 are the two arms and the two legs.
        for (int piece = 2; piece <= 5; ++piece) {
            const auto g = restest::ReadGlb(kRes / "Characters" / (types[i].meshes[size_t(piece)] + ".glb"));
            ASSERT_TRUE(g) << types[i].meshes[size_t(piece)];
            const auto& mesh = g->json["meshes"][0];
            // Equality checks both directions: the three limb-shape types must have targets, and
            // the other types must have none.
            EXPECT_EQ(mesh["primitives"][0].contains("targets"), shapes)
                << types[i].name << " piece " << piece;
            if (shapes) {
                EXPECT_EQ(types[i].mapType, "mc");
                EXPECT_EQ(mesh["extras"]["targetNames"][0], "limbsShape");
            }
        }
    }
}

TEST(CharacterResources, EveryNamedResourceExists) {
    for (const Type& t : ReadTypes()) {
        // file_size throws for a missing file, so an absent setup fails the test as surely as one
        // of the wrong length.
        EXPECT_EQ(fs::file_size(kRes / "TrssNew" / (t.name + ".bytes")), 252u) << t.name;
        for (size_t i = 0; i < 9; ++i) {
            // Slot 6 decides for both ears: when it is "na", slot 7 is not looked at, whatever it
            // holds.
            if (t.meshes[i] == "na" || (i == 7 && t.meshes[6] == "na")) continue;
            EXPECT_TRUE(fs::exists(kRes / "Characters" / (t.meshes[i] + ".glb"))) << t.meshes[i];
        }
        for (const auto& m : t.mtls) {
            ASSERT_TRUE(fs::exists(kRes / "Mtls" / (m + ".json"))) << m;
            const auto j = nlohmann::json::parse(restest::ReadText(kRes / "Mtls" / (m + ".json")));
            const std::string tex = j["mainTexture"];
            if (!tex.empty()) {
                EXPECT_TRUE(fs::exists(kRes / (tex + ".png"))) << tex;
            }
        }
        // Every material number in the orders names one of the type's materials.
        for (const std::string& order : {t.bodyOrder, t.armsOrder})
            for (const auto& piece : Split(order, '-')) EXPECT_LT(std::stoul(piece), t.mtls.size()) << t.name;
        // The head takes the whole material list, one primitive per material.
        const auto head = restest::ReadGlb(kRes / "Characters" / (t.meshes[1] + ".glb"));
        ASSERT_TRUE(head);
        // The body and arms choose materials by number through their orders, whereas the head's
        // primitives must match the list in count.
        EXPECT_EQ(head->json["meshes"][0]["primitives"].size(), t.mtls.size()) << t.name;
    }
}

TEST(CharacterResources, PiecesAreBoundInTheAssemblyBoneOrder) {
    // Bones for slots 0 to 5, in joint order: the body is bound to hips, spine and chest, the
    // right arm to upper arm and forearm. A vertex stores a position in this list, not a bone
    // number, so swapping the first two would make the hip vertices follow the spine.
    const std::vector<std::vector<int>> order = {{1, 0, 2}, {4}, {6, 8}, {5, 7}, {10, 12}, {9, 11}};
    for (const Type& t : ReadTypes()) {
        std::vector<std::pair<std::string, std::vector<int>>> pieces;
        for (size_t p = 0; p < 6; ++p) pieces.emplace_back(t.meshes[p], order[p]);
        // The tail is added only for types that have one. The ears take no part in this check.
        if (t.meshes[8] != "na") pieces.emplace_back(t.meshes[8], std::vector<int>{17, 18});
        for (const auto& [mesh, bones] : pieces) {
            SCOPED_TRACE(t.name + " " + mesh);
            const auto g = restest::ReadGlb(kRes / "Characters" / (mesh + ".glb"));
            ASSERT_TRUE(g);
            // The skin lists its joints as node numbers, so each bone name has to be looked up
            // through the nodes.
            const auto& joints = g->json["skins"][0]["joints"];
            ASSERT_EQ(joints.size(), bones.size());
            for (size_t j = 0; j < bones.size(); ++j)
                EXPECT_EQ(g->json["nodes"][joints[j].get<size_t>()]["name"], kBones[bones[j]]);
            // Every vertex's used joints stay inside the list.
            const auto& attrs = g->json["meshes"][0]["primitives"][0]["attributes"];
            const auto jv = g->Accessor(attrs["JOINTS_0"]), wv = g->Accessor(attrs["WEIGHTS_0"]);
            // Joints and weights run in parallel, four to a vertex. A joint with weight 0 moves
            // nothing, so its number is not checked.
            for (size_t i = 0; i < jv.size(); ++i)
                if (wv[i] > 0) {
                    EXPECT_LT(jv[i], double(bones.size()));
                }
        }
    }
}

// Parent bone of each bone (-1: the rig root), as the bone paths nest.
const int kParent[19] = {-1, 0, 0, 2, 3, 2, 2, 5, 6, 1, 1, 9, 10, 8, 7, 4, 4, 1, 17};

TEST(CharacterResources, RigSetupsMatchTheJointsOfTheirMeshes) {
    const std::vector<std::vector<int>> order = {{1, 0, 2}, {4}, {6, 8}, {5, 7}, {10, 12}, {9, 11}};
    for (const Type& t : ReadTypes()) {
        SCOPED_TRACE(t.name);
        const auto trs = Floats(restest::ReadBytes(kRes / "TrssNew" / (t.name + ".bytes")));
        ASSERT_EQ(trs.size(), 63u);
        // Adds up offsets from the bone to the rig root; the setup holds no rotations, so a plain
        // sum gives the position. For bone 8, the right forearm, it adds bones 8, 6, 2 and 0 and
        // stops at parent -1.
        auto world = [&](int bone) {
            std::array<double, 3> w{0, 0, 0};
            for (int b = bone; b >= 0; b = kParent[b])
                for (int c = 0; c < 3; ++c) w[size_t(c)] += trs[size_t(b) * 3 + size_t(c)];
            return w;
        };
        std::vector<std::pair<std::string, std::vector<int>>> pieces;
        for (size_t p = 0; p < 6; ++p) pieces.emplace_back(t.meshes[p], order[p]);
        if (t.meshes[8] != "na") pieces.emplace_back(t.meshes[8], std::vector<int>{17, 18});
        // A piece skins correctly on this type's rig when its bind pose puts every joint where the
        // rig setup does (glTF mirrors x against the engine's space).
        for (const auto& [mesh, bones] : pieces) {
            const auto g = restest::ReadGlb(kRes / "Characters" / (mesh + ".glb"));
            ASSERT_TRUE(g) << mesh;
            // glTF stores each matrix as 16 numbers column by column, which puts the translation
            // at 12, 13 and 14.
            const auto ibm = g->Accessor(g->json["skins"][0]["inverseBindMatrices"]);
            for (size_t j = 0; j < bones.size(); ++j) {
                const auto w = world(bones[j]);
                // Without rotation the inverse matrix holds the negated joint position. The
                // mirrored x is negated a second time and so matches directly, while y and z need
                // the minus sign. A joint at engine (0.25, 1, 0) is at (-0.25, 1, 0) in glTF, and
                // its inverse holds (0.25, -1, 0).
                EXPECT_NEAR(w[0], ibm[j * 16 + 12], 1e-6) << mesh << " " << kBones[bones[j]];
                EXPECT_NEAR(w[1], -ibm[j * 16 + 13], 1e-6) << mesh << " " << kBones[bones[j]];
                EXPECT_NEAR(w[2], -ibm[j * 16 + 14], 1e-6) << mesh << " " << kBones[bones[j]];
            }
        }
        // Feet on the rig root: spine height + shin offset + thigh offset + foot point = 0.
        const float footY = trs[1] + trs[1 * 3 + 1] + trs[10 * 3 + 1] + trs[12 * 3 + 1] + trs[19 * 3 + 1];
        EXPECT_NEAR(footY, 0, 1e-6);
        // Right limbs on +x (the character's right), left on -x.
        EXPECT_GT(trs[6 * 3], 0);
        EXPECT_LT(trs[5 * 3], 0);
        // Ears sit on the head's top, inside its width.
        if (t.meshes[6] != "na") {
            EXPECT_GT(world(15)[0], 0);
            // The full sums are compared, so the two ears must lie equally far to either side of x
            // = 0 on the finished rig, not just relative to the head.
            EXPECT_NEAR(world(15)[0], -world(16)[0], 1e-6);
        }
    }
}

// Vertices of a piece in engine space (x mirrored back), with their normals and uvs.
struct Verts {
    // Flat lists: vertex i has its position and normal at i * 3 and its uv at i * 2.
    std::vector<double> pos, nrm, uv;
};
// Takes the first primitive of the piece, which must exist as a file under Characters.
Verts ReadVerts(const std::string& mesh) {
    const auto g = restest::ReadGlb(kRes / "Characters" / (mesh + ".glb"));
    EXPECT_TRUE(g);
    const auto& a = g->json["meshes"][0]["primitives"][0]["attributes"];
    Verts v{g->Accessor(a["POSITION"]), g->Accessor(a["NORMAL"]), g->Accessor(a["TEXCOORD_0"])};
    // Normals are mirrored along with the positions; otherwise a face on the right side would
    // claim to look left.
    for (size_t i = 0; i < v.pos.size(); i += 3) v.pos[i] = -v.pos[i], v.nrm[i] = -v.nrm[i];
    return v;
}

TEST(CharacterResources, ClassicPiecesUseTheClassicSkinLayout) {
    struct Case {
        const char* mesh;
        double nx, ny, nz;   // face normal, engine space
        int x0, y0, x1, y1;  // expected pixel region of the 64 x 32 skin
    };
    // Region ends are the far edges, so the head's front covers pixels 8 to 16 both ways, which is
    // u from 0.125 to 0.25 and v from 0.25 to 0.5. Both arms share their regions: the outer face
    // is +x on the right arm and -x on the left, yet each maps to 40 to 44, because the left arm
    // uses the right one's picture mirrored.
    const Case cases[] = {
        {"human_head", 0, 0, 1, 8, 8, 16, 16},     {"human_head", 0, 1, 0, 8, 0, 16, 8},
        {"human_head", 1, 0, 0, 0, 8, 8, 16},      {"human_head", 0, 0, -1, 24, 8, 32, 16},
        {"human_body", 0, 0, 1, 20, 20, 28, 32},   {"human_arm_R", 0, 0, 1, 44, 20, 48, 32},
        {"human_arm_L", 0, 0, 1, 44, 20, 48, 32},  {"human_arm_R", 1, 0, 0, 40, 20, 44, 32},
        {"human_arm_L", -1, 0, 0, 40, 20, 44, 32}, {"human_leg_R", 0, 0, 1, 4, 20, 8, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + " normal " + std::to_string(c.nx) + "," + std::to_string(c.ny) +
                     "," + std::to_string(c.nz));
        const Verts v = ReadVerts(c.mesh);
        int found = 0;
        for (size_t i = 0; i < v.nrm.size() / 3; ++i) {
            // The normal picks out the vertices of one face; those that belong to other faces are
            // skipped.
            if (std::fabs(v.nrm[i * 3] - c.nx) > 1e-4 || std::fabs(v.nrm[i * 3 + 1] - c.ny) > 1e-4 ||
                std::fabs(v.nrm[i * 3 + 2] - c.nz) > 1e-4)
                continue;
            ++found;
            // Scaling to pixels without turning v over means that row 0 is the top of the skin, as
            // in glTF.
            const double px = v.uv[i * 2] * 64, py = v.uv[i * 2 + 1] * 32;
            EXPECT_GE(px, c.x0 - 1e-3);
            EXPECT_LE(px, c.x1 + 1e-3);
            EXPECT_GE(py, c.y0 - 1e-3);
            EXPECT_LE(py, c.y1 + 1e-3);
        }
        // A rectangular face has four corners. Without this count a normal that matched no vertex
        // would pass, since none of the checks above would have run.
        EXPECT_GE(found, 4);
    }
}

TEST(CharacterResources, ClassicHumanIsTwoUnitsTallAndSixteenPixelsAUnit) {
    // The limits start the wrong way round, so the first vertex replaces all four of them.
    double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
    for (const char* mesh :
         {"human_body", "human_head", "human_arm_R", "human_arm_L", "human_leg_R", "human_leg_L"}) {
        // The pieces are measured together without placing them on bones, so their vertices must
        // already be in the rig's rest position.
        const Verts v = ReadVerts(mesh);
        for (size_t i = 0; i < v.pos.size(); i += 3) {
            minX = std::min(minX, v.pos[i]), maxX = std::max(maxX, v.pos[i]);
            minY = std::min(minY, v.pos[i + 1]), maxY = std::max(maxY, v.pos[i + 1]);
        }
    }
    EXPECT_NEAR(minY, 0, 1e-6);         // feet at the rig root
    EXPECT_NEAR(maxY, 2, 1e-6);         // 12 + 12 + 8 pixels
    EXPECT_NEAR(maxX - minX, 1, 1e-6);  // arms 4 + body 8 + arms 4 pixels
}

TEST(CharacterResources, LimbShapeWidensSlimLimbsFromTheirInnerFace) {
    const auto g = restest::ReadGlb(kRes / "Characters" / "humanS_arm_R.glb");
    ASSERT_TRUE(g);
    const auto& prim = g->json["meshes"][0]["primitives"][0];
    const auto base = g->Accessor(prim["attributes"]["POSITION"]);
    const auto delta = g->Accessor(prim["targets"][0]["POSITION"]);
    double slimMin = 1e9, slimMax = -1e9, fullMin = 1e9, fullMax = -1e9;
    for (size_t i = 0; i < base.size(); i += 3) {
        // A blend shape stores differences, which are added to the base before x is mirrored. At
        // the outer face a base of -0.4375 and a difference of -0.0625 give a slim x of 0.4375 and
        // a full x of 0.5. At the inner face the difference is 0 and both stay at 0.25.
        const double x = -base[i], full = -(base[i] + delta[i]);
        slimMin = std::min(slimMin, x), slimMax = std::max(slimMax, x);
        fullMin = std::min(fullMin, full), fullMax = std::max(fullMax, full);
    }
    EXPECT_NEAR(slimMax - slimMin, 3.0 / 16, 1e-6);  // weight 0: slim, 3 pixels
    EXPECT_NEAR(fullMax - fullMin, 4.0 / 16, 1e-6);  // weight 100: broad, 4 pixels
    EXPECT_NEAR(slimMin, fullMin, 1e-6);             // the face against the body stays
    // Four pixels is half the width of the 8-pixel body, so the arm starts exactly at the body's
    // side.
    EXPECT_NEAR(fullMin, 4.0 / 16, 1e-6);
}

TEST(CharacterResources, TrianglesFaceOutwards) {
    // In glTF space a front face is counter-clockwise: (b - a) x (c - a) along the normal.
    for (const char* mesh : {"human_head", "robot_body", "cat_tail", "bunny_ear_L"}) {
        const auto g = restest::ReadGlb(kRes / "Characters" / (std::string(mesh) + ".glb"));
        ASSERT_TRUE(g);
        for (const auto& prim : g->json["meshes"][0]["primitives"]) {
            // Read straight from the file rather than through ReadVerts, because mirroring x
            // reverses the winding and would turn the sign of the test below.
            const auto p = g->Accessor(prim["attributes"]["POSITION"]);
            const auto n = g->Accessor(prim["attributes"]["NORMAL"]);
            const auto idx = g->Accessor(prim["indices"]);
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                // The indices count vertices, while positions and normals are flat lists with
                // three numbers to a vertex.
                const size_t a = size_t(idx[t]) * 3, b = size_t(idx[t + 1]) * 3, c = size_t(idx[t + 2]) * 3;
                const double e1[3] = {p[b] - p[a], p[b + 1] - p[a + 1], p[b + 2] - p[a + 2]};
                const double e2[3] = {p[c] - p[a], p[c + 1] - p[a + 1], p[c + 2] - p[a + 2]};
                const double cr[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                      e1[0] * e2[1] - e1[1] * e2[0]};
                // The sign alone matters, so the cross product is not normalised. It is compared
                // with the normal of the triangle's first corner, and a triangle without area
                // gives 0 and fails as well.
                EXPECT_GT(cr[0] * n[a] + cr[1] * n[a + 1] + cr[2] * n[a + 2], 0)
                    << mesh << " triangle " << t / 3;
            }
        }
    }
}

}  // namespace
