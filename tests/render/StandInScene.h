#pragma once
// A stand-in for the editor's scene, for the render benchmark and the screenshot test: characters
// made of seven skinned boxes (about 340 triangles, 19 bones like the real rig), translucent
// ghost copies, a brick land of about 800 quads, a light and a six-sided sky.
// (Header only, shared by tests/render and bench/.)

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"

namespace zendra::standin {

using namespace engine;

// A box of half-extents `half` around `centre`, each face split into n x n quads, clockwise
// seen from outside; all vertices weighted to `bone`.
inline void AddBox(Mesh& m, const Vec3& centre, const Vec3& half, int n, uint16_t bone) {
    const Vec3 axes[6][3] = {
        // normal, u axis, v axis (u x v handedness chosen so the winding is clockwise outside)
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (auto& f : axes) {
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float u = -1.0f + 2.0f * i / n, v = -1.0f + 2.0f * j / n;
                Vec3 p = f[0] + f[1] * u + f[2] * v;
                m.vertices.push_back(centre + p * half);
                m.normals.push_back(f[0]);
                m.uv.push_back(Vec2((u + 1) * 0.5f, (v + 1) * 0.5f));
                BoneWeight w;
                w.index[0] = bone;
                w.weight[0] = 1.0f;
                m.boneWeights.push_back(w);
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                uint32_t a = base + static_cast<uint32_t>(j * (n + 1) + i), b = a + 1;
                uint32_t c = a + static_cast<uint32_t>(n + 1), d = c + 1;
                // Bottom-left, top-left, top-right: clockwise seen from the normal's side.
                m.triangles.insert(m.triangles.end(), {a, c, d, a, d, b});
            }
    }
}

struct Character {
    GameObject* root = nullptr;
    std::vector<Transform*> bones;  // 19
    std::vector<SkinnedMeshRenderer*> parts;
};

// Part boxes: centre, half size, the bone that moves them.
struct PartSpec {
    Vec3 centre;
    Vec3 half;
    int bone;
};
inline const PartSpec kParts[7] = {
    {{0, 1.05f, 0}, {0.25f, 0.3f, 0.13f}, 0},     // body on the spine
    {{0, 1.6f, 0}, {0.2f, 0.2f, 0.2f}, 2},        // head
    {{-0.37f, 1.1f, 0}, {0.1f, 0.28f, 0.1f}, 4},  // left arm
    {{0.37f, 1.1f, 0}, {0.1f, 0.28f, 0.1f}, 8},   // right arm
    {{-0.12f, 0.4f, 0}, {0.11f, 0.38f, 0.11f}, 12},
    {{0.12f, 0.4f, 0}, {0.11f, 0.38f, 0.11f}, 15},
    {{0, 1.85f, 0}, {0.22f, 0.06f, 0.22f}, 2},  // hat brim
};

inline Character MakeCharacter(const std::string& name, const Vec3& at, std::shared_ptr<Material> mat) {
    Character c;
    c.root = GameObject::Create(name);
    c.root->transform().localPosition = at;
    // 19 bones, chained in three short limbs off the spine, like the real rig's count.
    GameObject* spine = GameObject::Create("spine_Bone", c.root);
    c.bones.push_back(&spine->transform());
    for (int i = 1; i < 19; ++i) {
        GameObject* parent = (i % 3 == 1) ? spine : c.bones.back()->gameObject();
        c.bones.push_back(&GameObject::Create("bone" + std::to_string(i), parent)->transform());
    }
    for (const PartSpec& p : kParts) {
        auto mesh = std::make_shared<Mesh>();
        AddBox(*mesh, p.centre, p.half, 2, static_cast<uint16_t>(p.bone));
        mesh->RecalculateBounds();
        GameObject* part = GameObject::Create("part", c.root);
        auto* smr = part->AddComponent<SkinnedMeshRenderer>();
        smr->sharedMesh = mesh;
        smr->bones = c.bones;
        smr->rootBone = c.bones[0];
        smr->SetMaterial(mat);
        c.parts.push_back(smr);
    }
    // Vertices are in the part's own space: bind pose = bone's inverse * the part's placement,
    // so the rest pose draws the boxes where they were built.
    for (auto* smr : c.parts) {
        smr->sharedMesh->bindPoses.clear();
        Mat4 meshToWorld = smr->transform()->localToWorldMatrix();
        for (Transform* b : c.bones) smr->sharedMesh->bindPoses.push_back(b->worldToLocalMatrix() * meshToWorld);
    }
    return c;
}

// A 20 x 20 brick land: the top of every column plus a ring of side faces, about 800 quads.
inline GameObject* MakeLand(std::shared_ptr<Material> mat) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "land";
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv0) {
        // a b c d clockwise seen from the front.
        uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {a, b, c, d});
        const float t = 0.125f;
        mesh->uv.insert(mesh->uv.end(), {uv0, uv0 + Vec2(0, t), uv0 + Vec2(t, t), uv0 + Vec2(t, 0)});
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            float h = ((x * 7 + z * 3) % 11 == 0) ? 2.0f : 1.0f;
            float fx = x - 10.0f, fz = z - 10.0f;
            Vec2 tile(0.125f * ((x + z) % 3), 0.875f);
            quad({fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1}, {fx + 1, h, fz}, tile);
            // Front sides (facing -z) of every column and its left side.
            quad({fx, 0, fz}, {fx, h, fz}, {fx + 1, h, fz}, {fx + 1, 0, fz}, Vec2(0.25f, 0.875f));
        }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    GameObject* go = GameObject::Create("land");
    go->layer = 12;
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshRenderer>()->SetMaterial(mat);
    return go;
}

