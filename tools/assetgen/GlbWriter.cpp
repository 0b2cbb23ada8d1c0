/*
 * Turns one mesh and its optional rig into the bytes of a binary glTF file. Builder gathers two
 * things side by side: the JSON document and the binary buffer that its views point into. WriteGlb
 * adds vertex data, indices, nodes and skin in turn, linking them by the indices that Builder
 * returns, and converts engine space to glTF space on the way. The buffer length and the chunk
 * headers come last, because they depend on everything appended before.
 */
#include "tools/assetgen/GlbWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <utility>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// glTF reuses OpenGL's numeric codes for component types and buffer targets.
constexpr int kFloat = 5126, kUShort = 5123, kUByte = 5121, kUInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}

class Builder {
public:
    Json doc = Json::object();
    std::vector<uint8_t> bin;

    // Appends a block and returns its bufferView index. Padding comes before the offset is taken,
    // so each view starts on a multiple of 4, as float and uint data need; after 6 bytes the next
    // view starts at 8.
    int View(const void* data, size_t bytes, int target) {
        while (bin.size() % 4) bin.push_back(0);
        const size_t offset = bin.size();
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, data, bytes);
        Json v{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
        // Target 0 means neither vertex nor index data, as for the inverse bind matrices, and the
        // key is then left out.
        if (target) v["target"] = target;
        doc["bufferViews"].push_back(v);
        return int(doc["bufferViews"].size()) - 1;
    }

