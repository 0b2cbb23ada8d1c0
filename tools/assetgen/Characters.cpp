/*
 * Builds the characters out of boxes, from tables of proportions in skin pixels. For each type
 * BuildCharacters gets a skeleton from RigForType, writes its offsets through TrsBytes, and writes
 * the meshes made by PieceMesh, EarMesh and TailMesh. Types share meshes by name, so a mesh is
 * written by the first type that needs it. AssembledMesh joins the same pieces for a preview, and
 * CheckCharsDescripts holds the hand-written description text against the same tables.
 */
#include "tools/assetgen/Characters.h"

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Material.h"
#include "tools/assetgen/SkinArt.h"

#include <cstring>
#include <set>

namespace assetgen {

namespace {

constexpr float kPx = 1.0f / 16.0f;  // one skin pixel in world units

// Body proportions in skin pixels.
struct Family {
    const char* name;
    float legH, legW, legD, bodyH, bodyW, bodyD, headW, headH, headD, armH, armW, armD;
    bool shapes;  // limb-shape blend shape on arms and legs
    bool glow;    // a second material slot for lamps on head and chest
};

const Family kFamilies[] = {
    {"human", 12, 4, 4, 12, 8, 4, 8, 8, 8, 12, 4, 4, false, false},
    {"humanS", 12, 4, 4, 12, 8, 4, 8, 8, 8, 12, 4, 4, true, false},
    {"teenS", 11, 4, 4, 11, 8, 4, 8, 8, 8, 11, 4, 4, true, false},
    {"kid", 8, 4, 4, 8, 8, 4, 8, 8, 8, 8, 4, 4, false, false},
    {"giant", 15, 5, 5, 15, 10, 5, 9, 9, 9, 15, 5, 5, false, false},
    {"bighead", 12, 4, 4, 12, 8, 4, 12, 12, 12, 12, 4, 4, false, false},
    {"robot", 11, 4, 4, 12, 10, 6, 10, 9, 9, 13, 4, 4, false, true},
    {"dino", 9, 5, 5, 12, 10, 7, 8, 8, 11, 7, 3, 3, false, false},
    {"alien", 12, 3, 3, 10, 7, 4, 12, 10, 10, 12, 3, 3, false, false},
};

// Ears: boxes in the ear bone's space (pixels), bone placed at (x, y above the head, z); x is
// scaled with the head's width.
struct EarStyle {
    const char* name;
    float x, y, z;
    glm::vec3 size;
    float outward;  // box centre offset away from the head's middle
    bool hanging;   // grows downwards from the bone
    bool antenna;   // thin stalk with a ball
};

const EarStyle kEars[] = {
    {"cat", 2.5f, 0, 0, {2.5f, 3, 1}, 0, false, false},       {"fox", 2.5f, 0, 0, {3, 4, 1}, 0, false, false},
    {"bunny", 2, 0, -1, {2, 7, 1}, 0, false, false},          {"dog", 4, -1, 0, {1, 5, 3}, 0.5f, true, false},
    {"mouse", 3.5f, 0, -1, {4, 4, 1}, 0.5f, false, false},    {"bear", 3, 0, 0, {2, 2, 1}, 0, false, false},
    {"antenna", 2.5f, 0, 0, {0.8f, 5, 0.8f}, 0, false, true},
};

// Tails: built for one family's rig; length and thickness in pixels; pointing back (-z).
struct TailStyle {
    const char* name;
    const char* family;
    float thickness, length, rise;  // rise: height above the hips
};

const TailStyle kTails[] = {
    {"cat", "human", 1.5f, 10, 2}, {"fox", "human", 3, 9, 2},    {"bunny", "human", 3, 2, 2},
    {"dog", "human", 2, 7, 3},     {"mouse", "human", 1, 12, 1}, {"dino", "dino", 5, 14, 3},
};

// Looks a row up by its name member. An unknown name gives the first row, so a family that is not
// in the table becomes human. The reference points into the table itself and stays valid.
template <typename T, size_t N>
const T& Find(const T (&table)[N], const std::string& name) {
    for (const T& t : table)
        if (name == t.name) return t;
    return table[0];
}

}  // namespace

// The position in this list is the type's number: PreviewWithSkin takes it as an index, and the
// description text must list the types in the same order. "na" stands for a part the type does not
// have. The list is built on the first call, and later calls return the same object.
const std::vector<TypeInfo>& CharacterTypes() {
    static const std::vector<TypeInfo> types = {
        {"Classic", "human", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Sporty", "humanS", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Cat", "human", "cat", "cat", "mc", {"mc_skin"}, "0", "0"},
        {"Fox", "human", "fox", "fox", "mc", {"mc_skin"}, "0", "0"},
        {"Bunny", "human", "bunny", "bunny", "mc", {"mc_skin"}, "0", "0"},
        {"Robot", "robot", "na", "na", "none", {"robot_metal", "robot_glow"}, "0-1", "0"},
        {"Ghoul", "human", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Bighead", "bighead", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Dog", "human", "dog", "dog", "mc", {"mc_skin"}, "0", "0"},
        {"Mouse", "human", "mouse", "mouse", "mc", {"mc_skin"}, "0", "0"},
        {"Dino", "dino", "na", "dino", "none", {"dino_skin"}, "0", "0"},
        {"Bear", "human", "bear", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Kid", "kid", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Giant", "giant", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Alien", "alien", "antenna", "na", "none", {"alien_skin"}, "0", "0"},
        {"Blocky", "humanS", "na", "na", "mc", {"mc_skin"}, "0", "0"},
        {"Teen", "teenS", "na", "na", "mc", {"mc_skin"}, "0", "0"},
    };
    return types;
}

// Places the nodes in model space first and then stores each as an offset from its parent. For
// human, top is 12 + 12 = 24 and armX is 4 + 2 = 6, so the right upper arm stands at (6, 22, 0).
// Its parent, the chest, is at (0, 18, 0), which leaves (6, 4, 0) pixels or (0.375, 0.25, 0)
// units.
std::vector<RigNode> RigForType(const TypeInfo& type) {
    const Family& f = Find(kFamilies, type.family);
    // World positions in pixels, then turned into parent-relative offsets.
    const float top = f.legH + f.bodyH;
    const float armX = f.bodyW / 2 + f.armW / 2;
    // A type without ears still gets both ear bones, in the middle of the top of the head, so the
    // number of nodes is the same for all types.
    glm::vec3 earPos(0, top + f.headH, 0);
    if (type.ears != "na") {
        const EarStyle& e = Find(kEars, type.ears);
        // Ear tables are made for a head 8 pixels wide. On the alien's head of 12 the antenna's x
        // of 2.5 becomes 2.5 * 12 / 8 = 3.75.
        earPos = glm::vec3(e.x * f.headW / 8, top + f.headH + e.y, e.z);
    }
    // The tail bones exist without a tail too; their places are then taken from the cat's numbers.
    const TailStyle& t = Find(kTails, type.tail == "na" ? std::string("cat") : type.tail);
    const glm::vec3 tail01(0, f.legH + t.rise, -f.bodyD / 2);
    struct W {
        const char* name;
        int parent;
        glm::vec3 world;
    };
    // The second value is the parent's row in this array, so inserting or moving a row changes
    // what the numbers mean. TrsBytes also reads rows 20 and 21 by number.
    const W nodes[kRigNodeCount] = {
        {"floor_Bone", -1, {0, 0, 0}},
        {"spine_Bone", 0, {0, f.legH, 0}},
        {"hips_Bone", 1, {0, f.legH, 0}},
        {"chest_Bone", 1, {0, f.legH + f.bodyH / 2, 0}},
        {"neck_Bone", 3, {0, top - 1, 0}},
        {"head_Bone", 4, {0, top, 0}},
        {"upper_arm_Bone_L", 3, {-armX, top - 2, 0}},
        {"upper_arm_Bone_R", 3, {armX, top - 2, 0}},
        {"forearm_Bone_L", 6, {-armX, top - f.armH / 2, 0}},
        {"forearm_Bone_R", 7, {armX, top - f.armH / 2, 0}},
        {"thigh_Bone_L", 2, {-f.legW / 2, f.legH, 0}},
        {"thigh_Bone_R", 2, {f.legW / 2, f.legH, 0}},
        {"shin_Bone_L", 10, {-f.legW / 2, f.legH / 2, 0}},
        {"shin_Bone_R", 11, {f.legW / 2, f.legH / 2, 0}},
        {"rHandProp", 9, {armX, top - f.armH + 1.5f, 0}},
        {"lHandProp", 8, {-armX, top - f.armH + 1.5f, 0}},
        {"rEar", 5, {earPos.x, earPos.y, earPos.z}},
        {"lEar", 5, {-earPos.x, earPos.y, earPos.z}},
        {"tail01", 2, tail01},
        {"tail02", 18, tail01 + glm::vec3(0, 0, -t.length / 2)},
        {"foot_r_ik", 13, {f.legW / 2, 0, 0}},
        {"foot_l_ik", 12, {-f.legW / 2, 0, 0}},
    };
    std::vector<RigNode> rig;
    for (const W& n : nodes) {
        const glm::vec3 parent = n.parent < 0 ? glm::vec3(0) : nodes[n.parent].world;
        rig.push_back(RigNode{n.name, n.parent, (n.world - parent) * kPx});
    }
    return rig;
}

// Writes three floats for each of 19 bones, in bone order and not in node order, and then for the
// two foot targets: 21 * 12 = 252 bytes. Only positions are stored.
std::vector<uint8_t> TrsBytes(const std::vector<RigNode>& rig) {
    std::vector<uint8_t> out;
    auto put = [&out](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        // The low byte goes first whatever the machine's own order is: 1.0f has the bits
        // 0x3F800000 and comes out as 00 00 80 3F.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bits >> (8 * i)));
    };
    for (int bone = 0; bone < 19; ++bone) {
        const glm::vec3 p = rig[size_t(BoneNode(bone))].localPosition;
        put(p.x), put(p.y), put(p.z);
    }
    // These are the rows foot_r_ik and foot_l_ik, right before left.
    for (int node : {20, 21}) {
        const glm::vec3 p = rig[size_t(node)].localPosition;
        put(p.x), put(p.y), put(p.z);
    }
    return out;
}

// Always gives nine names in fixed places: 0 to 5 are the pieces in PieceMesh's numbering, 6 and 7
// the right and left ear, 8 the tail. A missing part keeps its place as "na", because
// BuildCharacters picks names by position.
std::vector<std::string> MeshNamesForType(const TypeInfo& type) {
    // For humanS this gives human_body but humanS_arm_R. The sharing rests on both rows of the
    // family table having equal sizes. teenS has no plain partner there and keeps its own body and
    // head.
    const std::string fam = type.family;
    // The shape families share the plain body and head of their proportions.
    const std::string plain = fam == "humanS" ? "human" : fam;
    std::vector<std::string> names = {plain + "_body", plain + "_head", fam + "_arm_R",
                                      fam + "_arm_L",  fam + "_leg_R",  fam + "_leg_L"};
    names.push_back(type.ears == "na" ? "na" : type.ears + "_ear_R");
    names.push_back(type.ears == "na" ? "na" : type.ears + "_ear_L");
    names.push_back(type.tail == "na" ? "na" : type.tail + "_tail");
    return names;
}

namespace {

// A ring of the column that follows one joint completely. The position runs from 0 at the bottom
// of the column to 1 at its top.
Ring Solid(uint8_t joint, float at = 0) {
    return Ring{at, joint, 1, 0};
}
// A ring that follows two joints by half each, so the mesh bends there instead of breaking.
Ring Between(uint8_t a, uint8_t b, float at) {
    return Ring{at, a, 0.5f, b};
}

// Joint 0 is the upper bone and joint 1 the lower one, so the bottom ring follows the forearm or
// shin and the top ring the upper arm or thigh. The middle ring lies at half length, where
// RigForType puts the elbow and the knee.
Column Limb(glm::vec3 bottomPx, glm::vec3 sizePx, BoxNet net, bool mirrored, float morph, bool right) {
    Column c;
    c.bottomCentre = bottomPx * kPx;
    c.size = sizePx * kPx;
    c.net = net;
    c.mirrored = mirrored;
    c.rings = {Solid(1, 0), Between(0, 1, 0.5f), Solid(0, 1)};
    // A scale of 1 is passed for limbs without a shape. The anchor below is the face towards the
    // body: a right arm 4 pixels wide is 0.25 units, and its inner face lies at x = -0.125 from
    // its centre.
    c.morphScale = morph;
    // Slim limbs keep their inner face against the body.
    c.morphAnchorX = (right ? -0.5f : 0.5f) * c.size.x;
    return c;
}

// Piece meshes of a family (skinned, joint indices into the piece's bone list of the rig table).
MeshData PieceMesh(const Family& f, int piece, bool withShape) {
    MeshData m;
    m.skinned = true;
    // These two lines repeat the formulas of RigForType. They have to change together, or the
    // boxes would no longer sit on their bones.
    const float top = f.legH + f.bodyH;
    const float armX = f.bodyW / 2 + f.armW / 2;
    const float morph = withShape ? 0.75f : 1.0f;
    if (withShape) m.morphName = "limbsShape";
    switch (piece) {
        case 0: {  // body: hips, spine, chest
            Column c;
            c.bottomCentre = glm::vec3(0, f.legH, 0) * kPx;
            c.size = glm::vec3(f.bodyW, f.bodyH, f.bodyD) * kPx;
            c.net = kBodyNet;
            // Joint numbers count within the piece's own bone list, here hips, spine and chest. On
            // a human body of 12 pixels the rings lie at 0, 3, 6 and 12, and the one at 6 is level
            // with the chest bone.
            c.rings = {Solid(0, 0), Between(0, 1, 0.25f), Between(1, 2, 0.5f), Solid(2, 1)};
            AddColumn(m, c);
            if (f.glow) {
                Column lamp;
                // For the robot this is 11 + 12 * 0.55 = 17.6 pixels up, on the front face at z =
                // 3. Both rings follow the chest alone, so the lamp moves with it without bending.
                lamp.bottomCentre = glm::vec3(0, f.legH + f.bodyH * 0.55f, f.bodyD / 2) * kPx;
                lamp.size = glm::vec3(3, 2, 0.5f) * kPx;
                lamp.solid = true;
                lamp.rings = {Solid(2, 0), Solid(2, 1)};
                // Slot 1 keeps the lamp's triangles apart from the metal, so they can take the
                // second material.
                lamp.slot = 1;
                AddColumn(m, lamp);
            }
            break;
        }
        case 1: {  // head
            Column c;
            c.bottomCentre = glm::vec3(0, top, 0) * kPx;
            c.size = glm::vec3(f.headW, f.headH, f.headD) * kPx;
            c.net = kHeadNet;
            c.rings = {Solid(0, 0), Solid(0, 1)};
            AddColumn(m, c);
            if (f.glow) {
                // One eye on each side: on the robot's head, 10 wide, they stand at x = -2.5 and
                // 2.5.
                for (float x : {-f.headW / 4, f.headW / 4}) {
                    Column eye;
                    eye.bottomCentre = glm::vec3(x, top + f.headH * 0.45f, f.headD / 2) * kPx;
                    eye.size = glm::vec3(2, 1, 0.5f) * kPx;
                    eye.solid = true;
                    eye.rings = {Solid(0, 0), Solid(0, 1)};
                    eye.slot = 1;
                    AddColumn(m, eye);
                }
            }
            break;
        }
        case 2:
        case 3: {  // arms: upper arm, forearm
            // Piece 2 is the right arm and 3 the left. Both use the same net, and the left one is
            // mirrored.
            const bool right = piece == 2;
            AddColumn(m, Limb({right ? armX : -armX, top - f.armH, 0}, {f.armW, f.armH, f.armD}, kArmNet,
                              !right, morph, right));
            break;
        }
        // Takes pieces 4 and 5, the right and the left leg; the callers pass 0 to 5.
        default: {  // legs: thigh, shin
            const bool right = piece == 4;
            AddColumn(m, Limb({right ? f.legW / 2 : -f.legW / 2, 0, 0}, {f.legW, f.legH, f.legD}, kLegNet,
                              !right, morph, right));
            break;
        }
    }
    return m;
}

// Builds the ear around its own bone and without skinning, unlike the other parts, which are
// placed in model space. Whoever uses it has to add the bone's position, as AssembledMesh does.
MeshData EarMesh(const EarStyle& e, bool right) {
    MeshData m;
    const float side = right ? 1.0f : -1.0f;
    Column c;
    c.net = kEarNet;
    c.mirrored = !right;
    c.size = e.size * kPx;
    // A hanging ear ends at the bone instead of starting there: the dog's, 5 pixels long, begins
    // at -5. The side only changes the sign of the outward shift.
    c.bottomCentre = glm::vec3(side * e.outward, e.hanging ? -e.size.y : 0, 0) * kPx;
    AddColumn(m, c);
    if (e.antenna) {
        Column ball;
        ball.net = kEarNet;
        ball.size = glm::vec3(2, 2, 2) * kPx;
        // The ball begins where the stalk ends, 5 pixels above the bone for the antenna.
        ball.bottomCentre = glm::vec3(0, e.size.y, 0) * kPx;
        ball.solid = true;
        ball.solidPixel = {56, 0};
        AddColumn(m, ball);
    }
    return m;
}

// Starts at the point where RigForType puts tail01 and runs back from there, so both must use the
// same rise and body depth.
MeshData TailMesh(const Family& f, const TailStyle& t) {
    MeshData m;
    m.skinned = true;
    Column c;
    c.net = kTailNet;
    c.bottomCentre = glm::vec3(0, f.legH + t.rise, -f.bodyD / 2) * kPx;
    c.size = glm::vec3(t.thickness, t.length, t.thickness) * kPx;
    // The column's up runs backwards along the tail, its front faces up.
    c.axisRight = {1, 0, 0};
    c.axisUp = {0, 0, -1};
    c.axisFront = {0, 1, 0};
    // The middle ring lies at half length, the place of tail02. The cat's tail is 10 long, so it
    // bends 5 pixels behind its root.
    c.rings = {Solid(0, 0), Between(0, 1, 0.5f), Solid(1, 1)};
    // The column's bottom is the end at the body, so its face is left out.
    c.bottomFace = false;
    AddColumn(m, c);
    return m;
}

// Joint lists of the pieces, as bone numbers (the binding order of the rig assembly).
const std::vector<int> kPieceBones[7] = {{1, 0, 2}, {4}, {6, 8}, {5, 7}, {10, 12}, {9, 11}, {17, 18}};

// The piece number picks the bone list, and the order in it gives the ring joints their meaning:
// in piece 2, joint 0 is bone 6 and joint 1 is bone 8. Changing that order would tie the rings to
// the wrong bones.
std::vector<uint8_t> SkinnedGlb(const std::string& name, MeshData mesh, const std::vector<RigNode>& rig,
                                int piece) {
    GlbScene s;
    s.meshName = name;
    s.mesh = std::move(mesh);
    s.rig = rig;
    for (int bone : kPieceBones[piece]) s.jointNodes.push_back(BoneNode(bone));
    return WriteGlb(s);
}

// Indices are moved past the vertices already there: after 24 vertices, index 3 becomes 27.
// Triangles stay in their slot, so the glowing parts keep their own colour in the joined mesh.
void AppendAt(MeshData& dst, const MeshData& src, glm::vec3 offset) {
    const auto base = uint32_t(dst.vertices.size());
    for (Vertex v : src.vertices) {
        v.position += offset + v.morphDelta * 0.5f;  // preview at the default limb shape
        dst.vertices.push_back(v);
    }
    for (size_t s = 0; s < src.primitives.size(); ++s)
        for (uint32_t i : src.primitives[s]) dst.Slot(s).push_back(base + i);
}

// Adding up offsets is enough because the rig's nodes have only positions here, without rotation
// or scale.
glm::vec3 WorldOf(const std::vector<RigNode>& rig, int node) {
    glm::vec3 w(0);
    for (int n = node; n >= 0; n = rig[size_t(n)].parent) w += rig[size_t(n)].localPosition;
    return w;
}

// The pieces and the tail are already in model space and are added without an offset. Only the
// ears are moved, to bones 15 and 16, right and left.
MeshData AssembledMesh(const TypeInfo& type) {
    const Family& f = Find(kFamilies, type.family);
    const std::vector<RigNode> rig = RigForType(type);
    MeshData all;
    for (int piece = 0; piece < 6; ++piece)
        AppendAt(all, PieceMesh(f, piece, f.shapes && piece >= 2), glm::vec3(0));
    if (type.ears != "na") {
        const EarStyle& e = Find(kEars, type.ears);
        AppendAt(all, EarMesh(e, true), WorldOf(rig, BoneNode(15)));
        AppendAt(all, EarMesh(e, false), WorldOf(rig, BoneNode(16)));
    }
    if (type.tail != "na") AppendAt(all, TailMesh(f, Find(kTails, type.tail)), glm::vec3(0));
    return all;
}

Image TypeTexture(const TypeInfo& type, const Image& defaultSkin) {
    // Only types of map type "mc" wear the given skin; the others get the texture painted for
    // their family, whatever skin was passed.
    if (type.mapType == "mc") return defaultSkin;
    return PaintFixedTexture(type.family);
}

}  // namespace

// The index must be below the number of types. BuildCharacters calls this with the default skin
// for each type, and another skin can be passed in the same way.
PreviewModel PreviewWithSkin(size_t typeIndex, const Image& skin) {
    const TypeInfo& type = CharacterTypes()[typeIndex];
    PreviewModel p;
    p.name = type.name;
    p.mesh = AssembledMesh(type);
    p.slotTextures = {TypeTexture(type, skin), Image()};
    // Slot 1 has no picture, only this colour. 0x40F0FF is about (0.25, 0.94, 1), the same as
    // robot_glow below, so the two should change together.
    p.slotColors = {Hex(0xFFFFFF), Hex(0x40F0FF)};
    return p;
}

std::vector<PreviewModel> BuildCharacters(Output& out, const Image& defaultSkin,
                                          const std::string& defaultSkinName) {
    std::set<std::string> meshesDone;
    // insert reports true only for a name that was not yet in the set, so asking also marks the
    // name as done.
    auto once = [&meshesDone](const std::string& name) { return meshesDone.insert(name).second; };

    for (const char* fixed : {"robot", "dino", "alien"})
        out.WritePng(std::string("Textures/") + fixed + ".png", PaintFixedTexture(fixed));
    // The names of these five materials are the ones CharacterTypes refers to; a new name there
    // needs a material here.
    WriteMaterial(out, {"mc_skin", "lit", "Maps/mcSkins/" + defaultSkinName, {1, 1, 1, 1}, "cutout", false});
    WriteMaterial(out, {"robot_metal", "lit", "Textures/robot", {1, 1, 1, 1}, "opaque", false});
    WriteMaterial(out, {"robot_glow", "unlit", "", {0.25f, 0.94f, 1, 1}, "opaque", false});
    WriteMaterial(out, {"dino_skin", "lit", "Textures/dino", {1, 1, 1, 1}, "opaque", false});
    WriteMaterial(out, {"alien_skin", "lit", "Textures/alien", {1, 1, 1, 1}, "cutout", false});

    std::vector<PreviewModel> previews;
    for (size_t t = 0; t < CharacterTypes().size(); ++t) {
        const TypeInfo& type = CharacterTypes()[t];
        const Family& f = Find(kFamilies, type.family);
        const std::vector<RigNode> rig = RigForType(type);
        // Written for each type even when its meshes are shared, since ears and tails move the
        // bones within one family.
        out.Write("TrssNew/" + type.name + ".bytes", TrsBytes(rig));
        const std::vector<std::string> names = MeshNamesForType(type);
        for (int piece = 0; piece < 6; ++piece) {
            if (!once(names[size_t(piece)])) continue;
            out.Write(
                "Characters/" + names[size_t(piece)] + ".glb",
                SkinnedGlb(names[size_t(piece)], PieceMesh(f, piece, f.shapes && piece >= 2), rig, piece));
        }
        // The right ear's name stands for the pair, as both sides are written together. The test
        // for "na" comes first, so that "na" is never marked as done.
        if (type.ears != "na" && once(names[6])) {
            const EarStyle& e = Find(kEars, type.ears);
            for (int side = 0; side < 2; ++side) {
                GlbScene s;
                s.meshName = names[size_t(6 + side)];
                s.mesh = EarMesh(e, side == 0);
                out.Write("Characters/" + s.meshName + ".glb", WriteGlb(s));
            }
        }
        if (type.tail != "na" && once(names[8])) {
            const TailStyle& ts = Find(kTails, type.tail);
            // The tail is built at the hips of this type's family and bound to its rig: 12 + 2 =
            // 14 pixels up for the cat's tail on human. Another family would have its hips
            // elsewhere, so a mismatch is reported.
            if (type.family != ts.family)
                out.Fail("tail " + type.tail + " is made for the " + ts.family + " rig");
            out.Write("Characters/" + names[8] + ".glb", SkinnedGlb(names[8], TailMesh(f, ts), rig, 6));
        }
        previews.push_back(PreviewWithSkin(t, defaultSkin));
    }
    return previews;
}

// Expects six kept lines per type, which is 17 * 6 = 102 in all. The first five are compared with
// what the tables give; the sixth is only counted.
void CheckCharsDescripts(Output& out, const std::string& text) {
    const std::vector<std::string> lines = KeptLines(text);
    const auto& types = CharacterTypes();
    if (lines.size() != types.size() * 6) {
        out.Fail("CharsDescripts: " + std::to_string(lines.size()) + " lines, expected " +
                 std::to_string(types.size() * 6));
        // With a wrong count the records could not be matched to types by position, and the
        // lookups below could run past the end.
        return;
    }
    for (size_t t = 0; t < types.size(); ++t) {
        const TypeInfo& type = types[t];
        const std::string where = "CharsDescripts type " + std::to_string(t) + ": ";
        std::string meshes, mtls;
        for (const auto& n : MeshNamesForType(type)) meshes += (meshes.empty() ? "" : " ") + n;
        for (const auto& n : type.materials) mtls += (mtls.empty() ? "" : " ") + n;
        // For Robot the second line is the six robot pieces followed by "na na na", and the third
        // is "robot_metal robot_glow". Single spaces separate the names, so a doubled space in the
        // text is reported as a difference.
        const std::string expect[5] = {type.name, meshes, mtls, type.bodyOrder + " " + type.armsOrder,
                                       type.mapType};
        // Each differing line gets its own message, counted from 1 within the type's record and
        // not from the top of the text.
        for (int i = 0; i < 5; ++i)
            if (lines[t * 6 + size_t(i)] != expect[i])
                out.Fail(where + "line " + std::to_string(i + 1) + " is \"" + lines[t * 6 + size_t(i)] +
                         "\", the generator made \"" + expect[i] + "\"");
    }
}

}  // namespace assetgen
