// What the exported glTF holds, read back by tinygltf and compared with the editor's scene: the
// texels a textured face shows, the blend-shape weights, and for every character type its
// skeleton, its skinned pieces and the rigid parts (props, ears) on its bones.

#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <cmath>
#include <functional>
#include <set>

#include "animation/AnimsController.h"
#include "assembly/SceneSetup.h"
#include "capture/GltfExport.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Renderers.h"
#include "engine/World.h"
#include "rig/CharsDescripts.h"
#include "rig/TrsRestorer.h"
#include "TestSupport.h"

namespace zendra {
namespace {

using engine::Vec2;
using engine::Vec3;

// Checks an exported scene against the live editor objects it was made from. The fixture builds
// the editor scene and runs it for 15 frames; Export turns the scene as it then stands into a GLB
// and loads it back, and the tests pair file nodes with scene objects by name. Changes to the
// scene must therefore come before Export, since the model is a snapshot. The loader's image
// callback reports success without touching the image, so the encoded bytes stay in their buffer
// view until CompareTexels decodes them.
bool SkipImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// A float accessor's values (tightly packed or strided), `width` floats per element.
std::vector<float> Floats(const tinygltf::Model& m, int accessor, int width) {
    // The accessor has to be a real index: tinygltf's "none" of -1 would become a huge size_t
    // here.
    const auto& a = m.accessors[static_cast<size_t>(accessor)];
    const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    // A byteStride of 0 means the elements are packed, so the step is the element's own size, 8
    // bytes for a width of 2.
    const size_t stride = v.byteStride ? v.byteStride : 4u * static_cast<size_t>(width);
    const uint8_t* base = m.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    // The result is packed whatever the source stride was: element i starts at i * width.
    std::vector<float> out(a.count * static_cast<size_t>(width));
    // With a stride of 32 and a width of 2, each round copies 8 bytes and skips 24. Copying bytes
    // also spares the source from having to be aligned for floats.
    for (size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * static_cast<size_t>(width)], base + i * stride, 4u * static_cast<size_t>(width));
    return out;
}

// Widens an index accessor to 32 bits from whichever of the three integer types it is stored in.
// Elements are read as tightly packed, without asking for a stride, and another component type
// would leave the zeros the vector starts with.
std::vector<uint32_t> Indices(const tinygltf::Model& m, int accessor) {
    const auto& a = m.accessors[static_cast<size_t>(accessor)];
    const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const uint8_t* base = m.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) std::memcpy(&out[i], base + 4 * i, 4);
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            // The 16-bit temporary takes exactly two bytes; the assignment then fills the upper
            // half with zeros.
            uint16_t s = 0;
            std::memcpy(&s, base + 2 * i, 2);
            out[i] = s;
        }
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) out[i] = base[i];
    }
    return out;
}

