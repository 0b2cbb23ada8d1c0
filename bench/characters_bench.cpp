// Dressing a character (SetGeos + RestoreTrs) with its resources already loaded, beside the same
// dressing from a cold resource cache (meshes, materials and textures read and decoded from the
// files). Target: warm dressing under 1 ms.

#include <benchmark/benchmark.h>

#include "animation/AnimsController.h"
#include "appearance/SkinsGridCtrl.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "rig/CharacterTemplate.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"

namespace {

using namespace zendra;

struct Scene {
    TrsRestorer* trs = nullptr;
    AnimsController* anim = nullptr;
    MeshController* meshes = nullptr;

    Scene() {
        engine::Log::SetQuiet(true);
        ResetAllState();
        engine::Resources::SetRoot(ZENDRA_BENCH_RESOURCES);
        auto* managers = engine::GameObject::Create("SM");
        trs = managers->AddComponent<TrsRestorer>();
        managers->AddComponent<SkinsGridCtrl>();
        engine::GameObject* c = BuildCharacter(nullptr);
        anim = c->AddComponent<AnimsController>();
        meshes = c->GetComponent<MeshController>();
        SM::MeshControllers.push_back(meshes);
        SM::ActiveAnimController = 0;
    }
    ~Scene() { ResetAllState(); }

    void Dress(int type) {
        anim->PersType = static_cast<uint8_t>(type);
        trs->SetGeos(type, meshes->MeshesStruct);
        trs->RestoreTrs(type, anim->bones);
    }
};

// The same type again and again: its models stay held by the character.
void BM_DressSameTypeWarm(benchmark::State& state) {
    Scene s;
    s.Dress(Constansts::DefaultPersType);
    for (auto _ : state) s.Dress(Constansts::DefaultPersType);
}
BENCHMARK(BM_DressSameTypeWarm)->Unit(benchmark::kMicrosecond);

// Every type in turn, with all models held elsewhere so that none is read again.
void BM_DressEveryTypeWarm(benchmark::State& state) {
    Scene s;
    const int types = static_cast<int>(s.trs->CharsDefs.size());
    std::vector<std::shared_ptr<engine::Model>> held;
    for (int t = 0; t < types; ++t) {
        s.Dress(t);
        held.insert(held.end(), s.meshes->heldModels.begin(), s.meshes->heldModels.end());
    }
    int t = 0;
    for (auto _ : state) {
        s.Dress(t);
        t = (t + 1) % types;
    }
}
BENCHMARK(BM_DressEveryTypeWarm)->Unit(benchmark::kMicrosecond);

// The reference: the same dressing after the resource cache was emptied.
void BM_DressColdCache(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        state.PauseTiming();
        s.meshes->heldModels.clear();
        for (auto* go : s.meshes->MeshesStruct.GeoGOs)
            if (auto* r = go->GetComponent<engine::SkinnedMeshRenderer>()) {
                r->sharedMesh.reset();
                r->materials.clear();
            }
        engine::Resources::ClearCache();
        state.ResumeTiming();
        s.Dress(Constansts::DefaultPersType);
    }
}
BENCHMARK(BM_DressColdCache)->Unit(benchmark::kMicrosecond);

}  // namespace
