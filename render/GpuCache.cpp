/*
 * Keeps GL objects in step with engine objects through three maps keyed by address. A lookup
 * compares the entry's weak pointer with the caller's object, then versions, or sizes for targets,
 * and uploads or allocates again on a difference. Meshes become one interleaved vertex buffer plus
 * an index buffer, which SortFrontToBack may later rewrite in a new triangle order. Scratch
 * vectors are shared between calls to save allocations. Everything that touches GL needs the
 * context current, including Sweep and Clear, which do the freeing.
 */
#include "render/GpuCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/Log.h"

namespace render {

namespace {
// Position, normal, uv, bone indices, bone weights, shape delta and shape normal: 22 floats, or 88
// bytes, a vertex. The offsets 0, 3, 6, 8, 12, 16 and 19 in Upload follow from this order and must
// change with it.
constexpr int kFloatsPerVertex = 3 + 3 + 2 + 4 + 4 + 3 + 3;

// Indices within range and every per-vertex array either empty or complete.
bool Consistent(const engine::Mesh& m) {
    size_t n = m.vertices.size();
    // A mesh without vertices or triangles, or with a partial last triangle, counts as
    // inconsistent too.
    if (n == 0 || m.triangles.empty() || m.triangles.size() % 3 != 0) return false;
    for (uint32_t i : m.triangles)
        if (i >= n) return false;
    auto okSize = [n](size_t s) { return s == 0 || s == n; };
    return okSize(m.normals.size()) && okSize(m.uv.size()) && okSize(m.boneWeights.size());
}
}  // namespace

void GpuCache::Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // Zeroing the names lets a later Upload see that it must generate new ones.
    m = GpuMesh{};
}

void GpuCache::Free(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = GpuTarget{};
}

// Fills the GL buffers from the mesh. An inconsistent mesh is just marked as not drawable; Mesh
// still records its version, so the check and the log line are not repeated until the version
// changes.
void GpuCache::Upload(const engine::Mesh& m, GpuMesh& gpu) {
    ++uploads_;
    gpu.drawable = Consistent(m);
    if (!gpu.drawable) {
        engine::Log::Dev("render: mesh '" + m.name + "' has inconsistent arrays; not drawn");
        return;
    }
    size_t n = m.vertices.size();
    // Meshes without normals still get lit sensibly.
    engine::Mesh withNormals;
    const std::vector<engine::Vec3>* normals = &m.normals;
    if (m.normals.empty()) {
        // The normals are worked out on a copy, as the engine's mesh is const here.
        withNormals.vertices = m.vertices;
        withNormals.triangles = m.triangles;
        withNormals.RecalculateNormals();
        normals = &withNormals.normals;
    }
    const engine::BlendShape* shape = nullptr;
    // Just the first blend shape is used, and it needs one delta per vertex; otherwise the mesh
    // counts as having no shape.
    if (!m.blendShapes.empty() && m.blendShapes[0].deltaVertices.size() == n) shape = &m.blendShapes[0];
    bool shapeNormals = shape && shape->deltaNormals.size() == n;

    // Starts from zeros, so absent uvs, bone indices and shape deltas need no code of their own.
    scratch_.assign(n * kFloatsPerVertex, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloatsPerVertex];
        std::memcpy(v, &m.vertices[i], sizeof(float) * 3);
        std::memcpy(v + 3, &(*normals)[i], sizeof(float) * 3);
        if (!m.uv.empty()) std::memcpy(v + 6, &m.uv[i], sizeof(float) * 2);
        if (!m.boneWeights.empty()) {
            for (int k = 0; k < 4; ++k) {
                v[8 + k] = static_cast<float>(m.boneWeights[i].index[k]);
                v[12 + k] = m.boneWeights[i].weight[k];
            }
        } else {
            // Without bones the vertex gets index 0 at weight 1, which keeps the weights' sum at
            // 1.
            v[12] = 1.0f;
        }
        if (shape) std::memcpy(v + 16, &shape->deltaVertices[i], sizeof(float) * 3);
        if (shapeNormals) std::memcpy(v + 19, &shape->deltaNormals[i], sizeof(float) * 3);
    }
    // A repeated upload keeps the names and replaces the buffers' contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // The vertex array must be bound first, since it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * sizeof(uint32_t)),
                 m.triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attr = [&](GLuint loc, int count, int firstFloat) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(firstFloat) * sizeof(float)));
    };
    attr(kAttrPosition, 3, 0);
    attr(kAttrNormal, 3, 3);
    attr(kAttrUv, 2, 6);
    attr(kAttrBoneIndex, 4, 8);
    attr(kAttrBoneWeight, 4, 12);
    attr(kAttrShapeDelta, 3, 16);
    attr(kAttrShapeNormal, 3, 19);
    // Unbound so that later index buffer bindings do not change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(m.triangles.size());
    gpu.skinned = !m.boneWeights.empty();
    gpu.hasShape = shape != nullptr;
}

