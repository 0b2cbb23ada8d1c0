// Frames per second of the editor-like stand-in scene (five characters, two ghosts, a land, the
// sky) at 1280 x 720 on the offscreen driver, with the draw-call count; and read-back paths side
// by side: a colour target as RGBA (what movie capture uses) against the screen and RGB.
// Run: SDL_VIDEODRIVER=offscreen ./render_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/Camera.h"
#include "engine/RenderHost.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "bench/BenchGl.h"
#include "engine/World.h"
#include "render/HeadlessGl.h"
#include "render/Renderer.h"
#include "tests/render/StandInScene.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

std::unique_ptr<render::HeadlessGl> gl;
zendra::standin::Scene scene;

bool Ready(benchmark::State& state) {
    if (!gl) {
        gl = zendra::bench::StartBenchGl(state, kW, kH);
        if (!gl) return false;
        engine::Resources::SetRoot(ZENDRA_BENCH_RESOURCES);
        scene = zendra::standin::MakeScene(kW, kH);
    }
    return true;
}

void BM_RenderFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    float t = 0;
    for (auto _ : state) {
        zendra::standin::Animate(scene, t += 0.02f);
        render::Renderer::RenderFrame();
        // llvmpipe draws when the commands are flushed: wait so the figure counts the drawing.
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = render::Renderer::lastFrame().drawCalls;
    state.counters["triangles"] = render::Renderer::lastFrame().triangles;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read-back of one 1280 x 720 frame: arg 0 = target RGBA via pack buffer (capture's path),
// 1 = target RGBA straight, 2 = target RGB, 3 = screen RGBA, 4 = screen RGB.
void BM_ReadBack(benchmark::State& state) {
    if (!Ready(state)) return;
    int mode = static_cast<int>(state.range(0));
    static auto target = std::make_shared<engine::RenderTexture>(kW, kH, true);
    engine::Camera& cam = *scene.camera;
    bool toTarget = mode <= 2;
    render::Renderer::UsePixelBuffer(mode == 0);
    engine::PixelImage img;
    // One frame drawn, then read over and over: the figure is the read alone.
    if (toTarget) {
        cam.targetTexture = target;
        engine::RenderHost::current->RenderCamera(cam);
        cam.targetTexture.reset();
    } else {
        render::Renderer::RenderFrame();
    }
    glFinish();
    for (auto _ : state) {
        bool ok = engine::RenderHost::current->ReadPixels(toTarget ? target.get() : nullptr, 0, 0, kW, kH,
                                                          (mode == 2 || mode == 4) ? 3 : 4, img);
        if (!ok) state.SkipWithError("read-back failed");
        benchmark::DoNotOptimize(img.pixels.data());
    }
    render::Renderer::UsePixelBuffer(false);
    static const char* names[] = {"target RGBA (pack buffer)", "target RGBA (direct)", "target RGB", "screen RGBA",
                                  "screen RGB"};
    state.SetLabel(names[mode]);
}
BENCHMARK(BM_ReadBack)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