// RGBA of the texel at (x, y) counted from the top-left, wrapping round.
std::array<uint8_t, 4> Texel(const std::vector<uint8_t>& rgba, int w, int h, float x, float y) {
    // Floor and the second % keep negative coordinates right, because C++'s % takes the sign of
    // its left side. For n = 16, -0.5 floors to -1, -1 % 16 stays -1, and (-1 + 16) % 16 gives 15;
    // 16.2 gives 0.
    auto wrap = [](float v, int n) {
        int i = static_cast<int>(std::floor(v));
        return ((i % n) + n) % n;
    };
    // Rows come first, four bytes to a texel: (3, 2) in an image 16 wide starts at byte (2 * 16 +
    // 3) * 4 = 140.
    const size_t at = (static_cast<size_t>(wrap(y, h)) * static_cast<size_t>(w) + static_cast<size_t>(wrap(x, w))) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Holds a running scene and the lookups into a loaded model. A lookup that finds nothing gives -1,
// null or an empty container instead of failing, so the test has to check before it indexes with
// the result.
class GltfContentsTest : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        BuildEditorScene();
        // Lets half a second of scene time pass, 15 / 30 s, before a test touches the scene.
        for (int i = 0; i < 15; ++i) {
            engine::World::Frame(1.0f / 30.0f);
            engine::World::EndOfFrame();
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests may index the
        // first two controllers freely.
        ASSERT_GE(SM::ValidCharsCount, 2);
        SM::SelectCharacter(0);
    }

    // Exports the scene as it is at the call and parses the bytes from memory. A failed load is
    // only an EXPECT, since ASSERT needs a function returning void; the caller then gets the model
    // as far as the loader filled it.
    tinygltf::Model Export() {
        capture::GltfExportResult result = capture::BuildSceneGltf();
        tinygltf::TinyGLTF loader;
        // Has to be set before the load, because the loader calls it while it parses the images.
        loader.SetImageLoader(SkipImages, nullptr);
        tinygltf::Model model;
        std::string err, warn;
        EXPECT_TRUE(loader.LoadBinaryFromMemory(&model, &err, &warn, result.bytes.data(),
                                                static_cast<unsigned>(result.bytes.size())))
            << err;
        return model;
    }

    // The node "character_N" and the nodes whose skin belongs to it (skinned pieces).
    static int CharacterNode(const tinygltf::Model& m, int number) {
        // File numbers count from 1 and controllers from 0, so SM::AnimsControllers[0] is
        // "character_1".
        for (size_t n = 0; n < m.nodes.size(); ++n)
            if (m.nodes[n].name == "character_" + std::to_string(number)) return static_cast<int>(n);
        return -1;
    }
    static std::vector<int> SkinnedNodesOf(const tinygltf::Model& m, int characterNode) {
        std::vector<int> out;
        for (size_t n = 0; n < m.nodes.size(); ++n) {
            // A node without a skin holds -1, which must be ruled out before it serves as an
            // index.
            const int skin = m.nodes[n].skin;
            if (skin >= 0 && m.skins[static_cast<size_t>(skin)].skeleton == characterNode) out.push_back(static_cast<int>(n));
        }
        return out;
    }
    // Several skins may name the same character as their skeleton; the one wanted has a joint for
    // every bone, so its joint list can be indexed by bone number. The pointer points into `m` and
    // lives no longer than it.
    static const tinygltf::Skin* MainSkinOf(const tinygltf::Model& m, int characterNode) {
        for (const auto& s : m.skins)
            if (s.skeleton == characterNode && s.joints.size() == Constansts::BonesCount) return &s;
        return nullptr;
    }
    // Names of the mesh-carrying children of a node.
    static std::set<std::string> MeshChildren(const tinygltf::Model& m, int node) {
        // Looks at direct children only. Being a set, it folds equal names into one, so its size
        // counts distinct names.
        std::set<std::string> out;
        for (int c : m.nodes[static_cast<size_t>(node)].children)
            if (m.nodes[static_cast<size_t>(c)].mesh >= 0) out.insert(m.nodes[static_cast<size_t>(c)].name);
        return out;
    }

    // For every triangle of `ours` (drawn with `mats`), the texel at its centre as the editor draws
    // it (v up from the image's bottom row) must be the texel the file's coordinates pick from the
    // file's image (v down from the top row). Returns the number of triangles compared.
    int CompareTexels(const tinygltf::Model& m, const tinygltf::Mesh& file, const engine::Mesh& ours,
                      const std::vector<std::shared_ptr<engine::Material>>& mats, const std::string& what) {
        // The count lets callers demand a minimum; otherwise a mesh whose runs were all skipped
        // would pass unnoticed.
        int compared = 0;
        // A mesh without submeshes is one run over its whole triangle list.
        const size_t runs = ours.subMeshes.empty() ? 1 : ours.subMeshes.size();
        EXPECT_EQ(file.primitives.size(), runs) << what;
        // Bounded by both counts, so a wrong number of primitives is reported above and not read
        // past the end.
        for (size_t r = 0; r < runs && r < file.primitives.size(); ++r) {
            // When there are fewer materials than runs, the last one serves the rest: with two
            // materials, run 3 takes min(3, 1) = 1.
            const engine::Material* mat = mats.empty() ? nullptr : mats[std::min(r, mats.size() - 1)].get();
            if (!mat || !mat->mainTexture) continue;
            const auto& prim = file.primitives[r];
            const auto& pbr = m.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness;
            EXPECT_GE(pbr.baseColorTexture.index, 0) << what << " run " << r << " lost its texture";
            if (pbr.baseColorTexture.index < 0 || !prim.attributes.count("TEXCOORD_0")) continue;
            const auto& image = m.images[static_cast<size_t>(m.textures[static_cast<size_t>(pbr.baseColorTexture.index)].source)];
            const auto& view = m.bufferViews[static_cast<size_t>(image.bufferView)];
            const uint8_t* png = m.buffers[static_cast<size_t>(view.buffer)].data.data() + view.byteOffset;
            auto decoded = engine::ImageCodec::Decode(std::span(png, view.byteLength));
            EXPECT_TRUE(decoded) << what;
            if (!decoded) continue;
            const std::vector<float> uv = Floats(m, prim.attributes.at("TEXCOORD_0"), 2);
            const std::vector<uint32_t> idx = Indices(m, prim.indices);
            const engine::Texture& tex = *mat->mainTexture;
            // Each primitive has an index list of its own starting at 0, while our submeshes share
            // one array, so only our side is shifted by the run's start. Triangle t must be the
            // same triangle on both sides.
            uint32_t start = ours.subMeshes.empty() ? 0 : ours.subMeshes[r].indexStart;
            EXPECT_EQ(idx.size() % 3, 0u);
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                // The centre is the mean of the three corners, so the order of corners within a
                // triangle does not matter. It also lies inside the face, whereas a corner may sit
                // on a tile's border, where rounding could pick the neighbouring texel.
                Vec2 fileUv(0.0f), ourUv(0.0f);
                for (size_t k = 0; k < 3; ++k) {
                    fileUv += Vec2(uv[2 * idx[t + k]], uv[2 * idx[t + k] + 1]) / 3.0f;
                    ourUv += ours.uv[ours.triangles[start + t + k]] / 3.0f;
                }
                // The editor's coordinates still need the material's scale and offset, while the
                // file's are used as they stand; the texels agree only if the export has folded
                // both in.
                ourUv = ourUv * mat->mainTextureScale + mat->mainTextureOffset;
                // Each side is scaled by its own image's size. Our v is turned over to count from
                // the top: v = 0.75 in a texture 64 high is row (1 - 0.75) * 64 = 16.
                const auto want = Texel(tex.pixels(), tex.width(), tex.height(), ourUv.x * tex.width(),
                                        (1.0f - ourUv.y) * tex.height());
                const auto got = Texel(decoded->rgba, decoded->width, decoded->height, fileUv.x * decoded->width,
                                       fileUv.y * decoded->height);
                EXPECT_EQ(got, want) << what << " run " << r << " triangle " << t / 3;
                // One wrong mapping usually spoils the whole run, so the first mismatch ends the
                // comparison and keeps the log short.
                if (got != want) return compared;
                ++compared;
            }
        }
        return compared;
    }
};