// The mesh must not be null. The reference points into the map: adding other meshes leaves it
// valid, but it ends when Sweep erases the entry or Clear runs.
const GpuMesh& GpuCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    if (e.source.lock() != mesh) {
        // New mesh, or a new one at the address of a dead one.
        e.source = mesh;
        e.version = 0;
    }
    if (e.version != mesh->version()) {
        Upload(*mesh, e.gpu);
        e.version = mesh->version();
    }
    return e.gpu;
}

// Call it after Mesh: a mesh that is not uploaded, not drawable or out of date is left alone.
void GpuCache::SortFrontToBack(const std::shared_ptr<engine::Mesh>& mesh, const engine::Vec3& eye) {
    auto it = meshes_.find(mesh.get());
    if (it == meshes_.end() || !it->second.gpu.drawable || it->second.version != mesh->version()) return;
    MeshEntry& e = it->second;
    // A quarter of a unit changes the order of few faces of unit-sized bricks.
    constexpr float kResortDistance = 0.25f;
    // The eye is compared with where the last sort was made, not with the last call, so many small
    // steps add up to a new sort.
    if (e.sortedVersion == e.version && glm::length(eye - e.sortedEye) < kResortDistance) return;
    e.sortedVersion = e.version;
    e.sortedEye = eye;

    const engine::Mesh& m = *mesh;
    const size_t triangles = m.triangles.size() / 3;
    constexpr uint32_t kBuckets = 4096;
    sortKeys_.resize(triangles);
    sortedIndices_.resize(m.triangles.size());
    float nearest = std::numeric_limits<float>::max(), farthest = 0.0f;
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* i = &m.triangles[t * 3];
        const engine::Vec3 c = (m.vertices[i[0]] + m.vertices[i[1]] + m.vertices[i[2]]) * (1.0f / 3.0f);
        const float d = glm::length(c - eye);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        // The distance's bits wait in the key array until the range is known; the loop below
        // replaces them with bucket numbers.
        sortKeys_[t] = std::bit_cast<uint32_t>(d);
    }
    // Maps the range onto buckets 0 to 4095. With distances from 2 to 10 the scale is 511.875, so
    // 6 falls in bucket 2047 and 10 in 4095. Equal distances give scale 0, which puts all
    // triangles in bucket 0 and avoids a division by zero.
    const float scale = farthest > nearest ? (kBuckets - 1) / (farthest - nearest) : 0.0f;
    for (uint32_t& k : sortKeys_)
        k = static_cast<uint32_t>((std::bit_cast<float>(k) - nearest) * scale);

    // A counting sort per sub-mesh run, so each material's triangles stay in their run.
    auto sortRun = [&](size_t firstIndex, size_t indexCount) {
        const size_t t0 = firstIndex / 3, t1 = (firstIndex + indexCount) / 3;
        sortCounts_.assign(kBuckets + 1, 0);
        // Counting one place up makes the running sum give each bucket's first free slot. For
        // buckets 5, 0, 5 the sums are 0 at bucket 0 and 1 at bucket 5, so the second triangle
        // takes slot 0 and the others slots 1 and 2, in their old order.
        for (size_t t = t0; t < t1; ++t) ++sortCounts_[sortKeys_[t] + 1];
        for (uint32_t b = 1; b <= kBuckets; ++b) sortCounts_[b] += sortCounts_[b - 1];
        for (size_t t = t0; t < t1; ++t) {
            const size_t to = firstIndex + static_cast<size_t>(sortCounts_[sortKeys_[t]]++) * 3;
            std::memcpy(&sortedIndices_[to], &m.triangles[t * 3], 3 * sizeof(uint32_t));
        }
    };
    if (m.subMeshes.empty()) {
        sortRun(0, m.triangles.size());
    } else {
        // Starts from the mesh's own order, so triangles outside the runs accepted below keep
        // their place.
        sortedIndices_.assign(m.triangles.begin(), m.triangles.end());
        // The sealed tail of a run is sorted on its own, so that it stays the run's tail.
        for (const engine::SubMesh& sm : m.subMeshes)
            if (sm.indexStart % 3 == 0 && sm.indexCount % 3 == 0 && sm.sealedCount % 3 == 0 &&
                sm.sealedCount <= sm.indexCount &&
                static_cast<size_t>(sm.indexStart) + sm.indexCount <= m.triangles.size()) {
                // For a start of 30, a count of 60 and 12 sealed, indices 30 to 77 are sorted here
                // and 78 to 89 by the next call.
                sortRun(sm.indexStart, sm.indexCount - sm.sealedCount);
                sortRun(sm.indexStart + sm.indexCount - sm.sealedCount, sm.sealedCount);
            }
    }
    // With a vertex array still bound, the index buffer bindings below would be recorded in it,
    // and the last one would leave it without indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    // Overwrites in place: the version check above ensures that the buffer was sized for this same
    // index list.
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sortedIndices_.size() * sizeof(uint32_t)),
                    sortedIndices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GLuint GpuCache::White() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

