/*
 * Draws what one camera sees and can keep the opaque ground and sky from one frame to the next.
 * Draw walks the object tree with Collect, which files each mesh run as opaque, transparent or
 * handle, gathers bone matrices in bones_ and feeds key_ with what the background looks like. The
 * background cache decides from that key whether to draw in full, build a kept picture or copy
 * one, and DrawItem and DrawSky then issue the GL calls. The lists, key_, viewProj_ and the view
 * size belong to a single Draw and are set before Collect runs. Init must succeed before the first
 * Draw, and Shutdown needs the context current.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "render/MeshShaders.h"

namespace render {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {
constexpr int kSortTriangles = 2048;  // below this a mesh hides too little of itself to pay for sorting
}

// Builds each vertex kind with and without CUTOUT and stores the uniform locations, so DrawItem
// looks nothing up by name. A failed build returns at once and leaves the earlier programs
// standing; Renderer::Init then calls Shutdown to release them.
bool SceneRenderer::Init(std::string* error) {
    for (int kind = 0; kind < kVertexKinds; ++kind) {
        for (int cut = 0; cut < 2; ++cut) {
            std::string defines;
            // There is no skinned variant without SHAPED, so a skinned mesh that has no blend
            // shape runs this one with a weight of 0, which DrawItem sets.
            if (kind == kSkinned) defines += "#define SKINNED\n#define SHAPED\n";
            if (kind == kShaped) defines += "#define SHAPED\n";
            const std::string vertex = defines + kMeshVertex;
            const std::string fragment = (cut ? "#define CUTOUT\n" : "") + std::string(kMeshFragment);
            MeshProgram& mp = programs_[kind][cut];
            if (!mp.program.Build(vertex.c_str(), fragment.c_str(), error)) return false;
            const GlProgram& p = mp.program;
            // No variant declares all of these: the static one has no uBones, the skinned one no
            // uModel. DrawItem chooses what to set by the item's kind.
            mp.viewProj = p.Uniform("uViewProj");
            mp.model = p.Uniform("uModel");
            mp.normalMat = p.Uniform("uNormalMat");
            mp.boneCount = p.Uniform("uBoneCount");
            mp.bones = p.Uniform("uBones");
            mp.shapeWeight = p.Uniform("uShapeWeight");
            mp.uvST = p.Uniform("uUvST");
            mp.tex = p.Uniform("uTex");
            mp.color = p.Uniform("uColor");
            mp.lit = p.Uniform("uLit");
            mp.lightDir = p.Uniform("uLightDir");
            mp.lightColor = p.Uniform("uLightColor");
            mp.ambient = p.Uniform("uAmbient");
            mp.opaqueAlpha = p.Uniform("uOpaqueAlpha");
        }
    }
    if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;

    // The sky cube's faces in the order front, back, left, right, up, down, each seen from inside
    // with the image upright (up and down faces: image bottom, resp. top, toward the front).
    static const float faces[6][4][5] = {
        {{-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}},
        {{1, -1, -1, 0, 0}, {-1, -1, -1, 1, 0}, {-1, 1, -1, 1, 1}, {1, 1, -1, 0, 1}},
        {{-1, -1, -1, 0, 0}, {-1, -1, 1, 1, 0}, {-1, 1, 1, 1, 1}, {-1, 1, -1, 0, 1}},
        {{1, -1, 1, 0, 0}, {1, -1, -1, 1, 0}, {1, 1, -1, 1, 1}, {1, 1, 1, 0, 1}},
        {{-1, 1, 1, 0, 0}, {1, 1, 1, 1, 0}, {1, 1, -1, 1, 1}, {-1, 1, -1, 0, 1}},
        {{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, -1, 1, 1, 1}, {-1, -1, 1, 0, 1}},
    };
    // Six faces of two triangles, each vertex x, y, z, u, v: 180 floats. Face f starts at vertex f
    // * 6, which DrawSky counts on.
    float verts[6 * 6 * 5];
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 6; ++k)
            for (int c = 0; c < 5; ++c) verts[(f * 6 + k) * 5 + c] = faces[f][order[k]][c];
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof verts, verts, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Faces meet without seams only when sampling stays inside each image.
    glGenSamplers(1, &skySampler_);
    // While bound, a sampler overrides the texture's own wrap and filter settings, so the texture
    // object itself stays as it is for other uses.
    glSamplerParameteri(skySampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(skySampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(skySampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(skySampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Collect falls back on this material when a renderer has no materials or the chosen slot is
    // null.
    defaultMaterial_.shader = "opaque";
    defaultMaterial_.color = Vec4(0.8f, 0.8f, 0.8f, 1.0f);
    opaque_.reserve(256);
    transparent_.reserve(64);
    bones_.reserve(1024);
    return true;
}

void SceneRenderer::Shutdown() {
    for (auto& row : programs_)
        for (MeshProgram& mp : row) mp.program.Release();
    // It points into programs_, whose programs have just been released.
    current_ = nullptr;
    sky_.Release();
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    if (skySampler_) glDeleteSamplers(1, &skySampler_);
    skyVao_ = skyVbo_ = skySampler_ = 0;
    for (auto& [cam, kept] : backgrounds_) kept.Release();
    backgrounds_.clear();
}

// Walks depth first. An inactive object ends its whole subtree, but one outside the culling mask
// skips only itself and its children are still visited. AddScreenRect, called from here, reads
// viewProj_, viewW_ and viewH_, so Draw must set them first.
void SceneRenderer::Collect(engine::GameObject& go, const engine::Camera& camera, const Mat4& view, GpuCache& cache) {
    if (!go.activeSelf()) return;
    const bool handle = go.layer == engine::Physics::kHandleLayer;
    // The & 31 keeps the shift within 32 bits. Handles need both their mask bit and a Draw that
    // asked for them.
    bool inMask = ((camera.cullingMask >> (go.layer & 31)) & 1u) && (!handle || withHandles_);
    if (inMask) {
        const std::vector<std::shared_ptr<engine::Material>>* mats = nullptr;
        const engine::Mesh* source = nullptr;
        const std::shared_ptr<engine::Mesh>* rigid = nullptr;
        const GpuMesh* gm = nullptr;
        Item item{};
        item.boneOffset = -1;
        item.kind = kStatic;
        Vec3 centre(0.0f);
        bool leaveSealed = false;  // this camera cannot see the mesh's sealed triangles
        if (auto* mr = go.GetComponent<engine::MeshRenderer>(); mr && mr->enabled()) {
            auto* mf = go.GetComponent<engine::MeshFilter>();
            if (mf && mf->mesh) {
                // The items hold this pointer until DrawItem runs, so the cache must not move or
                // free its entries within one Draw.
                gm = &cache.Mesh(mf->mesh);
                source = mf->mesh.get();
                rigid = &mf->mesh;
                mats = &mr->materials;
                item.model = go.transform().localToWorldMatrix();
                // A big rigid mesh (a land) hides much of itself: nearest triangles first.
                const bool opaque = !mats->empty() && (*mats)[0] && !(*mats)[0]->IsTransparent();
                // The limit is in indices: 2048 triangles are 6144. Transparent meshes are left
                // alone, since the first material decides for the whole mesh.
                const bool sortable = opaque && gm->drawable && gm->indexCount >= kSortTriangles * 3;
                if (sortable || mf->mesh->clearOfSealed) {
                    // The camera position is brought into the mesh's own space, where its vertices
                    // are, so it can be compared with them directly.
                    const Vec3 eye = glm::inverse(item.model) * Vec4(camera.transform()->position(), 1.0f);
                    if (sortable) cache.SortFrontToBack(mf->mesh, eye);
                    // A near plane far out (in the mesh's own units), or a flat view's wide one,
                    // could cut into sealed space.
                    constexpr float kNearestSafe = 0.5f;
                    const glm::mat3 axes(item.model);
                    // The shortest axis gives the strictest limit. With axis lengths 2, 0.4 and 3
                    // the near plane may be at most 0.5 * 0.4 = 0.2 away. A scale of 0 never
                    // leaves anything out.
                    const float scale =
                        std::min({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
                    leaveSealed = mf->mesh->clearOfSealed && !camera.orthographic && scale > 0.0f &&
                                  camera.nearClipPlane <= kNearestSafe * scale && mf->mesh->clearOfSealed(eye);
                }
                centre = Vec3(item.model * Vec4(mf->mesh->bounds.center(), 1.0f));
            }
        } else if (auto* sr = go.GetComponent<engine::SkinnedMeshRenderer>(); sr && sr->enabled() && sr->sharedMesh) {
            const engine::Mesh& m = *sr->sharedMesh;
            gm = &cache.Mesh(sr->sharedMesh);
            source = sr->sharedMesh.get();
            mats = &sr->materials;
            item.model = go.transform().localToWorldMatrix();
            // Blend shape weights are percentages: 40 becomes 0.4, and 150 is held at 1.
            item.shapeWeight = std::clamp(sr->GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f);
            // kMaxBones matches the size of uBones in the shader. Bones beyond it are dropped, and
            // the shader clamps any vertex index that names one to the last bone sent.
            int n = std::min<int>(static_cast<int>(sr->bones.size()), kMaxBones);
            if (gm->skinned && n > 0) {
                // An index rather than a pointer, because bones_ may reallocate as later objects
                // add their matrices.
                item.boneOffset = static_cast<int>(bones_.size());
                item.boneCount = n;
                for (int i = 0; i < n; ++i) {
                    engine::Transform* b = sr->bones[static_cast<size_t>(i)];
                    Mat4 bind = static_cast<size_t>(i) < m.bindPoses.size() ? m.bindPoses[static_cast<size_t>(i)] : Mat4(1.0f);
                    // A null bone takes the object's own matrix, so the vertices bound to it move
                    // rigidly with the object. A bone without a bind pose uses the identity.
                    bones_.push_back(b ? b->localToWorldMatrix() * bind : item.model);
                }
                item.kind = kSkinned;
            } else if (gm->hasShape && item.shapeWeight > 0.0f) {
                // At weight 0 the shape changes nothing, so the item keeps the cheaper static
                // program.
                item.kind = kShaped;
            }
            engine::Transform* root = sr->rootBone ? sr->rootBone : &go.transform();
            centre = root->position();
        }
        if (gm && gm->drawable) {
            // Where on screen it can draw: the kept background needs restoring only there. The
            // land itself is never asked (its box would cost a walk over every vertex per edit).
            bool boundsKnown = false;
            // Runs at most once per mesh: item is reused for all its runs, so the rectangle found
            // for the first one serves the others too.
            const auto findBounds = [&] {
                if (boundsKnown) return;
                boundsKnown = true;
                const std::shared_ptr<engine::Mesh>& shared =
                    rigid ? *rigid : go.GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh;
                const MeshBox& box = BoxOf(shared);
                item.bounded = box.ok;
                if (item.kind == kSkinned) {
                    // A skinned vertex is a weighted mean of the places its bones would put it, so
                    // the union of the box as placed by each bone holds it. One bone that fails
                    // makes the whole item unbounded.
                    for (int i = 0; i < item.boneCount && item.bounded; ++i)
                        item.bounded =
                            AddScreenRect(box, bones_[static_cast<size_t>(item.boneOffset + i)], item.screen);
                } else if (item.bounded) {
                    item.bounded = AddScreenRect(box, item.model, item.screen);
                }
            };
            item.mesh = gm;
            // Depth grows away from the camera, as both sorts in Draw assume. One value serves all
            // runs of the mesh.
            item.eyeDepth = (view * Vec4(centre, 1.0f)).z;
            // One draw per sub-mesh with its material slot (the last material serves any beyond).
            const size_t runs = source->subMeshes.empty() ? 1 : source->subMeshes.size();
            for (size_t r = 0; r < runs; ++r) {
                if (source->subMeshes.empty()) {
                    item.indexStart = 0;
                    item.indexCount = gm->indexCount;
                } else {
                    const engine::SubMesh& sm = source->subMeshes[r];
                    // A run that reaches past the mesh's indices is skipped whole, not drawn in
                    // part.
                    if (static_cast<GLsizei>(sm.indexStart + sm.indexCount) > gm->indexCount) continue;
                    // Sealed indices are cut from the end of the run, so they must lie last in it:
                    // 900 indices with 300 sealed draw the first 600. The min keeps the unsigned
                    // subtraction from wrapping.
                    const uint32_t count =
                        sm.indexCount - (leaveSealed ? std::min(sm.sealedCount, sm.indexCount) : 0u);
                    if (count == 0) continue;
                    item.indexStart = static_cast<GLsizei>(sm.indexStart);
                    item.indexCount = static_cast<GLsizei>(count);
                }
                const engine::Material* mat = nullptr;
                if (mats && !mats->empty()) mat = (*mats)[std::min(r, mats->size() - 1)].get();
                item.material = mat ? mat : &defaultMaterial_;
                // Only opaque rigid meshes on the ground layer go into the kept picture, and they
                // enter key_ so that a change to them rebuilds it. The rest is drawn afresh each
                // frame and needs a screen rectangle instead.
                item.background = rigid && go.layer == engine::Physics::kGroundLayer && !handle &&
                                  !item.material->IsTransparent();
                if (item.background)
                    AddToKey(item, *rigid);
                else
                    findBounds();
                if (handle)
                    handles_.push_back(item);
                else if (item.material->IsTransparent())
                    transparent_.push_back(item);
                else
                    opaque_.push_back(item);
            }
        }
    }
    for (engine::Transform* child : go.transform().children()) Collect(*child->gameObject(), camera, view, cache);
}

// Gives the mesh's box in its own space, computed again only when the mesh changes. The reference
// lasts until the map is cleared, so use it before the next call.
const SceneRenderer::MeshBox& SceneRenderer::BoxOf(const std::shared_ptr<engine::Mesh>& mesh) {
    // Entries of dead meshes are not removed one by one; this bound drops them together with the
    // live ones, which are simply measured again.
    if (boxes_.size() > 4096) boxes_.clear();
    MeshBox& b = boxes_[mesh.get()];
    // The map is keyed by address, which a new mesh can inherit from a dead one. The weak pointer
    // tells those apart, and the version catches edits to the same mesh.
    if (b.source.lock() == mesh && b.version == mesh->version()) return b;
    b.source = mesh;
    b.version = mesh->version();
    b.ok = !mesh->vertices.empty();
    b.lo = b.hi = b.ok ? mesh->vertices[0] : Vec3(0.0f);
    const engine::BlendShape* shape = mesh->blendShapes.empty() ? nullptr : &mesh->blendShapes[0];
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec3& v = mesh->vertices[i];
        b.lo = glm::min(b.lo, v);
        b.hi = glm::max(b.hi, v);
        // The weight stays within 0 to 1, so a shaped vertex lies on the straight line between
        // these two ends, and a box that holds both holds every step between.
        if (shape && i < shape->deltaVertices.size()) {
            b.lo = glm::min(b.lo, v + shape->deltaVertices[i]);
            b.hi = glm::max(b.hi, v + shape->deltaVertices[i]);
        }
    }
    for (const engine::BoneWeight& w : mesh->boneWeights) {
        float sum = 0.0f;
        for (float x : w.weight) {
            // A negative weight, or a sum away from 1, can put a vertex outside the boxes its
            // bones span. Weights of 0.5 and 0.3 add up to 0.8 and mark the box as unusable.
            if (x < 0.0f) b.ok = false;
            sum += x;
        }
        if (std::abs(sum - 1.0f) > 1e-3f) b.ok = false;
    }
    // One infinite or NaN corner makes the whole sum non-finite, and so does +inf meeting -inf,
    // which gives NaN.
    if (!std::isfinite(b.lo.x + b.lo.y + b.lo.z + b.hi.x + b.hi.y + b.hi.z)) b.ok = false;
    return b;
}

// Projects the box's eight corners and adds the pixels they span to rect, counted from the
// viewport's corner, not the surface's. On false, rect is untouched and the caller must treat the
// item as able to draw anywhere.
bool SceneRenderer::AddScreenRect(const MeshBox& box, const Mat4& toWorld, PixelRect& rect) const {
    const Mat4 m = viewProj_ * toWorld;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int c = 0; c < 8; ++c) {
        const Vec4 p = m * Vec4(c & 1 ? box.hi.x : box.lo.x, c & 2 ? box.hi.y : box.lo.y, c & 4 ? box.hi.z : box.lo.z, 1.0f);
        // A corner at or behind the eye has no usable projection. Written as a negated test so
        // that a NaN fails as well.
        if (!(p.w > 1e-4f)) return false;
        // Maps -1..1 to pixels: 0.5 in a view 800 wide lands at 600.
        const float x = (p.x / p.w * 0.5f + 0.5f) * viewW_, y = (p.y / p.w * 0.5f + 0.5f) * viewH_;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // A pixel or two beyond: rasterisation rounds, and lines and edges may reach over.
    PixelRect r;
    // Clamped before the cast, so a far-off corner cannot overflow an int. A span from 10.7 to
    // 20.2 becomes 8 to 23, and a box wholly outside the view collapses to an empty strip at its
    // edge.
    r.x0 = static_cast<int>(std::clamp(std::floor(x0) - 2.0f, 0.0f, static_cast<float>(viewW_)));
    r.y0 = static_cast<int>(std::clamp(std::floor(y0) - 2.0f, 0.0f, static_cast<float>(viewH_)));
    r.x1 = static_cast<int>(std::clamp(std::ceil(x1) + 2.0f, 0.0f, static_cast<float>(viewW_)));
    r.y1 = static_cast<int>(std::clamp(std::ceil(y1) + 2.0f, 0.0f, static_cast<float>(viewH_)));
    rect.Add(r);
    return true;
}

namespace {

// A missing texture is still entered before the return, so gaining or losing one is part of the
// key. The version is there because edited pixels leave the object the same.
void AddTexture(BackgroundKey& key, const std::shared_ptr<engine::Texture>& tex) {
    key.AddObject(tex);
    if (!tex) return;
    key.Add(tex->version());
    key.Add(tex->filterMode);
    key.Add(tex->wrapMode);
}

}  // namespace

// Everything DrawItem takes from the item and its material.
void SceneRenderer::AddToKey(const Item& it, const std::shared_ptr<engine::Mesh>& mesh) {
    // Keep this in step with DrawItem: a material value read there but missing here would leave an
    // outdated picture on screen after it changes.
    key_.AddObject(mesh);
    key_.Add(mesh->version());
    key_.Add(it.model);
    key_.Add(it.indexStart);
    key_.Add(it.indexCount);
    const engine::Material& m = *it.material;
    // Reduced to the yes or no that DrawItem derives, so a change between two lit shader names
    // does not by itself alter the key.
    key_.Add(m.shader != "unlit" && m.shader != "ghost");
    key_.Add(m.twoSided || m.shader == "twoSided");
    key_.Add(m.IsCutout());
    key_.Add(m.color);
    key_.Add(m.mainTextureScale);
    key_.Add(m.mainTextureOffset);
    AddTexture(key_, m.mainTexture);
}

// Issues one run of one mesh. Draw must already have set the camera and light uniforms and the
// depth and blend state; only the program, culling, texture and per-item uniforms are handled
// here.
void SceneRenderer::DrawItem(const Item& it, GpuCache& cache, FrameStats& stats) {
    const engine::Material& m = *it.material;
    const std::string& kind = m.shader;
    bool lit = kind != "unlit" && kind != "ghost";
    bool twoSided = m.twoSided || kind == "twoSided";
    const MeshProgram& mp = ProgramFor(it);
    if (current_ != &mp) {
        glUseProgram(mp.program.id());
        current_ = &mp;
    }
    if (twoSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glUniform1i(mp.lit, lit ? 1 : 0);
    // The fragment shader takes the larger of this and the texel's alpha, so 1 makes the result
    // fully opaque.
    glUniform1f(mp.opaqueAlpha, m.IsTransparent() ? 0.0f : 1.0f);
    glUniform4fv(mp.color, 1, glm::value_ptr(m.color));
    glUniform4f(mp.uvST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.Texture(m.mainTexture));
    if (it.kind == kSkinned) {
        glUniform1i(mp.boneCount, it.boneCount);
        // The bones of an item lie next to each other in bones_, so one call sends them all.
        glUniformMatrix4fv(mp.bones, it.boneCount, GL_FALSE, glm::value_ptr(bones_[static_cast<size_t>(it.boneOffset)]));
    } else {
        glUniformMatrix4fv(mp.model, 1, GL_FALSE, glm::value_ptr(it.model));
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // stretching x by 2 halves the normal's x. The shader brings the length back to 1.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(mp.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
    }
    if (it.kind != kStatic) glUniform1f(mp.shapeWeight, it.mesh->hasShape ? it.shapeWeight : 0.0f);
    glBindVertexArray(it.mesh->vao);
    // The offset is in bytes: an indexStart of 300 becomes 1200.
    glDrawElements(GL_TRIANGLES, it.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(it.indexStart) * sizeof(uint32_t)));
    stats.drawCalls++;
    stats.triangles += it.indexCount / 3;
}

// Leaves its own program bound and depth writes off, so the caller must forget current_ and set
// the opaque state again before drawing more opaque meshes.
void SceneRenderer::DrawSky(const engine::Camera& camera, const engine::Material& sky, GpuCache& cache,
                            FrameStats& stats) {
    Mat4 view = camera.ViewMatrix();
    view[3] = Vec4(0, 0, 0, 1);  // the sky stays around the camera: rotation only
    Mat4 vp = camera.ProjectionMatrix() * view;
    glUseProgram(sky_.id());
    glUniformMatrix4fv(sky_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(sky_.Uniform("uTex"), 0);
    glUniform4fv(sky_.Uniform("uTint"), 1, glm::value_ptr(sky.color));
    // On the far plane behind everything opaque: the depth test leaves only the uncovered pixels.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value of 1, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(skyVao_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, skySampler_);
    for (int f = 0; f < 6; ++f) {
        // A face without a picture shows the camera's background colour.
        if (!sky.faces[static_cast<size_t>(f)]) continue;
        glBindTexture(GL_TEXTURE_2D, cache.Texture(sky.faces[static_cast<size_t>(f)]));
        glDrawArrays(GL_TRIANGLES, f * 6, 6);
        stats.drawCalls++;
        stats.triangles += 2;
    }
    // Still bound, the sampler would override the settings of mesh textures on unit 0.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

// Works in a fixed order: choose the surface, collect, settle how the background is obtained, then
// opaque meshes, sky, transparent meshes and handles. A viewport without area returns before
// anything is collected.
void SceneRenderer::Draw(engine::Camera& camera, GpuCache& cache, int screenW, int screenH, FrameStats& stats,
                         bool withHandles) {
    withHandles_ = withHandles;
    stats.cameras++;
    int vx = 0, vy = 0, vw = screenW, vh = screenH;
    GLuint targetFbo = 0;
    uint64_t storage = 0;  // the window's back buffer is not kept between frames: 0
    // Numbers each call, so a later one can tell whether another draw has reached the same target
    // in between.
    ++draws_;
    if (camera.targetTexture) {
        GpuTarget* t = cache.Target(camera.targetTexture);
        targetFbo = t->fbo;
        storage = t->generation;
        vw = t->width;
        vh = t->height;
    } else {
        // The camera's rectangle is in fractions of the screen: 0.5, 0, 0.5, 1 on 1280 x 720 gives
        // 640, 0, 640, 720. A render target ignores it and is drawn whole.
        vx = static_cast<int>(camera.rect.x * screenW);
        vy = static_cast<int>(camera.rect.y * screenH);
        vw = static_cast<int>(camera.rect.z * screenW);
        vh = static_cast<int>(camera.rect.w * screenH);
    }
    if (vw <= 0 || vh <= 0) return;
    // A clear of the whole surface without scissor is one a software rasteriser does tile by
    // tile on its threads; a scissored one it may fill on the calling thread.
    const bool wholeSurface = camera.targetTexture || (vx == 0 && vy == 0 && vw == screenW && vh == screenH);
    // A sky with all six faces is drawn over every pixel nothing else covers, so the colour
    // clear would only be overwritten (and it costs a full-screen fill on a software rasteriser).
    const engine::Material* sky = engine::RenderSettings::skybox.get();
    const bool drawSky = camera.clearFlags == engine::ClearFlags::Skybox && sky;
    const bool skyCoversAll =
        drawSky && std::all_of(sky->faces.begin(), sky->faces.end(), [](const auto& f) { return f != nullptr; });

    // Cleared before Collect, which already adds the ground to key_ while it fills the lists.
    key_.Clear();
    opaque_.clear();
    transparent_.clear();
    handles_.clear();
    bones_.clear();
    Mat4 view = camera.ViewMatrix();
    Mat4 vp = camera.ProjectionMatrix() * view;
    viewProj_ = vp;
    viewW_ = vw;
    viewH_ = vh;
    for (engine::GameObject* root : engine::GameObject::Roots()) Collect(*root, camera, view, cache);

    // Without an active light the colour stays 0, and lit surfaces show the ambient light alone.
    Vec3 lightDir(0, -1, 0), lightColor(0.0f);
    if (engine::Light* l = engine::Light::active; l && l->isActiveAndEnabled()) {
        lightDir = l->transform()->forward();
        lightColor = Vec3(l->color) * l->intensity;
    }
    const Vec3 ambient(engine::RenderSettings::ambientLight);

    // Only a camera that clears its surface starts from a known picture that can be kept.
    using Use = BackgroundCache::Use;
    Use use = Use::Draw;
    BackgroundCache* background = nullptr;
    if (keepBackgrounds && (camera.clearFlags == engine::ClearFlags::Skybox ||
                            camera.clearFlags == engine::ClearFlags::SolidColor)) {
        // Collect has entered the ground; these add the rest that shapes the background's pixels:
        // the surface, view, clear settings, light and sky.
        key_.Add(targetFbo);
        key_.Add(engine::Vec4(vx, vy, vw, vh));
        key_.Add(view);
        key_.Add(camera.ProjectionMatrix());
        key_.Add(camera.clearFlags);
        key_.Add(camera.backgroundColor);
        key_.Add(lightDir);
        key_.Add(lightColor);
        key_.Add(ambient);
        key_.Add(drawSky);
        if (drawSky) {
            key_.Add(sky->color);
            for (const auto& face : sky->faces) AddTexture(key_, face);
        }
        // Entries go by camera address and are not dropped when a camera dies. With five held, a
        // sixth camera releases them all and the pictures are built anew.
        if (backgrounds_.size() > 4 && !backgrounds_.count(&camera)) {
            for (auto& [cam, kept] : backgrounds_) kept.Release();
            backgrounds_.clear();
        }
        background = &backgrounds_[&camera];
        use = background->Decide(key_);
        if (use == Use::Build && !background->BeginBuild(targetFbo, vw, vh)) use = Use::Draw;
    }

    // glClear ignores the viewport but obeys the scissor, so a camera on part of the surface needs
    // it to spare its neighbours.
    const auto clearTarget = [&](bool scissor) {
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        // glClear also obeys the write masks, and the sky pass leaves depth writes off.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Vec4& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        switch (camera.clearFlags) {
            case engine::ClearFlags::Skybox:
                glClear(skyCoversAll ? GL_DEPTH_BUFFER_BIT : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
                break;
            case engine::ClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
            case engine::ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
            case engine::ClearFlags::Nothing: break;
        }
    };
    const auto bindTarget = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glViewport(vx, vy, vw, vh);
    };
    if (use == Use::Build) {
        clearTarget(false);  // the cache's own surface, bound by BeginBuild
    } else if (use == Use::Draw) {
        bindTarget();
        clearTarget(!wholeSurface);
    }

    // Uniforms belong to a program, so each one needs its own copy of the frame's values.
    for (auto& row : programs_) {
        for (const MeshProgram& mp : row) {
            glUseProgram(mp.program.id());
            glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
            glUniform1i(mp.tex, 0);
            glUniform3fv(mp.lightDir, 1, glm::value_ptr(lightDir));
            glUniform3fv(mp.lightColor, 1, glm::value_ptr(lightColor));
            glUniform3fv(mp.ambient, 1, glm::value_ptr(ambient));
        }
    }
    // The loop leaves the last program bound, so the first DrawItem must bind its own.
    current_ = nullptr;

    const auto opaqueState = [] {
        // Scene faces are clockwise seen from the front (left-handed space).
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    };
    const auto drawSkyNow = [&] {
        if (!drawSky) return;
        DrawSky(camera, *sky, cache, stats);
        current_ = nullptr;
    };
    opaqueState();
    // Nearest first: what lies behind fails the depth test before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.eyeDepth < b.eyeDepth; });
    // Only the ground and sky go into the cache's surface. The copy below brings them to the
    // target, and the moving things are drawn there.
    if (use == Use::Build) {
        for (const Item& it : opaque_)
            if (it.background) DrawItem(it, cache, stats);
        drawSkyNow();
    }
    // What is drawn over the background this frame; the target keeps the rest from the last one
    // when nothing else has drawn into it since.
    PixelRect moving;
    // A single item without a known rectangle forces the whole picture to be copied.
    bool movingBounded = true;
    for (const std::vector<Item>* list : {&opaque_, &transparent_, &handles_})
        for (const Item& it : *list)
            if (!it.background) {
                movingBounded = movingBounded && it.bounded;
                moving.Add(it.screen);
            }
    const auto last = lastDrawOf_.find(storage);
    // The target still holds this camera's last frame only if no other draw came after it. If this
    // camera was draw 7 and another then drew there as draw 8, 7 differs from 8 and everything is
    // copied.
    const bool targetKept = use == Use::Copy && storage != 0 && background->held.storage == storage &&
                            last != lastDrawOf_.end() && background->held.frame == last->second;
    bool copied = false;
    if (targetKept && movingBounded) {
        // Covers where things were as well as where they are now: a move from x 10..20 to 15..30
        // restores 10..30, so no trail is left behind.
        PixelRect restore = background->held.drawn;
        restore.Add(moving);
        copied = background->CopyRectTo(targetFbo, vx, vy, vw, vh, restore);
    } else if (use != Use::Draw) {
        copied = background->CopyTo(targetFbo, vx, vy, vw, vh, !wholeSurface);
    }
    if (use != Use::Draw && !copied) {
        use = Use::Draw;  // the cache turned itself off: this frame is drawn in full
        bindTarget();
        clearTarget(!wholeSurface);
    }
    if (use == Use::Draw) {
        // Set again because a build whose copy failed has already run the sky pass, which turns
        // depth writes off.
        opaqueState();
        for (const Item& it : opaque_) DrawItem(it, cache, stats);
        // A software rasteriser starts shading what it has been given only at a flush: the opaque
        // pass, the bulk of the frame, is then drawn on its threads while this one goes on.
        glFlush();
        drawSkyNow();
    } else {
        // Over the kept land and sky: depth hides the moving things exactly as a full draw would.
        opaqueState();
        for (const Item& it : opaque_)
            if (!it.background) DrawItem(it, cache, stats);
    }
    // Holds the depth clear for the handles inside this camera's rectangle.
    if (!wholeSurface) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }

    // Farthest first, because blending needs what lies behind to be in place already.
    std::sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.eyeDepth > b.eyeDepth; });
    // Alpha 0.5 over 0.5 ends as 0.5 + 0.5 * 0.5 = 0.75.
    glEnable(GL_BLEND);
    // Alpha accumulates like coverage so a transparent target keeps a usable alpha channel.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones but do not hide each other.
    glDepthMask(GL_FALSE);
    for (const Item& it : transparent_) DrawItem(it, cache, stats);
    if (!handles_.empty()) {
        // Over the figure: the nearer handles still hide the farther ones.
        glDepthMask(GL_TRUE);
        // Dropping the scene's depth puts the handles in front of it. Depth writes must be on by
        // now, or the clear would do nothing.
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        for (const Item& it : handles_) DrawItem(it, cache, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);

    // Recorded even when this camera keeps no background, so that others sharing the target notice
    // the draw.
    if (storage != 0) {
        // A forgotten entry costs only a full copy in place of a partial one.
        if (lastDrawOf_.size() > 64) lastDrawOf_.clear();
        lastDrawOf_[storage] = draws_;
    }
    if (background) {
        // Handles clear the depth of the whole viewport: nothing of the target is known then.
        const bool known = use != Use::Draw && movingBounded && handles_.empty();
        // The rectangle stored here is what the next frame must restore before it draws its own
        // moving things.
        background->held = known ? BackgroundCache::Held{storage, draws_, moving} : BackgroundCache::Held{};
    }
}

}  // namespace render
