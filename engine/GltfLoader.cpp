// glTF 2.0 binary -> Model. Only what our resources use: triangle primitives with POSITION,
// NORMAL, TEXCOORD_0, JOINTS_0, WEIGHTS_0, POSITION morph targets (named by extras.targetNames),
// node trees and skins. Textures are separate PNG resources, never embedded.

#include <tiny_gltf.h>

#include <cstring>

#include "engine/Resources.h"

namespace engine {
namespace {

// Stands in for tinygltf's image decoder. Returning true lets the load go on with the pixels left
// undecoded.
bool NoImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// Reads accessor `index` as `comps` floats (or integers widened to float) per element.
bool ReadAccessor(const tinygltf::Model& m, int index, int comps, std::vector<float>& out) {
    // Indices come straight from the file, so accessor, view and buffer are each range-checked
    // before use. An accessor without a buffer view has -1 here and is refused.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return false;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || static_cast<size_t>(acc.bufferView) >= m.bufferViews.size()) return false;
    int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    // The element type must match exactly: a caller asking for 3 components does not get the first
    // three of a VEC4.
    if (n != comps) return false;
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size()) return false;
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)].data;
    int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    if (compSize <= 0) return false;
    // A stride of 0 means tightly packed elements, so three floats give 12 bytes; interleaved data
    // brings its own larger stride.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(compSize * comps);
    size_t start = view.byteOffset + acc.byteOffset;
    // The last element needs only its own bytes, not a full stride: 10 positions of 12 bytes at
    // stride 32 end at 32 * 9 + 12 = 300. The end must lie within both the buffer and the view. An
    // empty accessor skips the test because count - 1 would wrap around.
    if (acc.count > 0 && (start + stride * (acc.count - 1) + static_cast<size_t>(compSize * comps) > buf.size() ||
                          start + stride * (acc.count - 1) + static_cast<size_t>(compSize * comps) >
                              view.byteOffset + view.byteLength))
        return false;
    out.resize(acc.count * static_cast<size_t>(comps));
    for (size_t i = 0; i < acc.count; ++i) {
        const uint8_t* p = buf.data() + start + i * stride;
        for (int c = 0; c < comps; ++c) {
            const uint8_t* q = p + c * compSize;
            float v = 0;
            switch (acc.componentType) {
                // Values are copied out with memcpy because an element need not be aligned for its
                // type.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *q; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    v = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, q, 4);
                    v = static_cast<float>(s);
                    break;
                }
                // Signed component types are not read and fail the whole accessor.
                default: return false;
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        }
    }
    return true;
}

// Goes through ReadAccessor with one component, so indices of 8, 16 and 32 bits share its checks
// and end up in one type.
bool ReadIndices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out) {
    std::vector<float> f;
    if (!ReadAccessor(m, index, 1, f)) return false;
    out.resize(f.size());
    for (size_t i = 0; i < f.size(); ++i) out[i] = static_cast<uint32_t>(f[i]);
    return true;
}