// Sends pixels and sampling settings, reusing the texture name if there is one, and records all
// that Texture compares.
void GpuCache::Upload(const engine::Texture& tex, TextureEntry& e) {
    ++uploads_;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = tex.width(), h = tex.height();
    // GL would read past the end of a pixel array that is too short, so such a texture becomes one
    // transparent black pixel. The cast makes the product size_t, out of reach of int overflow.
    if (w <= 0 || h <= 0 || tex.pixels().size() < static_cast<size_t>(w) * h * 4) {
        const uint8_t px[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    } else {
        // Engine rows run from the top, GL rows from the bottom: flipping makes uv v = 0 the
        // image's bottom, as mesh uvs expect.
        size_t row = static_cast<size_t>(w) * 4;
        rowScratch_.resize(row * h);
        // With three rows, engine row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
        for (int y = 0; y < h; ++y)
            std::memcpy(&rowScratch_[row * (h - 1 - y)], &tex.pixels()[row * y], row);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rowScratch_.data());
    }
    // Level 0 is the sole level uploaded, so the filter must be one without mipmaps; GL's default
    // would leave larger textures incomplete.
    GLint filter = tex.filterMode == engine::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = tex.wrapMode == engine::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = tex.version();
    e.filter = tex.filterMode;
    e.wrap = tex.wrapMode;
}

GLuint GpuCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return White();
    TextureEntry& e = textures_[texture.get()];
    if (e.source.lock() != texture) {
        e.source = texture;
        e.version = 0;
    }
    // Sampling settings are plain fields without a version bump: compare them too.
    if (e.version != texture->version() || e.filter != texture->filterMode || e.wrap != texture->wrapMode)
        Upload(*texture, e);
    return e.id;
}

// Returns the target's framebuffer, allocated anew when its size changes; its pixels are then
// undefined until drawn. The pointer goes into the map and ends with the entry.
GpuTarget* GpuCache::Target(const std::shared_ptr<engine::RenderTexture>& target) {
    TargetEntry& e = targets_[target.get()];
    if (e.source.lock() != target) e.source = target;
    // A zero-sized attachment would make the framebuffer incomplete.
    int w = std::max(target->width, 1), h = std::max(target->height, 1);
    if (e.gpu.fbo && e.gpu.width == w && e.gpu.height == h) return &e.gpu;
    Free(e.gpu);
    GpuTarget& t = e.gpu;
    static uint64_t generations = 0;
    t.width = w;
    t.height = h;
    // The counter is static, so caches share it and numbers do not start over after Clear. It is
    // raised before use, which leaves 0 free to mean that no storage is known.
    t.generation = ++generations;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Dev("render: render target framebuffer incomplete");
    // The window's framebuffer is bound after an allocation, whereas the early return above
    // changes no binding, so callers bind the target themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return &t;
}

// The pointer serves as a key and is not dereferenced, so a dead target's address is harmless to
// pass: the entry has expired and gives null.
GpuTarget* GpuCache::FindTarget(const engine::RenderTexture* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || it->second.source.expired() || !it->second.gpu.fbo) return nullptr;
    return &it->second.gpu;
}

void GpuCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            // erase returns the next entry, so the loop advances in just one of its branches.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

// Frees live and dead entries alike. The cache can be used afterwards, as each lookup makes its
// objects again.
void GpuCache::Clear() {
    for (auto& [k, e] : meshes_) Free(e.gpu);
    for (auto& [k, e] : textures_)
        if (e.id) glDeleteTextures(1, &e.id);
    for (auto& [k, e] : targets_) Free(e.gpu);
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace render
