// The frame count of a recording, as `zendra render` and the record button compute it from the
// scene's queues and clips: whatever the scene file (and the file of its first clip, the input's
// tail) holds, it stays within 7 entries x 64 frames x 7 cycles x 25 in-betweens.

#include <cstddef>
#include <cstdint>

#include "FuzzEditorScene.h"
#include "animation/AnimsController.h"
#include "capture/CaptureCtrlr.h"
#include "capture/CaptureSceneSetup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "core/Constansts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BuildSceneOnce();
    // The record button's controller, as the editor and `zendra render` build it.
    static zendra::CaptureCtrlr* capture = [] {
        engine::Camera* cam = engine::GameObject::Create("FuzzCam")->AddComponent<engine::Camera>();
        return zendra::BuildCaptureObjects(cam).capture;
    }();
    const fuzz::FuzzFiles in = fuzz::Split(data, size);
    const zendra::SceneReadResult parsed = zendra::ParseSceneFile(in.scene, zendra::SceneFormat::sc2);
    if (!parsed.data) return 0;
    std::string clip;
    if (!parsed.data->characters.empty() && !parsed.data->characters[0].queue.empty())
        clip = parsed.data->characters[0].queue[0].clipName;
    const std::string anims = engine::Files::DataDir() + "/Anims";
    engine::Files::CreateDirectory(anims);
    const bool wrote = engine::Files::IsPlainName(clip) && engine::Files::WriteAll(anims + "/" + clip + ".a03", in.rest);
    fuzz::OpenScene(in.scene, true);

    if (!capture) __builtin_trap();
    capture->CalculateFramesCount();
    using C = zendra::Constansts;
    const long most = static_cast<long>(C::MaxAnimsInList) * C::MaxFrames * C::MaxCyclesCount * C::MaxInbetwCount;
    if (capture->framesInScene < 0 || capture->framesInScene > most) __builtin_trap();
    if (wrote) engine::Files::Delete(anims + "/" + clip + ".a03");
    return 0;
}
