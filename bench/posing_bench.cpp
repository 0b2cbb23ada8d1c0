// One IK solve of a character's chains, and a handle pick among five characters' handles.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "animation/AnimsController.h"
#include "assembly/ResetAll.h"
#include "assembly/SceneSetup.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "rig/IKSolverTwo.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Plain pointers into the scene; nothing here frees the objects. Each benchmark builds its chain
// after a ResetAllState and does not use it after the next one.
struct Chain {
    GameObject* root = nullptr;
    zendra::IKSolverTwo* solver = nullptr;
    std::vector<engine::Transform*> joints;
};

// A rig-like chain under five levels of parents, as a leg or an arm sits in the character.
Chain MakeChain(const Vec3& firstBone) {
    // Both bones get the same offset, so the full reach is twice its length: 1.0 for the leg's 0.5
    // and 0.9 for the arm's 0.45.
    Chain c;
    c.root = GameObject::Create("Character");
    GameObject* p = c.root;
    for (const char* n : {"floor_Bone", "spine_Bone", "hips_Bone"}) {
        p = GameObject::Create(n, p);
        p->transform().localPosition = Vec3(0, 0.3f, 0);
    }
    GameObject* a = GameObject::Create("upper", p);
    GameObject* b = GameObject::Create("lower", a);
    b->transform().localPosition = firstBone;
    GameObject* e = GameObject::Create("end", b);
    e->transform().localPosition = firstBone;
    // The order runs from the base to the tip; the benchmarks take joints[0] as the fixed point to
    // measure targets from.
    c.joints = {&a->transform(), &b->transform(), &e->transform()};
    c.solver = c.root->AddComponent<zendra::IKSolverTwo>();
    c.solver->joints = c.joints;
    // The target has no parent, so BM_SolveLeg can write a world position straight into
    // localPosition.
    c.solver->target = GameObject::Create("target");
    return c;
}

void BM_SolveLeg(benchmark::State& state) {
    zendra::ResetAllState();
    Chain c = MakeChain(Vec3(0, -0.5f, 0));
    // Read once, because turning the joints does not move the first one.
    const Vec3 base = c.joints[0]->position();
    int i = 0;
    for (auto _ : state) {
        // A fresh bend each time (three assignments and a move, next to nothing): the solve starts
        // from the rest pose towards a reachable point.
        for (engine::Transform* j : c.joints) j->localRotation = engine::Identity();
        // Ten targets take turns, with x offsets from 0.25 to 0.34. They lie about 0.72 to 0.75
        // from the base, well within the reach of 1.0.
        c.solver->target->transform().localPosition = base + Vec3(0.25f + 0.01f * static_cast<float>(i++ % 10), -0.6f, 0.3f);
        benchmark::DoNotOptimize(c.solver->Solve());
    }
    zendra::ResetAllState();
}
BENCHMARK(BM_SolveLeg);

// The target is about 3.74 away (the root of 9 + 1 + 4) against a reach of 0.9, so the solver
// should use up its tries. This measures the longest solve, and a run that stops earlier is
// reported as an error.
void BM_SolveArmOutOfReach(benchmark::State& state) {
    zendra::ResetAllState();
    Chain c = MakeChain(Vec3(0.45f, 0, 0));
    c.solver->target->transform().SetPosition(c.joints[0]->position() + Vec3(-3.0f, 1.0f, 2.0f));
    for (auto _ : state) {
        for (engine::Transform* j : c.joints) j->localRotation = engine::Identity();
        const zendra::CcdResult r = c.solver->Solve();
        if (r.tries != zendra::IKSolverTwo::MAX_IK_TRIES) state.SkipWithError("the arm reached an unreachable point");
        benchmark::DoNotOptimize(r);
    }
    zendra::ResetAllState();
}
BENCHMARK(BM_SolveArmOutOfReach);

// A press among five characters' handles (about 40 each, all pickable): the screen-space pick
// that the input router runs before any ray cast.
void BM_PickHandleFiveCharacters(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    zendra::ResetAllState();
    const std::string data = (std::filesystem::temp_directory_path() / "zendra-bench-posing").string();
    // Files left by an earlier run must not find their way into this scene.
    std::filesystem::remove_all(data);
    engine::Files::SetDataDir(data);
    engine::Files::SetStorageDir(data + "/storage");
    engine::Resources::SetRoot(ZENDRA_BENCH_RESOURCES);
    // Set before the handle is projected, since the pick point is in pixels of this screen.
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().localPosition = Vec3(0, 5, 9);
    camGo->transform().LookAt(Vec3(1.2f, 4, 0));
    auto* cam = camGo->AddComponent<engine::Camera>();
    zendra::BuildEditorScene();
    engine::World::Frame(0.02f);
    // The check below wants five, so the built scene has to bring two characters of its own.
    for (int i = 0; i < 3; ++i) zendra::SM::AddCharByUser();
    if (zendra::SM::CharactersCount() != 5) state.SkipWithError("the scene did not get five characters");
    engine::Transform* foot = zendra::SM::AnimsControllers[2]->transform()->FindDeep("footTarg_R");
    // The press lands about 3.6 pixels off the handle's centre, as a real one would, so the pick
    // has to accept a near miss.
    const engine::Vec2 at = engine::Vec2(cam->WorldToScreenPoint(foot->position())) + engine::Vec2(3.0f, 2.0f);
    int found = 0;
    for (auto _ : state) {
        GameObject* g = engine::Input::PickHandle(*cam, at);
        found += g == foot->gameObject();
        benchmark::DoNotOptimize(g);
    }
    // Checked after the loop, so a pick that never returned the foot handle does not pass as a
    // valid timing.
    if (found == 0) state.SkipWithError("the pick missed the foot target");
    state.counters["colliders"] = static_cast<double>(engine::Physics::Colliders().size());
    zendra::ResetAllState();
}
BENCHMARK(BM_PickHandleFiveCharacters);

}  // namespace