inline std::shared_ptr<Texture> Checker(int size, const Vec4& a, const Vec4& b) {
    auto t = std::make_shared<Texture>(size, size);
    t->filterMode = FilterMode::Point;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? a : b);
    return t;
}

struct Scene {
    Camera* camera = nullptr;
    std::vector<Character> characters;
    std::vector<Character> ghosts;
    GameObject* land = nullptr;
};

// The whole stand-in scene seen from the editor's usual camera place.
inline Scene MakeScene(int width, int height, int characters = 5, int ghosts = 2) {
    Scene s;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().localPosition = Vec3(0, 4.5f, -9.0f);
    camObj->transform().localRotation = QuatFromEuler(Vec3(20, 0, 0));
    s.camera = camObj->AddComponent<Camera>();
    s.camera->clearFlags = ClearFlags::Skybox;
    (void)width;
    (void)height;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().localRotation = QuatFromEuler(Vec3(50, 30, 0));
    sun->AddComponent<Light>();

    auto sky = std::make_shared<Material>();
    sky->shader = "skybox";
    const Vec4 skyCols[6] = {{0.45f, 0.65f, 0.95f, 1}, {0.45f, 0.65f, 0.95f, 1}, {0.5f, 0.7f, 0.95f, 1},
                             {0.5f, 0.7f, 0.95f, 1},   {0.3f, 0.5f, 0.9f, 1},    {0.35f, 0.45f, 0.3f, 1}};
    for (int f = 0; f < 6; ++f) {
        auto t = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t->SetPixel(x, y, skyCols[f] * (1.0f - 0.04f * y));
        sky->faces[static_cast<size_t>(f)] = t;
    }
    RenderSettings::skybox = sky;

    auto landMat = std::make_shared<Material>();
    landMat->shader = "opaque";
    landMat->mainTexture = Resources::LoadTexture("ChunkMap");
    if (!landMat->mainTexture) landMat->mainTexture = Checker(64, Vec4(0.4f, 0.6f, 0.3f, 1), Vec4(0.5f, 0.4f, 0.3f, 1));
    landMat->mainTexture->filterMode = FilterMode::Point;
    s.land = MakeLand(landMat);

    const Vec4 shirt[5] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1},
                           {0.3f, 0.8f, 0.4f, 1}, {0.7f, 0.3f, 0.8f, 1}};
    for (int i = 0; i < characters; ++i) {
        auto mat = std::make_shared<Material>();
        mat->color = shirt[i % 5];
        mat->mainTexture = Checker(16, Vec4(1), Vec4(0.85f, 0.85f, 0.85f, 1));
        s.characters.push_back(MakeCharacter("char" + std::to_string(i), Vec3(-4.0f + 2.0f * i, 1.0f, 0), mat));
    }
    for (int i = 0; i < ghosts; ++i) {
        auto mat = std::make_shared<Material>();
        mat->shader = i == 0 ? "ghost" : "ghostLit";
        mat->color = Vec4(0.6f, 0.9f, 1.0f, 0.35f);
        Character g = MakeCharacter("ghost" + std::to_string(i), Vec3(-4.0f + 2.0f * i + 0.5f, 1.0f, 0.6f), mat);
        g.bones[4]->localRotation = QuatFromEuler(Vec3(0, 0, 40));
        s.ghosts.push_back(g);
    }
    return s;
}

// Moves every character's bones a little, as playback does each frame.
inline void Animate(Scene& s, float t) {
    for (auto& c : s.characters) {
        c.bones[4]->localRotation = QuatFromEuler(Vec3(0, 0, 30.0f * std::sin(t)));
        c.bones[12]->localRotation = QuatFromEuler(Vec3(20.0f * std::sin(t * 1.3f), 0, 0));
    }
}

}  // namespace zendra::standin