// Joins the primitives of one glTF mesh into a single vertex and index array, with a submesh for
// each one used. A bad position or index accessor returns null and fails the mesh, while unusable
// optional attributes and morph targets are passed over.
std::shared_ptr<Mesh> BuildMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm, std::string* error) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = gm.name;
    std::vector<std::string> targetNames;
    if (gm.extras.Has("targetNames") && gm.extras.Get("targetNames").IsArray()) {
        auto& arr = gm.extras.Get("targetNames");
        for (size_t i = 0; i < arr.ArrayLen(); ++i) targetNames.push_back(arr.Get(static_cast<int>(i)).Get<std::string>());
    }
    for (const auto& prim : gm.primitives) {
        // tinygltf's -1 marks a mode that was not set, which glTF defines as triangles. Lines,
        // points, strips and fans are skipped.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) continue;
        std::vector<float> p, n, uv, joints, weights;
        if (!ReadAccessor(m, pos->second, 3, p)) {
            if (error) *error = "bad POSITION accessor in mesh " + gm.name;
            return nullptr;
        }
        // Indices in the file count from 0 in each primitive. After 100 vertices from earlier
        // primitives, index 3 has to become 103.
        uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        size_t count = p.size() / 3;
        auto attr = [&](const char* name, int comps, std::vector<float>& out) {
            auto it = prim.attributes.find(name);
            // An attribute whose length differs from the positions counts as absent, so the loop
            // below can index it without further checks.
            return it != prim.attributes.end() && ReadAccessor(m, it->second, comps, out) && out.size() == count * comps;
        };
        bool hasN = attr("NORMAL", 3, n), hasUv = attr("TEXCOORD_0", 2, uv);
        // Skinning needs both arrays; joints without weights are ignored.
        bool hasSkin = attr("JOINTS_0", 4, joints) && attr("WEIGHTS_0", 4, weights);
        for (size_t i = 0; i < count; ++i) {
            // glTF is right-handed; mirroring x keeps +z forward and +y up in our left-handed space.
            mesh->vertices.emplace_back(-p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
            if (hasN) mesh->normals.emplace_back(-n[i * 3], n[i * 3 + 1], n[i * 3 + 2]);
            // glTF counts v from the top of the picture, so v 0.25 becomes 0.75.
            if (hasUv) mesh->uv.emplace_back(uv[i * 2], 1.0f - uv[i * 2 + 1]);
            if (hasSkin) {
                BoneWeight bw;
                for (int k = 0; k < 4; ++k) {
                    bw.index[k] = static_cast<uint16_t>(joints[i * 4 + static_cast<size_t>(k)]);
                    bw.weight[k] = weights[i * 4 + static_cast<size_t>(k)];
                }
                mesh->boneWeights.push_back(bw);
            }
        }
        std::vector<uint32_t> idx;
        if (prim.indices >= 0) {
            if (!ReadIndices(m, prim.indices, idx)) {
                if (error) *error = "bad index accessor in mesh " + gm.name;
                return nullptr;
            }
        } else {
            // Without an index accessor the vertices are taken in order, three to a triangle.
            for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
        }
        // Counted in indices, not triangles: after two triangles the next run starts at 6.
        const uint32_t firstIndex = static_cast<uint32_t>(mesh->triangles.size());
        // In glTF, (b - a) x (c - a) points out of a front face; the mirror turns that cross product
        // inward, so the last two indices swap to keep it pointing out, as our fronts need.
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            // Checked against this primitive's own count before base is added; otherwise a bad
            // index could land on another primitive's vertices.
            if (idx[t] >= count || idx[t + 1] >= count || idx[t + 2] >= count) {
                if (error) *error = "index out of range in mesh " + gm.name;
                return nullptr;
            }
            mesh->triangles.insert(mesh->triangles.end(), {base + idx[t], base + idx[t + 2], base + idx[t + 1]});
        }
        // Each primitive is drawn with its own material slot.
        mesh->subMeshes.push_back({firstIndex, static_cast<uint32_t>(mesh->triangles.size()) - firstIndex});
        for (size_t ti = 0; ti < prim.targets.size(); ++ti) {
            auto tp = prim.targets[ti].find("POSITION");
            if (tp == prim.targets[ti].end()) continue;
            std::vector<float> d;
            // A target that cannot be read, or does not match the vertex count, is left out
            // without failing the mesh.
            if (!ReadAccessor(m, tp->second, 3, d) || d.size() != count * 3) continue;
            // Target number ti is the same blend shape in each primitive, so the first primitive
            // to use it creates and names it. Without a name in the file, target 3 becomes
            // "shape3".
            if (mesh->blendShapes.size() <= ti) {
                mesh->blendShapes.resize(ti + 1);
                mesh->blendShapes[ti].name = ti < targetNames.size() ? targetNames[ti] : "shape" + std::to_string(ti);
            }
            auto& bs = mesh->blendShapes[ti];
            // Earlier primitives may lack this target, so their vertices get zero deltas. If the
            // first primitive has 100 vertices and only the second has the target, its deltas
            // start at 100.
            bs.deltaVertices.resize(base, Vec3(0.0f));
            for (size_t i = 0; i < count; ++i) bs.deltaVertices.emplace_back(-d[i * 3], d[i * 3 + 1], d[i * 3 + 2]);
        }
    }
    // Primitives after the last one with a given target add no deltas, so each shape is filled up
    // with zeros to one delta per vertex.
    for (auto& bs : mesh->blendShapes) bs.deltaVertices.resize(mesh->vertices.size(), Vec3(0.0f));
    if (mesh->subMeshes.size() < 2) mesh->subMeshes.clear();  // one run is the whole mesh
    // One primitive without normals leaves this array shorter than the vertices and no longer in
    // step with them, so the mesh as a whole is recalculated. Texture coordinates in the same
    // state all become zero.
    if (mesh->normals.size() != mesh->vertices.size()) mesh->RecalculateNormals();
    if (mesh->uv.size() != mesh->vertices.size()) mesh->uv.assign(mesh->vertices.size(), Vec2(0.0f));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

