// Editor frames on the default land against the worst case a user can build (a 20 x 8 x 20
// checkerboard, every brick's faces exposed): the editor scene of a fresh data folder (its own
// camera, sky and controls) with five characters, at 1280 x 720 on the offscreen driver. The
// figure that matters is the ratio of the two frame times. Every frame is drawn in full, land and
// sky included, also under a still camera (which the editor would otherwise draw from its kept
// land and sky: ZENDRA_BENCH_KEEP_BACKGROUNDS=1 measures that instead); the third case turns the
// camera a little every frame (as while the user orbits).
// Run: SDL_VIDEODRIVER=offscreen ./land_frame_bench
#include <benchmark/benchmark.h>

#include "EditorBench.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <memory>

#include "app/EditorScene.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RenderHost.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "render/HeadlessGl.h"
#include "render/Renderer.h"

namespace {

using zendra::bench::kH;
using zendra::bench::kW;

bool Ready(benchmark::State& state) { return zendra::bench::OpenEditorScene(state, "zendra-bench-land-frame"); }

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void SetLand(bool checkerboard) {
    zendra::Chunk* land = zendra::Chunk::LandChunk();
    for (int x = 0; x < land->width; ++x)
        for (int y = 0; y < land->height; ++y)
            for (int z = 0; z < land->width; ++z) {
                const uint8_t code = checkerboard ? ((x + y + z) % 2 == 0 ? 5 : 0)
                                                  : zendra::GroundBrickAt(static_cast<float>(y));
                land->map[(static_cast<size_t>(x) * land->height + y) * land->width + z] = code;
            }
    land->CreateVisualMesh();
}

void BM_EditorFrameOnLand(benchmark::State& state) {
    if (!Ready(state)) return;
    // 2: the checkerboard while the camera turns, so no frame can reuse the last one's land.
    const bool checkerboard = state.range(0) >= 1;
    const bool turning = state.range(0) == 2;
    engine::Camera* camera = engine::Camera::main();
    const engine::Quat still = camera ? camera->transform()->localRotation : engine::Quat(1, 0, 0, 0);
    int step = 0;
    render::Renderer::KeepBackgrounds(std::getenv("ZENDRA_BENCH_KEEP_BACKGROUNDS") != nullptr);
    SetLand(checkerboard);
    for (int i = 0; i < 3; ++i) {  // uploads and shader variants out of the way
        engine::World::Frame(1.0f / 60.0f);
        render::Renderer::RenderFrame();
        engine::World::EndOfFrame();
    }
    glFinish();
    // The process's CPU time (the rasteriser's threads included) says what a frame costs when
    // other programs share the machine and the wall clock flatters or wrongs us.
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        if (turning && camera)
            camera->transform()->localRotation = still * engine::QuatFromEuler(engine::Vec3(0, 0.2f * (++step % 20), 0));
        engine::World::Frame(1.0f / 60.0f);
        render::Renderer::RenderFrame();
        engine::World::EndOfFrame();
        glFinish();  // llvmpipe draws when the commands are flushed: count the drawing
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_ms"] = 1000.0 * (ProcessCpuSeconds() - cpu0) / frames;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["faces"] = static_cast<double>(zendra::Chunk::LandChunk()->FaceCount());
    if (camera) camera->transform()->localRotation = still;
    render::Renderer::KeepBackgrounds(true);
    state.SetLabel(turning ? "checkerboard, camera turning" : checkerboard ? "checkerboard" : "default land");
    // ZENDRA_BENCH_SHOT=PREFIX saves the last frame as PREFIX0.png / PREFIX1.png, to look at.
    if (const char* shot = std::getenv("ZENDRA_BENCH_SHOT")) {
        engine::PixelImage img;
        if (engine::RenderHost::current && engine::RenderHost::current->ReadPixels(nullptr, 0, 0, kW, kH, 4, img)) {
            auto png = engine::ImageCodec::EncodePng(img.pixels.data(), kW, kH, 4, !img.topDown);
            engine::Files::WriteAll(std::string(shot) + std::to_string(state.range(0)) + ".png", png);
        }
    }
}
BENCHMARK(BM_EditorFrameOnLand)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