TEST_F(GltfContentsTest, TexturedFacesShowTheTexelsTheEditorDraws) {
    const tinygltf::Model m = Export();
    int compared = 0;
    // The land: the block atlas, each brick face one tile of it.
    engine::GameObject* land = engine::GameObject::Find("Land");
    ASSERT_NE(land, nullptr);
    // Finding no node of that name is not an error here; it leaves `compared` at 0 and fails the
    // minimum below.
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        if (m.nodes[n].name != land->name || m.nodes[n].mesh < 0) continue;
        const auto* mr = land->GetComponent<engine::MeshRenderer>();
        const auto* mf = land->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(mr && mf && mf->mesh);
        compared += CompareTexels(m, m.meshes[static_cast<size_t>(m.nodes[n].mesh)], *mf->mesh, mr->materials, "land");
    }
    EXPECT_GT(compared, 100);
    // The first character's skinned pieces: its skin.
    const int charNode = CharacterNode(m, 1);
    ASSERT_GE(charNode, 0);
    int pieces = 0;
    for (int n : SkinnedNodesOf(m, charNode)) {
        const auto& node = m.nodes[static_cast<size_t>(n)];
        engine::GameObject* piece = SM::AnimsControllers[0]->gameObject()->FindChild(node.name);
        ASSERT_NE(piece, nullptr) << node.name;
        auto* sr = piece->GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_TRUE(sr && sr->sharedMesh);
        // The comparison turns the count into 0 or 1, so `pieces` counts pieces with at least one
        // matching triangle, not triangles.
        pieces += CompareTexels(m, m.meshes[static_cast<size_t>(node.mesh)], *sr->sharedMesh, sr->materials, node.name) > 0;
    }
    EXPECT_GE(pieces, 6);
}

