// Land meshing, brick edits and ray picks: the default land against the worst case (a 3-D
// checkerboard, every brick's faces exposed). Targets: default re-mesh < 100 us, worst case < 2 ms,
// one ray cast < 20 us, an edit followed by a pick on the worst case < 0.5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/ColliderMesh.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "lands/ChunkMesher.h"

namespace {

using engine::Vec3;
using zendra::Chunk;
using zendra::ChunkVoxels;
using zendra::MeshArrays;

constexpr int W = 20, H = 8;

uint8_t Default(int, int y, int) { return zendra::GroundBrickAt(static_cast<float>(y)); }
uint8_t Checker(int x, int y, int z) { return (x + y + z) % 2 == 0 ? 5 : 0; }

ChunkVoxels Voxels(uint8_t (*cell)(int, int, int)) {
    ChunkVoxels v(W, H);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            for (int z = 0; z < W; ++z) v.Set(x, y, z, cell(x, y, z));
    v.PadWithGround(0.0f);
    return v;
}

void MeshBench(benchmark::State& state, uint8_t (*cell)(int, int, int)) {
    const ChunkVoxels v = Voxels(cell);
    MeshArrays out;
    zendra::MeshChunk(v, out);  // warm the buffers, as a live chunk's are
    for (auto _ : state) {
        zendra::MeshChunk(v, out);
        benchmark::DoNotOptimize(out.verts.data());
    }
    state.counters["faces"] = static_cast<double>(out.FaceCount());
}
void BM_MeshDefaultLand(benchmark::State& s) { MeshBench(s, Default); }
void BM_MeshWorstCaseLand(benchmark::State& s) { MeshBench(s, Checker); }
BENCHMARK(BM_MeshDefaultLand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshWorstCaseLand)->Unit(benchmark::kMicrosecond);

// A land object as the scene has it: Chunk, filter, mesh collider on layer 12.
Chunk* MakeLand(uint8_t (*cell)(int, int, int)) {
    engine::Log::SetQuiet(true);
    engine::World::Reset();
    Chunk::ResetStatics();
    auto* go = engine::GameObject::Create("Land");
    go->layer = engine::Physics::kGroundLayer;
    Chunk* c = go->AddComponent<Chunk>();
    c->map.assign(static_cast<size_t>(W) * H * W, 0);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            for (int z = 0; z < W; ++z) c->map[(static_cast<size_t>(x) * H + y) * W + z] = cell(x, y, z);
    c->CreateVisualMesh();
    return c;
}

// The whole edit: the cell, the mesh arrays, normals and bounds, the mesh handed to filter and
// collider.
void SetBrickBench(benchmark::State& state, uint8_t (*cell)(int, int, int)) {
    Chunk* c = MakeLand(cell);
    uint8_t code = 9;
    for (auto _ : state) {
        c->SetBrick(code, 10, 4, 10);
        code = code == 9 ? 0 : 9;
    }
    state.counters["faces"] = static_cast<double>(c->FaceCount());
}
void BM_SetBrickDefaultLand(benchmark::State& s) { SetBrickBench(s, Default); }
void BM_SetBrickWorstCaseLand(benchmark::State& s) { SetBrickBench(s, Checker); }
BENCHMARK(BM_SetBrickDefaultLand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetBrickWorstCaseLand)->Unit(benchmark::kMicrosecond);

// What the land editor does per tap: one brick changed, then the crosshair's pick on the new land.
void EditAndPickBench(benchmark::State& state, uint8_t (*cell)(int, int, int)) {
    Chunk* c = MakeLand(cell);
    const engine::Ray ray{{10.3f, 12, 10.4f}, glm::normalize(Vec3(0.3f, -1.0f, 0.7f))};
    engine::RaycastHit hit;
    uint8_t code = 9;
    size_t hits = 0;
    for (auto _ : state) {
        c->SetBrick(code, 10, 7, 10);
        hits += engine::Physics::Raycast(ray, hit, 30.0f, engine::Physics::kGroundMask);
        benchmark::DoNotOptimize(hit);
        code = code == 9 ? 0 : 9;
    }
    state.SetLabel("hits " + std::to_string(100 * hits / std::max<size_t>(1, state.iterations())) + "%");
    state.counters["faces"] = static_cast<double>(c->FaceCount());
}
void BM_EditAndPickDefaultLand(benchmark::State& s) { EditAndPickBench(s, Default); }
void BM_EditAndPickWorstCaseLand(benchmark::State& s) { EditAndPickBench(s, Checker); }
BENCHMARK(BM_EditAndPickDefaultLand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditAndPickWorstCaseLand)->Unit(benchmark::kMicrosecond);

// The BVH build a plain mesh collider would pay at the first pick after an edit (the land's own
// collider walks the brick grid and builds none).
void BvhBuildBench(benchmark::State& state, uint8_t (*cell)(int, int, int)) {
    Chunk* c = MakeLand(cell);
    engine::MeshCollider plain;
    for (auto _ : state) {
        plain.SetSharedMesh(c->visualMesh);
        plain.Rebuild();
    }
    state.counters["faces"] = static_cast<double>(plain.bvh().triangleCount()) / 2.0;
}
void BM_ColliderRebuildDefaultLand(benchmark::State& s) { BvhBuildBench(s, Default); }
void BM_ColliderRebuildWorstCaseLand(benchmark::State& s) { BvhBuildBench(s, Checker); }
BENCHMARK(BM_ColliderRebuildDefaultLand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColliderRebuildWorstCaseLand)->Unit(benchmark::kMicrosecond);

// Picks as the editor and the shadows make them: crosshair rays at a slant and straight down
// from height 20 against layer 12, spread over the land.
void RaycastBench(benchmark::State& state, uint8_t (*cell)(int, int, int), bool down) {
    Chunk* c = MakeLand(cell);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 64; ++i) {
        const float x = 0.5f + static_cast<float>(i % 8) * 2.37f, z = 0.5f + static_cast<float>(i / 8) * 2.41f;
        rays.push_back(down ? engine::Ray{{x, 20, z}, {0, -1, 0}}
                            : engine::Ray{{x, 9, z}, glm::normalize(Vec3(0.3f, -1.0f, 0.7f))});
    }
    size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        hits += engine::Physics::Raycast(rays[i++ % rays.size()], hit, down ? 100.0f : 8.0f,
                                         engine::Physics::kGroundMask);
        benchmark::DoNotOptimize(hit);
    }
    // A label, not a counter: the CSV reporter wants the same counters in every run.
    state.SetLabel("hits " + std::to_string(100 * hits / std::max<size_t>(1, state.iterations())) + "%");
    state.counters["faces"] = static_cast<double>(c->FaceCount());
}
void BM_RaycastCrosshairDefaultLand(benchmark::State& s) { RaycastBench(s, Default, false); }
void BM_RaycastCrosshairWorstCaseLand(benchmark::State& s) { RaycastBench(s, Checker, false); }
void BM_RaycastDownDefaultLand(benchmark::State& s) { RaycastBench(s, Default, true); }
void BM_RaycastDownWorstCaseLand(benchmark::State& s) { RaycastBench(s, Checker, true); }
BENCHMARK(BM_RaycastCrosshairDefaultLand);
BENCHMARK(BM_RaycastCrosshairWorstCaseLand);
BENCHMARK(BM_RaycastDownDefaultLand);
BENCHMARK(BM_RaycastDownWorstCaseLand);

}  // namespace
