#include "capture/GltfExport.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/SceneCamera.h"
#include "capture/CharacterTrack.h"
#include "capture/GlbWriter.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "paths/CharPosCtrlr.h"

namespace zendra::capture {

namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using nlohmann::json;

// ---- Left-handed (ours) to right-handed (glTF): mirror z ----

Vec3 P(const Vec3& v) { return GltfPosition(v); }
// A mirror in z reverses turns about x and y and leaves turns about z alone, hence the changed
// signs on x and y only.
Quat Q(const Quat& q) { return GltfRotation(q); }
// Mirrors a whole transform as S * m * S, with S = diag(1, 1, -1, 1). An element changes sign when
// exactly one of its column and row is z; element [2][2] is flipped twice and so stays as it was.
// Bind matrices need this form because they take mirrored points in and must give mirrored points
// out.
Mat4 M(const Mat4& m) {
    Mat4 r = m;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            if ((c == 2) != (row == 2)) r[c][row] = -r[c][row];
    return r;
}
json Arr(const Vec3& v) { return {v.x, v.y, v.z}; }
// glTF stores quaternions as x, y, z, w, whereas the Quat constructor takes w first.
json Arr(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// Bind poses of two pieces agree when they come from the same rest skeleton.
bool SameMatrix(const Mat4& a, const Mat4& b) {
    // Compares element by element with a tolerance of 0.0001, so float noise between two meshes
    // does not split them into separate skins. A difference of 0.001 in one element is already
    // another pose.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

// The scene's whole motion as one glTF animation, every channel keyed at the movie's frames:
// importers play one animation at a time (Blender makes the first the active action and mutes
// the rest), so the characters' channels, and anything else that moves, share this one.
class SceneMotion {
public:
    SceneMotion(GlbWriter& w, std::vector<float> times) : w_(w), times_(std::move(times)) {}

    // One value per key time, in glTF's space.
    void Rotations(int node, std::span<const Vec4> xyzw) {
        Channel(node, "rotation", w_.AddVec4(xyzw, GlbWriter::Target::None));
    }
    void Translations(int node, std::span<const Vec3> positions) {
        Channel(node, "translation", w_.AddVec3(positions, false, GlbWriter::Target::None));
    }
    // Keys a property no node path reaches (a camera's lens) through KHR_animation_pointer.
    void Pointer(const std::string& pointer, std::span<const float> values) {
        if (input_ < 0) input_ = w_.AddScalars(times_, true);
        json target = {{"path", "pointer"}, {"extensions", {{"KHR_animation_pointer", {{"pointer", pointer}}}}}};
        channels_.push_back({{"sampler", samplers_.size()}, {"target", std::move(target)}});
        samplers_.push_back({{"input", input_}, {"output", w_.AddScalars(values, false)}, {"interpolation", "LINEAR"}});
        json& used = w_.doc["extensionsUsed"];
        if (!used.is_array()) used = json::array();
        if (std::find(used.begin(), used.end(), "KHR_animation_pointer") == used.end()) used.push_back("KHR_animation_pointer");
    }
    // Appends the animation under `name`; a scene that does not move has none.
    void Finish(const std::string& name) {
        if (channels_.empty()) return;
        w_.Append("animations", {{"name", name}, {"samplers", samplers_}, {"channels", channels_}});
    }

private:
    void Channel(int node, const char* path, int output) {
        if (input_ < 0) input_ = w_.AddScalars(times_, true);
        channels_.push_back({{"sampler", samplers_.size()}, {"target", {{"node", node}, {"path", path}}}});
        samplers_.push_back({{"input", input_}, {"output", output}, {"interpolation", "LINEAR"}});
    }

    GlbWriter& w_;
    std::vector<float> times_;  // seconds: movie frame k at k / 30
    int input_ = -1;
    json samplers_ = json::array(), channels_ = json::array();
};

class SceneGltf {
public:
    GlbWriter w;
    // Node indices the scene lists directly. Nodes hung under another with Child must stay out of
    // it, since a glTF node is either a root or the child of one parent.
    std::vector<int> roots;

    json LocalTrs(const engine::Transform& t) {
        json n;
        n["translation"] = Arr(P(t.localPosition.value()));
        n["rotation"] = Arr(Q(glm::normalize(t.localRotation.value())));
        n["scale"] = Arr(t.localScale.value());
        return n;
    }
    // The placement of `t` in the space of its ancestor `a` (no shear: scales on the way are uniform).
    json TrsUnder(const engine::Transform& t, const engine::Transform& a) {
        const engine::Mat4 m = a.worldToLocalMatrix() * t.localToWorldMatrix();
        const float scale = glm::length(engine::Vec3(m[0]));
        const glm::mat3 r = glm::mat3(m) / scale;
        json n;
        n["translation"] = Arr(P(engine::Vec3(m[3])));
        n["rotation"] = Arr(Q(glm::normalize(glm::quat_cast(r))));
        n["scale"] = Arr(engine::Vec3(scale));
        return n;
    }
    json WorldTrs(const engine::Transform& t) {
        json n;
        n["translation"] = Arr(P(t.position()));
        n["rotation"] = Arr(Q(glm::normalize(t.rotation())));
        n["scale"] = Arr(t.lossyScale());
        return n;
    }

    // Returns the glTF texture index, or -1 for a missing or empty texture, which callers take as
    // "leave the entry out". The cache is keyed by the texture object, so an atlas used by many
    // materials is encoded and embedded once.
    int Texture(const std::shared_ptr<engine::Texture>& tex) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return -1;
        auto it = textures_.find(tex.get());
        if (it != textures_.end()) return it->second;
        std::vector<uint8_t> png = engine::ImageCodec::EncodePng(tex->pixels().data(), tex->width(), tex->height(), 4);
        int image = w.AddImagePng(png);
        const bool point = tex->filterMode == engine::FilterMode::Point;
        // glTF uses OpenGL's codes: 10497 repeats and 33071 clamps to the edge, 9728 is nearest
        // and 9729 linear. Every wrap mode other than Repeat becomes a clamp.
        const int wrap = tex->wrapMode == engine::WrapMode::Repeat ? 10497 : 33071;
        const int filter = point ? 9728 : 9729;
        const auto key = std::make_pair(filter, wrap);
        // Textures with equal filter and wrap share one sampler; a new one is appended only for a
        // pair not met before.
        auto s = samplers_.find(key);
        int sampler = s != samplers_.end() ? s->second
                                           : (samplers_[key] = w.Append("samplers", {{"magFilter", filter},
                                                                                     {"minFilter", filter},
                                                                                     {"wrapS", wrap},
                                                                                     {"wrapT", wrap}}));
        int index = w.Append("textures", {{"source", image}, {"sampler", sampler}});
        textures_[tex.get()] = index;
        return index;
    }

    // Returns the glTF material index, writing each material object once. A null material becomes
    // the fallback_ member, whose fixed address is a cache key like any other, so all pieces
    // without a material share one entry.
    int Material(const engine::Material* m) {
        if (!m) m = &fallback_;
        auto it = materials_.find(m);
        if (it != materials_.end()) return it->second;
        // The metallic factor must be written out: glTF takes 1 when it is absent, which would
        // render these plain colours as metal.
        json pbr = {{"baseColorFactor", {m->color.r, m->color.g, m->color.b, m->color.a}},
                    {"metallicFactor", 0.0},
                    {"roughnessFactor", 1.0}};
        int tex = Texture(m->mainTexture);
        if (tex >= 0) pbr["baseColorTexture"] = {{"index", tex}};
        json mat = {{"name", m->name.empty() ? "material" : m->name}, {"pbrMetallicRoughness", pbr}};
        // Cutout is tested first, so a material that answers to both tests is masked, not blended.
        // With neither, alphaMode is left out, which glTF reads as opaque.
        if (m->IsCutout()) {
            mat["alphaMode"] = "MASK";
            mat["alphaCutoff"] = 0.5;
        } else if (m->IsTransparent()) {
            mat["alphaMode"] = "BLEND";
        }
        if (m->twoSided || m->shader == "twoSided") mat["doubleSided"] = true;
        int index = w.Append("materials", std::move(mat));
        materials_[m] = index;
        return index;
    }

    // Joint remapping of a skinned piece: its bone i is joint jointOf[i] of the skin.
    struct Skinning {
        // The values are positions in the skin's "joints" list, not node indices; JOINTS_0 is
        // written in those terms.
        std::vector<int> jointOf;
    };

    // A mesh with one primitive per sub-mesh; nullopt skinning for rigid meshes.
    int Mesh(const engine::Mesh& mesh, const std::vector<std::shared_ptr<engine::Material>>& mats,
             const Skinning* skin, const std::vector<float>& shapeWeights) {
        const size_t n = mesh.vertices.size();
        if (n == 0 || mesh.triangles.empty()) return -1;
        std::vector<Vec3> pos(n), nor;
        for (size_t i = 0; i < n; ++i) pos[i] = P(mesh.vertices[i]);
        json attributes = {{"POSITION", w.AddVec3(pos, true)}};
        if (mesh.normals.size() == n) {
            nor.resize(n);
            for (size_t i = 0; i < n; ++i) {
                Vec3 v = P(mesh.normals[i]);
                float len = glm::length(v);
                nor[i] = len > 1e-6f ? v / len : Vec3(0, 1, 0);
            }
            attributes["NORMAL"] = w.AddVec3(nor, false);
        }
        if (skin && mesh.boneWeights.size() == n) {
            std::vector<uint16_t> joints(n * 4, 0);
            std::vector<Vec4> weights(n, Vec4(0.0f));
            for (size_t i = 0; i < n; ++i) {
                const engine::BoneWeight& bw = mesh.boneWeights[i];
                float sum = 0.0f;
                int slot = 0;
                for (int k = 0; k < 4; ++k) {
                    const size_t b = bw.index[k];
                    if (!(bw.weight[k] > 0.0f) || b >= skin->jointOf.size()) continue;
                    const uint16_t j = static_cast<uint16_t>(skin->jointOf[b]);
                    // One joint named twice is one influence.
                    int same = -1;
                    for (int s = 0; s < slot; ++s)
                        if (joints[i * 4 + static_cast<size_t>(s)] == j) same = s;
                    if (same >= 0) {
                        weights[i][same] += bw.weight[k];
                    } else {
                        joints[i * 4 + static_cast<size_t>(slot)] = j;
                        weights[i][slot] = bw.weight[k];
                        ++slot;
                    }
                    sum += bw.weight[k];
                }
                if (sum > 0.0f)
                    weights[i] /= sum;
                else
                    weights[i] = Vec4(1, 0, 0, 0);  // an unweighted vertex follows the first joint
            }
            attributes["JOINTS_0"] = w.AddJoints(joints);
            attributes["WEIGHTS_0"] = w.AddVec4(weights);
        }
        json targets = json::array();
        std::vector<json> targetNames;
        for (const engine::BlendShape& shape : mesh.blendShapes) {
            if (shape.deltaVertices.size() != n) continue;
            std::vector<Vec3> d(n);
            for (size_t i = 0; i < n; ++i) d[i] = P(shape.deltaVertices[i]);
            targets.push_back({{"POSITION", w.AddVec3(d, true)}});
            targetNames.push_back(shape.name);
        }

        // Our v runs up from the image's bottom row, glTF's down from its top; the material's
        // offset and scale are baked in, one set of coordinates per distinct pair.
        std::map<std::tuple<float, float, float, float>, int> uvSets;
        auto uvFor = [&](const engine::Material* m) -> int {
            if (mesh.uv.size() != n) return -1;
            Vec2 scale = m ? m->mainTextureScale : Vec2(1.0f), offset = m ? m->mainTextureOffset : Vec2(0.0f);
            auto key = std::make_tuple(scale.x, scale.y, offset.x, offset.y);
            auto it = uvSets.find(key);
            if (it != uvSets.end()) return it->second;
            std::vector<Vec2> uv(n);
            for (size_t i = 0; i < n; ++i) {
                Vec2 t = mesh.uv[i] * scale + offset;
                uv[i] = Vec2(t.x, 1.0f - t.y);
            }
            return uvSets[key] = w.AddVec2(uv);
        };

        json primitives = json::array();
        const size_t runs = mesh.subMeshes.empty() ? 1 : mesh.subMeshes.size();
        for (size_t r = 0; r < runs; ++r) {
            uint32_t start = 0, count = static_cast<uint32_t>(mesh.triangles.size());
            if (!mesh.subMeshes.empty()) {
                start = mesh.subMeshes[r].indexStart;
                count = mesh.subMeshes[r].indexCount;
            }
            if (count == 0 || start + count > mesh.triangles.size()) continue;
            count -= count % 3;
            std::vector<uint32_t> idx(mesh.triangles.begin() + start, mesh.triangles.begin() + start + count);
            if (std::any_of(idx.begin(), idx.end(), [n](uint32_t i) { return i >= n; })) continue;
            // The z mirror turns every triangle's winding about its normal; two corners swapped,
            // fronts wind counter-clockwise again, as glTF's fronts do.
            for (size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
            const engine::Material* m = mats.empty() ? nullptr : mats[std::min(r, mats.size() - 1)].get();
            json prim = {{"attributes", attributes}, {"indices", w.AddIndices(idx)}, {"material", Material(m)}};
            int uv = uvFor(m);
            if (uv >= 0) prim["attributes"]["TEXCOORD_0"] = uv;
            if (!targets.empty()) prim["targets"] = targets;
            primitives.push_back(std::move(prim));
        }
        if (primitives.empty()) return -1;
        json out = {{"name", mesh.name.empty() ? "mesh" : mesh.name}, {"primitives", primitives}};
        if (!targets.empty()) {
            json weights = json::array();
            for (size_t t = 0; t < targets.size(); ++t)
                weights.push_back(t < shapeWeights.size() ? std::clamp(shapeWeights[t] / 100.0f, 0.0f, 1.0f) : 0.0f);
            out["weights"] = weights;
            out["extras"] = {{"targetNames", targetNames}};
        }
        return w.Append("meshes", std::move(out));
    }

    // A rigid renderer of `go` as a mesh; -1 when it draws nothing.
    int RigidMesh(const engine::GameObject& go) {
        if (!go.activeInHierarchy()) return -1;
        auto* mr = go.GetComponent<engine::MeshRenderer>();
        auto* mf = go.GetComponent<engine::MeshFilter>();
        if (!mr || !mr->enabled() || !mf || !mf->mesh) return -1;
        // Each call writes a new mesh; only its materials and textures come from the caches.
        // Without a skin, any bone weights in the mesh are ignored.
        return Mesh(*mf->mesh, mr->materials, nullptr, {});
    }

    // Every drawn rigid renderer at or below `go`, as root nodes placed in world space.
    void RigidTree(const engine::GameObject& go) {
        // An inactive object ends the walk here, so nothing below it is visited. An active one
        // that draws nothing adds no node, but its children are still looked at. Because every
        // node holds its world placement, the tree comes out flat without moving anything.
        if (!go.activeInHierarchy()) return;
        int mesh = RigidMesh(go);
        if (mesh >= 0) {
            json node = WorldTrs(go.transform());
            node["name"] = go.name;
            node["mesh"] = mesh;
            roots.push_back(w.Append("nodes", std::move(node)));
        }
        for (engine::Transform* c : go.transform().children()) RigidTree(*c->gameObject());
    }

    void Character(AnimsController& c, int number, int frames, SceneMotion& motion) {
        engine::GameObject& go = *c.gameObject();
        engine::Transform* floor = c.Root ? &c.Root->transform() : nullptr;
        if (!floor) return;

        // The whole queue as the movie plays it.
        const PlaybackQueue queue = c.Queue();
        const AnimsPath none;
        const AnimsPath& path = c.AnimCtrlrID >= 0 && c.AnimCtrlrID < static_cast<int>(SM::AnimsPaths.size())
                                    ? SM::AnimsPaths[static_cast<size_t>(c.AnimCtrlrID)]
                                    : none;
        Vec2 tilt(0.0f);
        if (c.PosCtrlr) {
            Vec3 e = c.PosCtrlr->gameObject()->transform().eulerAngles();
            tilt = Vec2(e.x, e.z);
        }
        CharacterTrack track = SampleCharacterTrack(queue, PlaybackMode{false, false}, path, tilt,
                                                    go.transform().position(), go.transform().rotation(), frames);

        // Nodes: the character's rig root placed in the world (the character's path motion on
        // top of the root's own placement), then the bones in parent order. One node, not the
        // character and its root apart, so that importers make it the skeleton's object and give
        // each character one action, the path motion with the bones.
        const Vec3 charScale = go.transform().lossyScale();
        const Vec3 floorPos = floor->localPosition.value(), floorScale = floor->localScale.value();
        const Quat floorRot = glm::normalize(floor->localRotation.value());
        auto rootAt = [&](const Vec3& position, const Quat& rotation, Vec3& outPos, Quat& outRot) {
            outPos = position + rotation * (charScale * floorPos);
            outRot = glm::normalize(rotation * floorRot);
        };
        Vec3 rootPos;
        Quat rootRot;
        if (!track.rootPosition.empty())
            rootAt(track.rootPosition[0], track.rootRotation[0], rootPos, rootRot);
        else
            rootAt(go.transform().position(), go.transform().rotation(), rootPos, rootRot);
        json charNode = {{"name", "character_" + std::to_string(number)},
                         {"translation", Arr(P(rootPos))},
                         {"rotation", Arr(Q(rootRot))},
                         {"scale", Arr(charScale * floorScale)}};
        const int charIndex = w.Append("nodes", std::move(charNode));
        roots.push_back(charIndex);

        std::map<const engine::Transform*, int> nodeOf{{floor, charIndex}};
        std::array<int, Constansts::BonesCount> boneNode{};
        for (size_t b = 0; b < c.bones.size(); ++b) {
            engine::Transform* bone = c.bones[b];
            if (!bone) return;  // a rig without all its bones is not exported half
            json node = LocalTrs(*bone);
            node["name"] = bone->gameObject()->name;
            if (!track.rots.empty()) {
                node["rotation"] = Arr(Q(track.rots[0][b]));
                if (b == 0) node["translation"] = Arr(P(track.spinePos[0]));
            }
            const int index = w.Append("nodes", std::move(node));
            auto parent = nodeOf.find(bone->parent());
            Child(parent != nodeOf.end() ? parent->second : charIndex, index);
            nodeOf[bone] = index;
            boneNode[b] = index;
        }
        // Held props and ears draw on their bones; the hat is a child of the head bone.
        for (int b : {13, 14, 15, 16}) AttachRigid(*c.bones[static_cast<size_t>(b)]->gameObject(), boneNode[static_cast<size_t>(b)], true);
        if (c.Hat) AttachRigid(*c.Hat, boneNode[4], false, c.bones[4]);

        // One skin over the 19 bones; its inverse bind matrices come from the pieces' bind poses
        // (the rest skeleton's), or from the bones' placement now for bones no piece uses.
        std::vector<Mat4> ibm(c.bones.size());
        std::vector<bool> bound(c.bones.size(), false);
        std::vector<engine::SkinnedMeshRenderer*> pieces;
        for (const std::string& name : Constansts::SkinnedGeoNames) {
            engine::GameObject* piece = go.FindChild(name);
            auto* sr = piece ? piece->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
            if (!sr || !sr->enabled() || !piece->activeInHierarchy() || !sr->sharedMesh) continue;
            pieces.push_back(sr);
        }
        std::map<const engine::Transform*, size_t> boneIndex;
        for (size_t b = 0; b < c.bones.size(); ++b) boneIndex[c.bones[b]] = b;
        for (auto* sr : pieces)
            for (size_t i = 0; i < sr->bones.size() && i < sr->sharedMesh->bindPoses.size(); ++i) {
                auto at = boneIndex.find(sr->bones[i]);
                if (at == boneIndex.end() || bound[at->second]) continue;
                ibm[at->second] = sr->sharedMesh->bindPoses[i];
                bound[at->second] = true;
            }
        for (size_t b = 0; b < c.bones.size(); ++b)
            if (!bound[b]) ibm[b] = c.bones[b]->worldToLocalMatrix();
        int sharedSkin = -1;
        for (auto* sr : pieces) {
            const engine::Mesh& mesh = *sr->sharedMesh;
            Skinning skin;
            bool agrees = true;
            for (size_t i = 0; i < sr->bones.size(); ++i) {
                auto at = boneIndex.find(sr->bones[i]);
                if (at == boneIndex.end()) {
                    agrees = false;
                    break;
                }
                skin.jointOf.push_back(static_cast<int>(at->second));
                if (i < mesh.bindPoses.size() && !SameMatrix(mesh.bindPoses[i], ibm[at->second])) agrees = false;
            }
            int skinIndex = -1;
            if (agrees) {
                if (sharedSkin < 0) sharedSkin = Skin(boneNode, ibm, charIndex, "skeleton_" + std::to_string(number));
                skinIndex = sharedSkin;
            } else {
                // Bound to another pose: a skin of its own over its own bones.
                std::vector<int> joints;
                std::vector<Mat4> own;
                skin.jointOf.clear();
                for (size_t i = 0; i < sr->bones.size(); ++i) {
                    auto at = boneIndex.find(sr->bones[i]);
                    skin.jointOf.push_back(static_cast<int>(i));
                    joints.push_back(at != boneIndex.end() ? boneNode[at->second] : charIndex);
                    own.push_back(i < mesh.bindPoses.size() ? mesh.bindPoses[i] : Mat4(1.0f));
                }
                skinIndex = SkinOf(joints, own, charIndex, sr->gameObject()->name);
            }
            int meshIndex = Mesh(mesh, sr->materials, &skin, sr->blendShapeWeights());
            if (meshIndex < 0) continue;
            // Skinned meshes stand at the root: glTF ignores their node's placement.
            roots.push_back(w.Append("nodes", {{"name", sr->gameObject()->name}, {"mesh", meshIndex}, {"skin", skinIndex}}));
        }

        if (frames <= 0 || track.rots.empty()) return;
        // Bone rotations, the spine's translation, the root's motion.
        std::vector<Vec4> rotations(track.rots.size());
        std::vector<Vec3> positions(track.rots.size());
        for (size_t b = 0; b < c.bones.size(); ++b) {
            for (size_t k = 0; k < track.rots.size(); ++k) {
                Quat q = Q(track.rots[k][b]);
                rotations[k] = Vec4(q.x, q.y, q.z, q.w);
            }
            motion.Rotations(boneNode[b], rotations);
        }
        for (size_t k = 0; k < track.spinePos.size(); ++k) positions[k] = P(track.spinePos[k]);
        motion.Translations(boneNode[0], positions);
        for (size_t k = 0; k < track.rootPosition.size(); ++k) {
            rootAt(track.rootPosition[k], glm::normalize(track.rootRotation[k]), rootPos, rootRot);
            positions[k] = P(rootPos);
            Quat q = Q(rootRot);
            rotations[k] = Vec4(q.x, q.y, q.z, q.w);
        }
        motion.Translations(charIndex, positions);
        motion.Rotations(charIndex, rotations);

        // Where a following camera aims: the spine bone in the world, frame by frame.
        std::vector<Vec3>& spine = spineWorld[c.AnimCtrlrID];
        const bool onFloor = c.bones[0]->parent() == floor;
        for (size_t k = 0; k < track.spinePos.size() && k < track.rootPosition.size(); ++k) {
            rootAt(track.rootPosition[k], glm::normalize(track.rootRotation[k]), rootPos, rootRot);
            spine.push_back(onFloor ? rootPos + rootRot * (charScale * floorScale * track.spinePos[k]) : rootPos);
        }
    }

    // The scene's camera as an animated camera node, sampled at every movie frame like the
    // characters. Core glTF keys no lens: yfov is the first frame's, and a changing field of view
    // is keyed through KHR_animation_pointer for the importers that read it.
    void FilmCamera(int frames, const engine::Camera* lens, SceneMotion& motion) {
        if (!SceneCamera::HasKeys()) return;
        const int samples = std::max(frames, 1);
        std::vector<CameraPose> poses(static_cast<size_t>(samples));
        std::vector<std::optional<Vec3>> points;
        for (int k = 0; k < samples; ++k) {
            points.assign(Constansts::MaxCharsCount, std::nullopt);
            for (const auto& [roster, spine] : spineWorld)
                if (roster >= 0 && roster < Constansts::MaxCharsCount && static_cast<size_t>(k) < spine.size())
                    points[static_cast<size_t>(roster)] = spine[static_cast<size_t>(k)];
            // Sample k is the movie's frame k + 1.
            poses[static_cast<size_t>(k)] = SampleCameraKeys(SceneCamera::Keys(), k + 1, points);
        }
        json perspective = {{"yfov", poses[0].fieldOfView * engine::kDeg2Rad},
                            {"znear", lens ? lens->nearClipPlane : 0.1f},
                            {"zfar", lens ? lens->farClipPlane : 1000.0f}};
        const int camera = w.Append("cameras", {{"name", "movie_camera"}, {"type", "perspective"}, {"perspective", perspective}});
        // Mirroring z turns our camera, which looks down +z, into glTF's, which looks down -z.
        const int node = w.Append("nodes", {{"name", "movie_camera"},
                                            {"camera", camera},
                                            {"translation", Arr(P(poses[0].position))},
                                            {"rotation", Arr(Q(CameraRotation(poses[0])))}});
        roots.push_back(node);
        if (frames <= 0) return;
        std::vector<Vec3> positions(poses.size());
        std::vector<Vec4> rotations(poses.size());
        for (size_t k = 0; k < poses.size(); ++k) {
            positions[k] = P(poses[k].position);
            const Quat q = Q(CameraRotation(poses[k]));
            rotations[k] = Vec4(q.x, q.y, q.z, q.w);
        }
        motion.Translations(node, positions);
        motion.Rotations(node, rotations);
        if (std::any_of(poses.begin(), poses.end(), [&](const CameraPose& p) { return p.fieldOfView != poses[0].fieldOfView; })) {
            std::vector<float> yfov(poses.size());
            for (size_t k = 0; k < poses.size(); ++k) yfov[k] = poses[k].fieldOfView * engine::kDeg2Rad;
            motion.Pointer("/cameras/" + std::to_string(camera) + "/perspective/yfov", yfov);
        }
    }

    std::map<int, std::vector<Vec3>> spineWorld;  // by roster index, one per movie frame

private:
    // The caches are keyed by address, so the scene's textures and materials must stay alive and
    // in place while this object is in use.
    std::map<const engine::Texture*, int> textures_;
    std::map<std::pair<int, int>, int> samplers_;
    std::map<const engine::Material*, int> materials_;
    engine::Material fallback_;

    // Adds the "children" array on first use, since glTF does not allow an empty one on leaf
    // nodes. The reference into "nodes" must not be kept across an Append, which may move the
    // array's elements.
    void Child(int parent, int child) {
        json& node = w.doc["nodes"][static_cast<size_t>(parent)];
        if (!node.contains("children")) node["children"] = json::array();
        node["children"].push_back(child);
    }

    // A rigid renderer on `go` under node `parent`: on the node itself (`onNode`, go is the bone)
    // or as a child node placed as go is under its parent.
    // `under`: the bone the node hangs from when objects lie between it and `go` (the hat's seat).
    void AttachRigid(const engine::GameObject& go, int parent, bool onNode, const engine::Transform* under = nullptr) {
        int mesh = RigidMesh(go);
        if (mesh < 0) return;
        json node = onNode ? json::object()
                    : under && go.transform().parent() != under ? TrsUnder(go.transform(), *under)
                                                                : LocalTrs(go.transform());
        node["name"] = go.name;
        node["mesh"] = mesh;
        Child(parent, w.Append("nodes", std::move(node)));
    }

    int Skin(const std::array<int, Constansts::BonesCount>& joints, const std::vector<Mat4>& ibm, int skeleton,
             const std::string& name) {
        return SkinOf(std::vector<int>(joints.begin(), joints.end()), ibm, skeleton, name);
    }
    // Entry i of `joints` and entry i of `ibm` describe the same bone, so the two lists must be
    // equal in length and order. The matrices come in our space and are mirrored here, once.
    int SkinOf(const std::vector<int>& joints, const std::vector<Mat4>& ibm, int skeleton, const std::string& name) {
        std::vector<Mat4> converted(ibm.size());
        for (size_t i = 0; i < ibm.size(); ++i) converted[i] = M(ibm[i]);
        return w.Append("skins", {{"name", name},
                                  {"joints", joints},
                                  {"skeleton", skeleton},
                                  {"inverseBindMatrices", w.AddMat4(converted)}});
    }
};

}  // namespace

GltfExportResult BuildSceneGltf() {
    GltfExportResult result;
    SceneGltf g;

    std::vector<AnimsController*> characters;
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i) {
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        if (c && c->gameObject()->activeInHierarchy()) characters.push_back(c);
    }
    // As long as the movie: the longest queue's recording.
    int frames = 0;
    for (AnimsController* c : characters) frames = std::max(frames, c->TotalFrames());
    std::vector<float> times(static_cast<size_t>(frames));
    for (size_t k = 0; k < times.size(); ++k) times[k] = static_cast<float>(k) / kGltfFramesPerSecond;

    if (engine::GameObject* land = engine::GameObject::Find("Land")) g.RigidTree(*land);
    if (SM::FreeProp) g.RigidTree(*SM::FreeProp);
    SceneMotion motion(g.w, std::move(times));
    int number = 0;
    for (AnimsController* c : characters) g.Character(*c, ++number, frames, motion);
    g.FilmCamera(frames, engine::Camera::main(), motion);

    const std::string name = SM::SceneName.empty() ? "scene" : SM::SceneName;
    motion.Finish(name);
    g.w.Append("scenes", {{"name", name}, {"nodes", g.roots}});
    g.w.doc["scene"] = 0;
    result.bytes = g.w.Finish();
    result.characters = number;
    result.frames = frames;
    return result;
}

// `result` is filled before the write, so it holds the bytes and counts even when the file could
// not be written.
bool ExportSceneGltf(const std::string& path, GltfExportResult& result, std::string& error) {
    result = BuildSceneGltf();
    return engine::Files::WriteAll(path, result.bytes, &error);
}

}  // namespace zendra::capture