// Meshes are built before nodes because the node loop checks mesh numbers against the finished
// list. One mesh that fails to build fails the whole model, with BuildMesh's reason in `error`.
std::shared_ptr<Model> ParseGlb(const std::vector<uint8_t>& bytes, std::string* error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(NoImages, nullptr);
    tinygltf::Model gm;
    std::string err, warn;
    if (bytes.size() < 20 ||
        !loader.LoadBinaryFromMemory(&gm, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
        // Input that is too short never reaches the loader, so err is still empty and the general
        // text is used.
        if (error) *error = err.empty() ? "not a glTF binary" : err;
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    for (const auto& mesh : gm.meshes) {
        auto built = BuildMesh(gm, mesh, error);
        if (!built) return nullptr;
        // Meshes keep their order from the file, so a node's mesh number can be used unchanged.
        model->meshes.push_back(built);
    }
    // Sized in full beforehand, since a node may name children that come later in the list.
    model->nodes.resize(gm.nodes.size());
    for (size_t i = 0; i < gm.nodes.size(); ++i) {
        const auto& n = gm.nodes[i];
        auto& out = model->nodes[i];
        out.name = n.name;
        // A mesh or skin number out of range becomes -1, the same as none.
        out.mesh = n.mesh >= 0 && static_cast<size_t>(n.mesh) < model->meshes.size() ? n.mesh : -1;
        out.skin = n.skin >= 0 && static_cast<size_t>(n.skin) < gm.skins.size() ? n.skin : -1;
        if (n.translation.size() == 3)
            out.position = Vec3(-static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                static_cast<float>(n.translation[2]));
        // Quat takes w first, while glTF stores it last, hence index 3 at the front.
        if (n.rotation.size() == 4)  // mirror of x: (x, y, z, w) -> (x, -y, -z, w)
            out.rotation = glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                               -static_cast<float>(n.rotation[1]), -static_cast<float>(n.rotation[2])));
        // Scale needs no sign change: mirroring an axis leaves the factor along it as it was.
        if (n.scale.size() == 3)
            out.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
        // glTF lists children, the model stores parents: node 2 with children 5 and 7 sets the
        // parent of both to 2.
        for (int c : n.children)
            if (c >= 0 && static_cast<size_t>(c) < gm.nodes.size()) model->nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
    }
    for (const auto& s : gm.skins) {
        ModelSkin skin;
        // A bad joint keeps its place as -1. Dropping it would shift the later joints, and the
        // bone indices of the vertices would point at the wrong ones.
        for (int j : s.joints) skin.joints.push_back(j >= 0 && static_cast<size_t>(j) < gm.nodes.size() ? j : -1);
        model->skins.push_back(skin);
    }
    return model;
}

}  // namespace engine
