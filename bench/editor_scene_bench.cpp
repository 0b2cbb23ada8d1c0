// Frames per second of the editor as the user sees it, at 1280 x 720 on the offscreen driver: the
// app's own scene (its camera rig, light and sky, the tool bar, joysticks, pickers and message
// line drawn over it), the first scene of a fresh data folder grown to five characters, both
// ghosts on, in the posing mode the editor opens in. A frame is what the app's loop does: the
// world's frame, the scene and the interface drawn, the end of the frame.
// Counters: the draw calls and triangles of a frame (scene and interface) and the cameras drawn.
// Run: SDL_VIDEODRIVER=offscreen ./editor_scene_bench
#include <benchmark/benchmark.h>

#include "EditorBench.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "animation/GhostsManager.h"
#include "app/EditorScene.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RenderHost.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DesktopHost.h"
#include "render/HeadlessGl.h"
#include "render/Renderer.h"

namespace {

using zendra::bench::kH;
using zendra::bench::kW;

bool Ready(benchmark::State& state) {
    if (zendra::bench::gl) return true;
    if (!zendra::bench::OpenEditorScene(state, "zendra-bench-editor")) return false;
    zendra::GhostsManager::GhostPrevOn = zendra::GhostsManager::GhostNextOn = true;
    zendra::GhostsManager::SetGhostPrevActive(true);
    zendra::GhostsManager::SetGhostNextActive(true);
    zendra::SM::SelectCharacter(0);  // poses the ghosts on character 0's neighbouring frames
    // Let the delayed start-up routines run and the pickers lay themselves out.
    for (int i = 0; i < 60; ++i) {
        engine::World::Frame(1.0f / 60.0f);
        engine::World::EndOfFrame();
    }
    return true;
}

void BM_EditorSceneFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    render::Renderer::drawUi = true;
    for (auto _ : state) {
        engine::World::Frame(1.0f / 60.0f);
        render::Renderer::RenderFrame();
        engine::World::EndOfFrame();
        glFinish();  // llvmpipe draws when the commands are flushed: count the drawing
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = render::Renderer::lastFrame().drawCalls;
    state.counters["triangles"] = render::Renderer::lastFrame().triangles;
    state.counters["cameras"] = render::Renderer::lastFrame().cameras;
    state.counters["characters"] = zendra::SM::ValidCharsCount;
    // ZENDRA_BENCH_SHOT=FILE.png saves the last frame, to look at what was measured.
    if (const char* shot = std::getenv("ZENDRA_BENCH_SHOT")) {
        engine::PixelImage img;
        if (engine::RenderHost::current && engine::RenderHost::current->ReadPixels(nullptr, 0, 0, kW, kH, 4, img)) {
            auto png = engine::ImageCodec::EncodePng(img.pixels.data(), kW, kH, 4, !img.topDown);
            engine::Files::WriteAll(shot, png);
        }
    }
}
BENCHMARK(BM_EditorSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
