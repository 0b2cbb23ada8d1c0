#pragma once
// The editor's own scene for the benches that time whole editor frames: a hidden 1280 x 720 GL
// window, and the app's scene (camera rig, light, sky, land, controls) on a fresh data folder,
// grown to five characters as a user would. Header only: every *_bench.cpp is its own program.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/EditorScene.h"
#include "bench/BenchGl.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DesktopHost.h"

namespace zendra::bench {

inline constexpr int kW = 1280;
inline constexpr int kH = 720;

inline std::unique_ptr<render::HeadlessGl> gl;

// Opens the scene once (data in `<tmp>/<folder>`); false, with the bench skipped, without GL.
inline bool OpenEditorScene(benchmark::State& state, const char* folder) {
    if (gl) return true;
    gl = StartBenchGl(state, kW, kH);
    if (!gl) return false;
    engine::Log::SetQuiet(true);
    ResetAllState();
    const std::string data = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::remove_all(data);
    engine::Files::SetDataDir(data);
    engine::Files::SetStorageDir(data + "/storage");
    engine::Resources::SetRoot(ZENDRA_BENCH_RESOURCES);
    engine::Screen::width = kW;
    engine::Screen::height = kH;
    platform::DesktopHost::Install();
    app::EditorScene::Build();
    engine::World::Frame(1.0f / 60.0f);  // start-up: the first scene with two characters
    for (int i = 0; i < 3; ++i) SM::AddCharByUser();
    return true;
}

}  // namespace zendra::bench
