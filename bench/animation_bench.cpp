// One fixed step of five characters playing smooth, through the scene (the characters'
// controllers on their bones) and through the pure playback core alone (cursor step and pose
// sample into a buffer, what a headless export does per step), with linear and with eased keys;
// and reading and writing a 64-frame clip. Reference: copying the same clip's bytes, to read the clip figures as a ratio.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/ClipFile.h"
#include "animation/PlaybackCore.h"
#include "animation/PoseBlend.h"
#include "animation/TimelineClass.h"
#include "core/Constansts.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

using namespace zendra;

// Grows the bone tree by walking each slash-separated path from floor_Bone and creating only the
// parts that Find does not return. Paths with a common start therefore share their objects: "a/b"
// followed by "a/c" gives one "a" with two children.
engine::GameObject* BuildCharacter(int index) {
    engine::GameObject* root = engine::GameObject::Create("Char_" + std::to_string(index));
    engine::GameObject* floor = engine::GameObject::Create("floor_Bone", root);
    for (const std::string& path : Constansts::ByteBoneNames) {
        engine::GameObject* at = floor;
        size_t start = 0;
        for (;;) {
            size_t slash = path.find('/', start);
            // The last part has no slash after it, so it takes the rest of the string, and the
            // loop ends once its object is found or created.
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform* next = at->transform().Find(part);
            at = next ? next->gameObject() : engine::GameObject::Create(part, at);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    return root;
}

// Appends a clip whose rotations differ by frame and by bone, so neighbouring frames never hold
// the same pose. Frame 2 gives bone 3 the Euler angles (6, 21, -4) and the position (0.02, 1, 0).
// Both lists grow together, one entry per frame.
int MakeClip(const std::string& name, int frames) {
    int id = Anims::Append(name);
    for (int f = 0; f < frames; ++f) {
        BoneRots r;
        for (size_t k = 0; k < r.size(); ++k)
            r[k] = engine::QuatFromEuler(engine::Vec3(3.0f * f, 7.0f * k, -2.0f * f));
        Anims::At(id)->RotsFramesList.push_back(r);
        Anims::At(id)->PosFramesList.push_back(engine::Vec3(0.01f * f, 1, 0));
    }
    return id;
}

void BM_FixedStepFiveCharactersSmooth(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ResetAllState();
    for (int i = 0; i < 5; ++i) {
        // The bones are built before the controller is added, and its queue is filled before the
        // first world frame.
        auto* c = BuildCharacter(i)->AddComponent<AnimsController>();
        AnimStruct e;
        e.AnimId = MakeClip("clip" + std::to_string(i), 16);
        c->AnimStructs.push_back(e);
    }
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    // Runs the controllers' start-up with no time passing, which keeps that work out of the timed
    // loop.
    engine::World::Frame(0.0f);
    for (auto _ : state) engine::World::FixedStep();
    ResetAllState();
}
BENCHMARK(BM_FixedStepFiveCharactersSmooth);

// Five characters of one 16-key clip each through the core; with `eased`, the keys take the
// eased families in turn (slerp and the easing curve per step instead of the linear blend).
void RunPlaybackCore(benchmark::State& state, bool eased) {
    engine::Log::SetQuiet(true);
    ResetAllState();
    std::vector<std::vector<AnimStruct>> queues(5);
    for (int i = 0; i < 5; ++i) {
        AnimStruct e;
        e.AnimId = MakeClip("clip" + std::to_string(i), 16);
        if (eased) {
            for (int k = 0; k < 16; ++k) {
                KeyTiming t;
                t.ease = static_cast<EaseKind>(static_cast<int>(EaseKind::SineIn) + (k * 7 + i) % 30);
                Anims::At(e.AnimId)->SetTiming(k, t);
            }
        }
        queues[static_cast<size_t>(i)].push_back(e);
    }
    std::vector<PlaybackQueue> views;
    for (const auto& q : queues) views.push_back(PlaybackQueue{q, Anims::AnimsList});
    std::vector<PlaybackCursor> cursors(5);
    std::vector<PlaybackPose> poses(5);
    const PlaybackMode mode{true, false};
    for (auto _ : state) {
        for (size_t i = 0; i < views.size(); ++i) {
            StepPlayback(views[i], mode, true, cursors[i]);
            SamplePose(views[i], cursors[i], mode.stepped, poses[i]);
        }
        benchmark::DoNotOptimize(poses.data());
        benchmark::ClobberMemory();
    }
    ResetAllState();
}

void BM_PlaybackCoreFiveCharactersSmooth(benchmark::State& state) { RunPlaybackCore(state, false); }
BENCHMARK(BM_PlaybackCoreFiveCharactersSmooth);

void BM_PlaybackCoreFiveCharactersEased(benchmark::State& state) { RunPlaybackCore(state, true); }
BENCHMARK(BM_PlaybackCoreFiveCharactersEased);

void BM_WriteClip64(benchmark::State& state) {
    ResetAllState();
    int id = MakeClip("long", 64);
    // Refers to the clip held by Anims, so the reset has to wait until the last write is done.
    const AnimClass& clip = *Anims::At(id);
    for (auto _ : state) {
        std::vector<uint8_t> bytes = WriteA03(clip.RotsFramesList, clip.PosFramesList);
        benchmark::DoNotOptimize(bytes.data());
    }
    ResetAllState();
}
BENCHMARK(BM_WriteClip64);

void BM_ReadClip64(benchmark::State& state) {
    ResetAllState();
    int id = MakeClip("long", 64);
    // Encoded once before timing, so the loop measures parsing alone.
    std::vector<uint8_t> bytes = WriteA03(Anims::At(id)->RotsFramesList, Anims::At(id)->PosFramesList);
    ClipFrames frames;
    for (auto _ : state) {
        ParseA03(bytes, frames);
        benchmark::DoNotOptimize(frames.rots.data());
    }
    ResetAllState();
}
BENCHMARK(BM_ReadClip64);

void BM_ReferenceCopy15362Bytes(benchmark::State& state) {
    // The size is fixed here, not taken from WriteA03, so the ratio only holds while a 64-frame
    // clip encodes to this many bytes.
    std::vector<uint8_t> from(15362, 7), to(15362);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_ReferenceCopy15362Bytes);

}  // namespace

namespace {

// One pose's blend alone, keys a few degrees apart as in the clips above.
void RunPoseBlend(benchmark::State& state, bool slerp) {
    zendra::BoneRots a, b, out;
    for (size_t k = 0; k < a.size(); ++k) {
        a[k] = engine::QuatFromEuler(engine::Vec3(3.0f, 7.0f * k, -2.0f));
        b[k] = engine::QuatFromEuler(engine::Vec3(6.0f, 7.0f * k, -4.0f));
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 1.0f ? 0.0f : t + 0.013f;
        if (slerp)
            zendra::SlerpBoneRots(a, b, t, out);
        else
            zendra::BlendBoneRots(a, b, t, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
void BM_PoseBlendNlerp(benchmark::State& state) { RunPoseBlend(state, false); }
BENCHMARK(BM_PoseBlendNlerp);
void BM_PoseBlendSlerp(benchmark::State& state) { RunPoseBlend(state, true); }
BENCHMARK(BM_PoseBlendSlerp);

}  // namespace