    int Accessor(int view, int componentType, size_t count, const char* type, Json extra = Json::object()) {
        Json a{{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
        for (auto& [k, v] : extra.items()) a[k] = v;
        doc["accessors"].push_back(a);
        return int(doc["accessors"].size()) - 1;
    }

    // glTF requires min and max on POSITION accessors, so callers ask for bounds there and for the
    // morph deltas, but not for normals. The bounds come from the values passed in, which are
    // already mirrored.
    int Vec3s(const std::vector<glm::vec3>& values, bool withBounds) {
        Json extra = Json::object();
        if (withBounds) {
            glm::vec3 mn(FLT_MAX), mx(-FLT_MAX);
            for (auto& v : values) mn = glm::min(mn, v), mx = glm::max(mx, v);
            extra = {{"min", {mn.x, mn.y, mn.z}}, {"max", {mx.x, mx.y, mx.z}}};
        }
        const int view = View(values.data(), values.size() * sizeof(glm::vec3), kArrayBuffer);
        return Accessor(view, kFloat, values.size(), "VEC3", extra);
    }
};

}  // namespace

std::vector<uint8_t> WriteGlb(const GlbScene& scene) {
    Builder b;
    const MeshData& m = scene.mesh;
    b.doc["asset"] = {{"version", "2.0"}, {"generator", "zendra assetgen"}};

    std::vector<glm::vec3> positions, normals, deltas;
    std::vector<glm::vec2> uvs;
    std::vector<uint8_t> joints;
    std::vector<float> weights;
    for (const Vertex& v : m.vertices) {
        positions.push_back(Mirror(v.position));
        normals.push_back(Mirror(v.normal));
        deltas.push_back(Mirror(v.morphDelta));
        uvs.push_back(v.uv);
        joints.insert(joints.end(), v.joints.begin(), v.joints.end());
        weights.insert(weights.end(), v.weights.begin(), v.weights.end());
    }
    Json attributes;
    attributes["POSITION"] = b.Vec3s(positions, true);
    attributes["NORMAL"] = b.Vec3s(normals, false);
    attributes["TEXCOORD_0"] = b.Accessor(b.View(uvs.data(), uvs.size() * sizeof(glm::vec2), kArrayBuffer),
                                          kFloat, uvs.size(), "VEC2");
    if (m.skinned) {
        attributes["JOINTS_0"] =
            b.Accessor(b.View(joints.data(), joints.size(), kArrayBuffer), kUByte, m.vertices.size(), "VEC4");
        attributes["WEIGHTS_0"] =
            b.Accessor(b.View(weights.data(), weights.size() * sizeof(float), kArrayBuffer), kFloat,
                       m.vertices.size(), "VEC4");
    }
    int morphAccessor = -1;
    if (!m.morphName.empty()) morphAccessor = b.Vec3s(deltas, true);

    Json mesh{{"name", scene.meshName}, {"primitives", Json::array()}};
    // Decided once for the whole mesh. With 65535 vertices the highest index is 65534 and fits 16
    // bits; the value 65535 itself is reserved in glTF, so one more vertex switches to 32-bit
    // indices.
    const bool wide = m.vertices.size() > 65535;
    for (const auto& engineTris : m.primitives) {
        // Empty slots yield no primitive, so the written primitives close up: if only slots 0 and
        // 2 have triangles, they become primitives 0 and 1.
        if (engineTris.empty()) continue;
        std::vector<uint32_t> tris = engineTris;
        // Negating x turns the winding round, and this swap restores a front face: (0, 1, 2)
        // becomes (0, 2, 1). It works on a copy, so the scene's own indices stay as they were.
        for (size_t t = 0; t + 2 < tris.size(); t += 3) std::swap(tris[t + 1], tris[t + 2]);
        int view;
        if (wide) {
            view = b.View(tris.data(), tris.size() * sizeof(uint32_t), kElementArrayBuffer);
        } else {
            std::vector<uint16_t> small(tris.begin(), tris.end());
            view = b.View(small.data(), small.size() * sizeof(uint16_t), kElementArrayBuffer);
        }
        // The primitives share one set of vertex accessors and differ only in their indices. Mode
        // 4 is a triangle list.
        Json prim{{"attributes", attributes},
                  {"indices", b.Accessor(view, wide ? kUInt : kUShort, tris.size(), "SCALAR")},
                  {"mode", 4}};
        if (morphAccessor >= 0) prim["targets"] = Json::array({Json{{"POSITION", morphAccessor}}});
        mesh["primitives"].push_back(prim);
    }
    if (morphAccessor >= 0) {
        // A default weight of 0 leaves the morph off until something drives it.
        mesh["weights"] = Json::array({0.0});
        mesh["extras"] = {{"targetNames", Json::array({m.morphName})}};
    }
    b.doc["meshes"] = Json::array({mesh});

    // Nodes: the rig first (same order as scene.rig), then the mesh node as a root of its own,
    // as glTF wants for skinned meshes.
    Json nodes = Json::array();
    for (size_t i = 0; i < scene.rig.size(); ++i) {
        const RigNode& r = scene.rig[i];
        Json n{{"name", r.name}};
        const glm::vec3 t = Mirror(r.localPosition);
        if (t != glm::vec3(0)) n["translation"] = {t.x, t.y, t.z};
        Json children = Json::array();
        // RigNode stores parents but glTF stores child lists, so each node scans the rig for those
        // naming it as parent.
        for (size_t c = 0; c < scene.rig.size(); ++c)
            if (scene.rig[c].parent == int(i)) children.push_back(c);
        if (!children.empty()) n["children"] = children;
        nodes.push_back(n);
    }
    Json meshNode{{"name", scene.meshName}, {"mesh", 0}};
    if (m.skinned) meshNode["skin"] = 0;
    nodes.push_back(meshNode);
    b.doc["nodes"] = nodes;

    Json sceneNodes = Json::array();
    for (size_t i = 0; i < scene.rig.size(); ++i)
        if (scene.rig[i].parent < 0) sceneNodes.push_back(i);
    // The mesh node was pushed right after the rig, so its index equals the rig's size.
    sceneNodes.push_back(scene.rig.size());
    b.doc["scene"] = 0;
    b.doc["scenes"] = Json::array({Json{{"nodes", sceneNodes}}});

    if (m.skinned) {
        // Rest pose has no rotations, so each inverse bind matrix is a translation by minus the
        // joint's model-space position (glTF space, column-major).
        std::vector<float> ibm;
        Json jointList = Json::array();
        // Matrices and joint list grow in the same order, which must stay so: a vertex's joint
        // number selects the same entry in both.
        for (int j : scene.jointNodes) {
            glm::vec3 world(0);
            for (int n = j; n >= 0; n = scene.rig[size_t(n)].parent)
                world += scene.rig[size_t(n)].localPosition;
            const glm::vec3 t = Mirror(world);
            const float mat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -t.x, -t.y, -t.z, 1};
            ibm.insert(ibm.end(), mat, mat + 16);
            jointList.push_back(j);
        }
        const int view = b.View(ibm.data(), ibm.size() * sizeof(float), 0);
        Json skin{{"inverseBindMatrices", b.Accessor(view, kFloat, scene.jointNodes.size(), "MAT4")},
                  {"joints", jointList}};
        // Climbs from the first joint to its topmost ancestor. A skinned mesh therefore needs a
        // rig that isn't empty, even when the joint list is.
        int root = scene.jointNodes.empty() ? 0 : scene.jointNodes.front();
        while (scene.rig[size_t(root)].parent >= 0) root = scene.rig[size_t(root)].parent;
        skin["skeleton"] = root;
        b.doc["skins"] = Json::array({skin});
    }

    while (b.bin.size() % 4) b.bin.push_back(0);
    // Has to follow the last View call and the padding, or the stated length would fall short of
    // the chunk.
    b.doc["buffers"] = Json::array({Json{{"byteLength", b.bin.size()}}});

    std::string json = b.doc.dump();
    while (json.size() % 4) json.push_back(' ');
    std::vector<uint8_t> out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    u32(0x46546C67);  // "glTF"
    u32(2);
    // The total counts the 12-byte file header and two 8-byte chunk headers: 800 bytes of JSON and
    // 1200 of binary data give 2028. Both sizes are already padded to multiples of 4, as the
    // format demands, the JSON with spaces and the binary data with zeros.
    u32(uint32_t(12 + 8 + json.size() + 8 + b.bin.size()));
    u32(uint32_t(json.size()));
    u32(0x4E4F534A);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    u32(uint32_t(b.bin.size()));
    u32(0x004E4942);  // "BIN\0"
    out.insert(out.end(), b.bin.begin(), b.bin.end());
    return out;
}

}  // namespace assetgen
