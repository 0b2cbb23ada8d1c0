// A full scene (five characters, seven entries each, every other entry on a path) with its clips:
// writing it, parsing it alone, and reading it back onto the editor scene (parse + rebuild,
// clips read from their files). The pure encode/decode serve as the reference in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "animation/Anims.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "assembly/SceneSetup.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

using namespace zendra;

SceneData FullScene() {
    SceneData s;
    s.landName = "bench_land";
    for (int i = 0; i < Constansts::MaxCharsCount; ++i) {
        SceneCharRecord c;
        c.pathNodes.push_back({i * 1.2f - 0.6f, 3, 0});
        for (int k = 0; k < Constansts::MaxAnimsInList; ++k) {
            const bool onPath = k % 2 == 1;
            // Three distinct clips per character: the library shares the rest by name.
            c.queue.push_back({"clip_" + std::to_string(i) + "_" + std::to_string(k % 3), 2, 7, onPath, 0});
            if (onPath) {
                c.pathNodes.push_back({i * 1.2f, 3, k + 0.5f});
                c.pathNodes.push_back({i * 1.2f, 3, k + 1.0f});
            }
            c.pathTurns.push_back(k * 10.0f);
        }
        s.characters.push_back(std::move(c));
    }
    return s;
}

struct Fixture {
    std::string dataDir;
    std::vector<uint8_t> bytes;
    Fixture() {
        engine::Log::SetQuiet(true);
        dataDir = (std::filesystem::temp_directory_path() / "zendra_scenes_bench").string();
        std::filesystem::remove_all(dataDir);
        ResetAllState();
        engine::Files::SetDataDir(dataDir);
        engine::Resources::SetRoot(ZENDRA_BENCH_RESOURCES);
        // Clips: make them once through the editor (a fresh first scene gives two-frame clips).
        BuildEditorScene();
        engine::World::Frame(0.02f);
        const SceneData s = FullScene();
        for (const auto& c : s.characters)
            for (const auto& e : c.queue) {
                if (Anims::CheckIfAnimInMemory(e.clipName) >= 0) continue;
                const int ind = Anims::Append(e.clipName);
                Anims::At(ind)->AddFirstFrames();
            }
        Anims::SaveUnsavedAnimations();
        bytes = WriteSceneFile(s);
        engine::Files::CreateDirectory(dataDir + "/Scenes");
        engine::Files::WriteAll(dataDir + "/Scenes/full.sc2", bytes);
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_WriteScene(benchmark::State& state) {
    const SceneData s = FullScene();
    size_t n = 0;
    for (auto _ : state) {
        auto bytes = WriteSceneFile(s);
        n = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(n);
    state.counters["characters"] = static_cast<double>(s.characters.size());
}
BENCHMARK(BM_WriteScene);

void BM_ParseScene(benchmark::State& state) {
    const auto& bytes = Shared().bytes;
    for (auto _ : state) benchmark::DoNotOptimize(ParseSceneFile(bytes, SceneFormat::sc2));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    // Every run carries the same counters, as the CSV reporter requires.
    state.counters["characters"] = static_cast<double>(FullScene().characters.size());
}
BENCHMARK(BM_ParseScene);

// What the user waits for: clear the scene, read the file and rebuild five characters. The clip
// library is emptied each time so every clip is read from its file again.
void BM_ReadAndRebuildScene(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        SM::ClearScene();
        Anims::Reset();
        state.ResumeTiming();
        SM::SceneName = "full";
        benchmark::DoNotOptimize(SM::ReadSceneFile("full"));
    }
    state.counters["bytes"] = static_cast<double>(f.bytes.size());
    state.counters["characters"] = SM::ValidCharsCount;
}
BENCHMARK(BM_ReadAndRebuildScene)->Unit(benchmark::kMillisecond);

}  // namespace