TEST_F(GltfContentsTest, ShapeWeightsAreTheEditorsPercentAsFractions) {
    // Character 1 gets limb shape 30 on its arms and legs, character 2 keeps its own.
    AnimsController* c = SM::AnimsControllers[0];
    int shaped = 0;
    for (const std::string& name : Constansts::SkinnedGeoNames) {
        auto* sr = c->gameObject()->FindChild(name)->GetComponent<engine::SkinnedMeshRenderer>();
        // Pieces without a mesh or without shapes have no weight 0 to set and are passed over.
        if (sr->sharedMesh && !sr->sharedMesh->blendShapes.empty()) {
            sr->SetBlendShapeWeight(0, 30.0f);
            ++shaped;
        }
    }
    ASSERT_GT(shaped, 0) << "type " << int(c->PersType) << " has no blend shapes";
    // Exported only now, so that the file holds the weights set above.
    const tinygltf::Model m = Export();
    for (int number : {1, 2}) {
        AnimsController* ch = SM::AnimsControllers[static_cast<size_t>(number - 1)];
        int checked = 0;
        for (int n : SkinnedNodesOf(m, CharacterNode(m, number))) {
            const auto& node = m.nodes[static_cast<size_t>(n)];
            auto* sr = ch->gameObject()->FindChild(node.name)->GetComponent<engine::SkinnedMeshRenderer>();
            const auto& mesh = m.meshes[static_cast<size_t>(node.mesh)];
            const size_t shapes = sr->sharedMesh->blendShapes.size();
            // Fatal, because the loop below indexes the file's weights by our shape numbers.
            ASSERT_EQ(mesh.weights.size(), shapes) << node.name;
            for (size_t s = 0; s < shapes; ++s) {
                // The editor's 30 percent must be 0.3 in the file.
                EXPECT_NEAR(mesh.weights[s], sr->GetBlendShapeWeight(static_cast<int>(s)) / 100.0, 1e-6)
                    << "character " << number << " " << node.name;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << "character " << number;
    }
}

// Every type in turn on the first character: the skeleton's 19 bones in bone-number order where
// the scene has them, the skinned pieces the type wears, and its rigid parts on their bones.
TEST_F(GltfContentsTest, EveryCharacterTypeKeepsItsBonesPiecesAndRigidParts) {
    ASSERT_NE(SM::TrsRestore, nullptr);
    const auto& types = SM::TrsRestore->CharsDefs;
    // The number is pinned, so adding or removing a type has to be acknowledged here.
    ASSERT_EQ(types.size(), 17u);
    AnimsController* c = SM::AnimsControllers[0];
    for (int type = 0; type < static_cast<int>(types.size()); ++type) {
        SCOPED_TRACE("type " + std::to_string(type) + " " + types[static_cast<size_t>(type)].TrsResourceName);
        SM::SelectCharacter(0);
        SM::SetPersType(type);
        // `c` is kept through the whole loop: changing the type must leave the same controller in
        // place, now with the new type's rig.
        ASSERT_EQ(c->PersType, type);
        // The movie's first frame: the clip's key frame on the new type's rig.
        c->SetPoseToIntFrame(0);
        const tinygltf::Model m = Export();
        const int charNode = CharacterNode(m, 1);
        ASSERT_GE(charNode, 0);
        const tinygltf::Skin* skin = MainSkinOf(m, charNode);
        ASSERT_NE(skin, nullptr);

        // Bones: names in bone-number order, each standing where the scene's bone stands.
        std::vector<int> parent(m.nodes.size(), -1);
        // glTF nodes list only their children, so the links are turned round here; -1 marks a
        // root.
        for (size_t n = 0; n < m.nodes.size(); ++n)
            for (int ch : m.nodes[n].children) parent[static_cast<size_t>(ch)] = static_cast<int>(n);
        // Multiplies the nodes' static transforms up to the root and applies no animation channel.
        // The bones match only if the static placement holds the pose set just before the export.
        std::function<engine::Mat4(int)> world = [&](int n) {
            const auto& node = m.nodes[static_cast<size_t>(n)];
            Vec3 t(0.0f), s(1.0f);
            engine::Quat r = engine::Identity();
            // A node may leave out any of the three parts; tinygltf then gives an empty vector and
            // the neutral value stays.
            if (node.translation.size() == 3) t = Vec3(node.translation[0], node.translation[1], node.translation[2]);
            if (node.scale.size() == 3) s = Vec3(node.scale[0], node.scale[1], node.scale[2]);
            // glTF stores x, y, z, w, while the constructor takes w first.
            if (node.rotation.size() == 4)
                r = engine::Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
            const engine::Mat4 local = engine::TRS(t, r, s);
            return parent[static_cast<size_t>(n)] < 0 ? local : world(parent[static_cast<size_t>(n)]) * local;
        };
        for (size_t b = 0; b < Constansts::BonesCount; ++b) {
            const std::string& path = Constansts::ByteBoneNames[b];
            const int joint = skin->joints[b];
            // Only the last part of the path is compared: "a/b/c" gives "c". Without a slash, npos
            // + 1 wraps round to 0 and the whole name is kept.
            EXPECT_EQ(m.nodes[static_cast<size_t>(joint)].name, path.substr(path.find_last_of('/') + 1)) << "bone " << b;
            const engine::Mat4 w = world(joint);
            // Column 3 holds the translation. The file's z has the opposite sign, so (1, 2, -3)
            // there is (1, 2, 3) in the scene.
            EXPECT_TRUE(test::VecNear(Vec3(w[3].x, w[3].y, -w[3].z), c->bones[b]->position(), 1e-3f)) << "bone " << b;
        }

        // Skinned pieces: those the scene draws, with all their vertices.
        std::set<std::string> filePieces, ourPieces;
        for (int n : SkinnedNodesOf(m, charNode)) {
            const auto& node = m.nodes[static_cast<size_t>(n)];
            filePieces.insert(node.name);
            auto* sr = c->gameObject()->FindChild(node.name)->GetComponent<engine::SkinnedMeshRenderer>();
            const auto& prim = m.meshes[static_cast<size_t>(node.mesh)].primitives.at(0);
            // The first primitive alone has to reach all the vertices, even where the mesh has
            // several runs.
            EXPECT_EQ(m.accessors[static_cast<size_t>(prim.attributes.at("POSITION"))].count,
                      sr->sharedMesh->vertices.size())
                << node.name;
        }
        for (const std::string& name : Constansts::SkinnedGeoNames) {
            engine::GameObject* piece = c->gameObject()->FindChild(name);
            auto* sr = piece->GetComponent<engine::SkinnedMeshRenderer>();
            // What counts as drawn: active together with its parents, enabled, and with vertices
            // to show. A piece failing any of these must be absent from the file.
            if (piece->activeInHierarchy() && sr->enabled() && sr->sharedMesh && !sr->sharedMesh->vertices.empty())
                ourPieces.insert(name);
        }
        EXPECT_EQ(filePieces, ourPieces);
        // The line above compares the file with the scene only; this one goes back to the type's
        // definition, so a tail missing from both is still noticed.
        EXPECT_EQ(filePieces.count("tail_geo") == 1, HasTail(types[static_cast<size_t>(type)]));

        // Rigid parts on the prop and ear bones: what the scene draws there, and ears on both
        // sides exactly when the type has ears.
        for (size_t b : {13u, 14u, 15u, 16u}) {
            engine::GameObject* bone = c->bones[b]->gameObject();
            const auto* mr = bone->GetComponent<engine::MeshRenderer>();
            const auto* mf = bone->GetComponent<engine::MeshFilter>();
            const bool drawn = bone->activeInHierarchy() && mr && mr->enabled() && mf && mf->mesh &&
                               !mf->mesh->vertices.empty();
            // The rigid mesh is expected on a child of the joint that bears the bone's name, not
            // on the joint node itself. A hidden part must have no such child.
            EXPECT_EQ(MeshChildren(m, skin->joints[b]).count(bone->name) == 1, drawn) << "bone " << b;
        }
        const bool ears = HasEars(types[static_cast<size_t>(type)]);
        // Here all mesh children of the ear joint count, so a stray second mesh fails as well as a
        // missing ear.
        EXPECT_EQ(MeshChildren(m, skin->joints[15]).size(), ears ? 1u : 0u) << "right ear";
        EXPECT_EQ(MeshChildren(m, skin->joints[16]).size(), ears ? 1u : 0u) << "left ear";
    }
}

}  // namespace
}  // namespace zendra
