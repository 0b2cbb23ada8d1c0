#pragma once
// Test scenes for the animation and path code: a 19-bone character with the real bone paths and
// geometry piece names, its path and position handles, and recording stand-ins for the panels.

#include <string>
#include <vector>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "paths/CharPosCtrlr.h"
#include "paths/PathController.h"
#include "core/GameEventManager.h"

namespace zendra::test {

// The rig tree "floor_Bone/<bone paths>" and the seven pieces under `parent` (or a new root).
inline engine::GameObject* BuildRigObject(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    engine::GameObject* floor = engine::GameObject::Create("floor_Bone", root);
    for (const std::string& path : Constansts::ByteBoneNames) {
        engine::GameObject* at = floor;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform* next = at->transform().Find(part);
            at = next ? next->gameObject() : engine::GameObject::Create(part, at);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (!at->GetComponent<engine::MeshRenderer>()) {
            at->AddComponent<engine::MeshFilter>();
            at->AddComponent<engine::MeshRenderer>();
        }
        // A small distinct rest offset per bone, so that positions are not all zero.
        at->transform().localPosition = engine::Vec3(0.0f, 0.1f, 0.0f);
    }
    for (const std::string& geo : Constansts::SkinnedGeoNames)
        engine::GameObject::Create(geo, root)->AddComponent<engine::SkinnedMeshRenderer>();
    return root;
}

inline engine::GameObject* GhostFromFixture(engine::GameObject* parent) { return BuildRigObject("ghost", parent); }

// One character with its controller, path controller and position handle, registered in SM.
inline AnimsController* AddCharacter() {
    int index = SM::CharactersCount();
    engine::GameObject* go = BuildRigObject("Char_" + std::to_string(index));
    auto* c = go->AddComponent<AnimsController>();
    engine::GameObject* pathGo = engine::GameObject::Create(Constansts::PathCtrlrName + std::to_string(index));
    auto* path = pathGo->AddComponent<PathController>();
    path->MakeHandles();
    c->PathCtrlr = path;
    engine::GameObject* posGo = engine::GameObject::Create(Constansts::PosCtrlrName + std::to_string(index));
    c->PosCtrlr = posGo->AddComponent<CharPosCtrlr>();
    SM::AddPathStructForCharacter(index);
    return c;
}

// Key frame f of the fixture clip: every bone turns its own way about all three axes (x kept in
// [-90, 90], where Euler angles name one rotation), and the spine stands off all three axes, so
// a writer or reader that swaps axes, bones or frames changes what is read back.
inline engine::Vec3 FixtureEuler(int f, int bone) {
    return engine::Vec3(static_cast<float>(-60 + (7 * f + 3 * bone) % 120), static_cast<float>(20 + 11 * f + 7 * bone),
                        static_cast<float>(-40 + 3 * f + 2 * bone));
}
inline engine::Vec3 FixturePosition(int f) {
    return engine::Vec3(static_cast<float>(f) + 0.1f, 2.0f - 0.5f * static_cast<float>(f), 0.25f * static_cast<float>(f) + 0.3f);
}

// A clip of `frames` key frames made of FixtureEuler and FixturePosition.
inline int AddClip(const std::string& name, int frames) {
    int id = Anims::Append(name);
    AnimClass* clip = Anims::At(id);
    for (int f = 0; f < frames; ++f) {
        BoneRots r;
        for (int b = 0; b < Constansts::BonesCount; ++b)
            r[static_cast<size_t>(b)] = engine::QuatFromEuler(FixtureEuler(f, b));
        clip->RotsFramesList.push_back(r);
        clip->PosFramesList.push_back(FixturePosition(f));
    }
    return id;
}

// Gives a character a queue of the given clips (library indexes) and records their paths.
inline void SetQueue(AnimsController* c, const std::vector<int>& clipIds) {
    c->AnimStructs.clear();
    AnimsPath& p = SM::AnimsPaths[static_cast<size_t>(c->AnimCtrlrID)];
    p.ClearPath();
    p.PathNodePoses.push_back(c->gameObject()->transform().position());
    for (int id : clipIds) {
        AnimStruct e;
        e.AnimId = id;
        c->AnimStructs.push_back(e);
        p.RotsY.push_back(0.0f);
    }
    c->currAnim = 0;
    c->currFrameInd = 0;
    c->nextFrameInd = 1;
}

// What the model told the queue panel and the clip files browser, as the panel would read it.
struct QueueEvents {
    std::vector<std::string> calls;
    std::vector<std::string> saved;  // clip files written
    QueueEvents() {
        GameEventManager::QueueChanged += [this](const QueueChange& c) {
            using K = QueueChange::Kind;
            const std::string place = std::to_string(c.place);
            switch (c.kind) {
                case K::added: calls.push_back("add " + place), calls.push_back("mode " + place + " place"); break;
                case K::addedClip: calls.push_back("add " + place); break;
                case K::removedLast: calls.push_back("removeLast"); break;
                case K::cleared: calls.push_back("removeAll " + std::to_string(c.charInd)); break;
                case K::cycles: calls.push_back("cycles " + std::to_string(c.count)); break;
                case K::inbetweens: calls.push_back("inbetw " + std::to_string(c.count)); break;
                case K::current: calls.push_back("current"); break;
                case K::renamed: calls.push_back("rename " + c.name); break;
                case K::selected: calls.push_back("selected " + std::to_string(c.charInd)); break;
                case K::clipSaved: saved.push_back(c.name); break;
            }
        };
    }
};

// Whether the 19 bones hold the rotations `rot(b)` and the spine the position `pos`.
template <class Bones, class RotOf>
bool BonesHold(const Bones& bones, RotOf rot, const engine::Vec3& pos, float tol = 1e-3f) {
    for (int b = 0; b < Constansts::BonesCount; ++b)
        if (!QuatNear(bones[static_cast<size_t>(b)]->localRotation, rot(b), tol)) return false;
    return static_cast<bool>(VecNear(bones[0]->localPosition, pos, tol));
}

// The fixture key frame (AddClip) that the bones show, -1 when they show none of the first 64.
template <class Bones>
int ShownFixtureFrameOf(const Bones& bones) {
    for (int f = 0; f < Constansts::MaxFrames; ++f)
        if (BonesHold(bones, [f](int b) { return engine::QuatFromEuler(FixtureEuler(f, b)); }, FixturePosition(f)))
            return f;
    return -1;
}
inline int ShownFixtureFrame(const AnimsController* c) { return ShownFixtureFrameOf(c->bones); }

// Whether a key frame holds the half-way blend of fixture frames f0 and f1 on every bone and
// all three position axes.
inline ::testing::AssertionResult HalfWayBetweenFixtureFrames(const BoneRots& rots, const engine::Vec3& pos, int f0,
                                                              int f1) {
    for (int b = 0; b < Constansts::BonesCount; ++b) {
        const engine::Quat want = engine::Slerp(engine::QuatFromEuler(FixtureEuler(f0, b)),
                                                engine::QuatFromEuler(FixtureEuler(f1, b)), 0.5f);
        if (auto r = QuatNear(rots[static_cast<size_t>(b)], want, 1e-3f); !r) return r << " (bone " << b << ")";
    }
    return VecNear(pos, (FixturePosition(f0) + FixturePosition(f1)) * 0.5f, 1e-4f);
}

}  // namespace zendra::test
