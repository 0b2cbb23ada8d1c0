// Scenes for timing `zendra render`, and the RGBA read-back path of the movie writer.
//
//   avi_scene_bench --make-scene DATA_DIR NAME [--chars N] [--keys K] [--cycles C]
//       writes scene NAME with N characters (default 5) into DATA_DIR, each playing its clip of
//       K key frames (default 2) C times (default 7) with 25 in-betweens, as a user would set it
//       up with the editor's buttons: K x C x 25 movie frames (4 x 6 x 25 = 600)
//   avi_scene_bench [benchmark flags]
//       Google Benchmark: frames handed to the writer as RGBA read-backs vs RGB ones

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capture/AviCapture.h"
#include "animation/AnimClass.h"
#include "animation/AnimsController.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "core/GameEventManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

// New keys copy the pose before them, so a clip made by the buttons alone stands still. Every
// key swings the limbs the other way and steps forward, so the movie's frames all differ, as in
// a real scene, and a codec cannot pass for fast by repeating the last frame.
void Stride(zendra::AnimsController& a, int character) {
    zendra::AnimClass* clip = a.CurrClip();
    if (!clip) return;
    for (size_t k = 0; k < clip->RotsFramesList.size(); ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        for (size_t b = 1; b < clip->RotsFramesList[k].size(); ++b) {
            const float degrees = side * (b % 2 ? 1.0f : -1.0f) * (18.0f + 4.0f * static_cast<float>((b + character) % 4));
            clip->RotsFramesList[k][b] = engine::QuatFromEuler(engine::Vec3(degrees, 0, 0)) * clip->RotsFramesList[k][b];
        }
        if (k < clip->PosFramesList.size())
            clip->PosFramesList[k] += engine::Vec3(0.15f * static_cast<float>(character), 0.0f, 0.8f * static_cast<float>(k));
    }
    clip->IsSaved = false;
}

int MakeScene(const std::string& dataDir, const std::string& name, int chars, int keys, int cycles) {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataDir(dataDir);
    engine::Resources::SetRoot(ZENDRA_BENCH_RESOURCES);
    zendra::BuildEditorScene();
    for (int i = 0; i < 15; ++i) engine::World::Frame(1.0f / 30.0f);
    while (zendra::SM::ValidCharsCount < chars) zendra::SM::AddCharByUser();
    for (int c = 0; c < zendra::SM::ValidCharsCount; ++c) {
        zendra::SM::SelectCharacter(c);
        for (int k = 2; k < keys; ++k) zendra::GameEventManager::TriggerPlusFrame(1);
        zendra::SM::SetCycleCount(cycles - 1);
        zendra::SM::SetInbetwCount(18);
        Stride(*zendra::SM::AnimsControllers[static_cast<size_t>(c)], c);
    }
    zendra::SM::SceneName = name;
    zendra::SM::SaveSceneAndAnims();
    const bool ok = engine::Files::Exists(zendra::SM::ComputeScenesPath() + "/" + name + ".sc2");
    std::printf("%s: %d characters%s\n", name.c_str(), zendra::SM::ValidCharsCount, ok ? "" : " (NOT SAVED)");
    zendra::ResetAllState();
    return ok ? 0 : 1;
}

void Record(benchmark::State& state, int channels) {
    zendra::ResetAllState();
    const int w = 1280, h = 720;
    std::vector<uint8_t> frame(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i * 31) >> 8);
    capture::AviCapture::readChannels = channels;
    capture::AviCapture::workerThreads = 4;
    capture::AviCapture::SetScreenSize(w, h);
    for (auto _ : state) {
        capture::AviCapture::PrepareVideo(90);
        for (int n = 0; n < 30; ++n) {
            // What a read-back delivers is RGBA; with an RGB buffer it is converted on the way in.
            capture::AviCapture::AddFrame(capture::FrameView{frame.data(), w, h, 4, true});
        }
        capture::AviCapture::WaitForFrames();
    }
    state.counters["frames/s"] = benchmark::Counter(30.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    zendra::ResetAllState();
}

void BM_RecordRgbaReadBack(benchmark::State& state) { Record(state, 4); }
void BM_RecordRgbReadBack(benchmark::State& state) { Record(state, 3); }
BENCHMARK(BM_RecordRgbaReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordRgbReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--make-scene") == 0) {
        int chars = 5, keys = 2, cycles = 7;
        for (int i = 4; i + 1 < argc; i += 2) {
            if (std::strcmp(argv[i], "--chars") == 0) chars = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--keys") == 0) keys = std::atoi(argv[i + 1]);
            if (std::strcmp(argv[i], "--cycles") == 0) cycles = std::atoi(argv[i + 1]);
        }
        return MakeScene(argv[2], argv[3], chars, keys, cycles);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
