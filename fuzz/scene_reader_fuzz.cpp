// Scene files: any bytes, read as .sc2 and as .sc1, either parse within the roster and queue
// limits or give an error; a parsed scene writes, reads back to the same bytes, converts to JSON,
// and after the path repair holds enough nodes and turns for its queue. A camera block is either
// sound keys that sample to a real lens, or left out with its reason.

#include <cstddef>
#include <cstdint>
#include <span>

#include "animation/SceneCamera.h"
#include "core/SceneFile.h"

namespace {

void Check(std::span<const uint8_t> bytes, zendra::SceneFormat format) {
    zendra::SceneReadResult r = zendra::ParseSceneFile(bytes, format);
    if (!r.data) {
        if (r.error.empty()) __builtin_trap();
        return;
    }
    zendra::SceneData& s = *r.data;
    if (s.characters.size() > static_cast<size_t>(zendra::Constansts::MaxCharsCount)) __builtin_trap();
    for (const auto& c : s.characters)
        if (c.queue.size() > static_cast<size_t>(zendra::Constansts::MaxAnimsInList)) __builtin_trap();

    if (!r.cameraError.empty() && !s.cameraKeys.empty()) __builtin_trap();
    if (!zendra::CheckCameraKeys(s.cameraKeys).empty()) __builtin_trap();
    if (!s.cameraKeys.empty()) {
        const double first = s.cameraKeys.front().frame, last = s.cameraKeys.back().frame;
        for (double f : {first - 1, first, (first + last) / 2, last - 0.5, last + 1}) {
            const float fov = zendra::SampleCameraKeys(s.cameraKeys, f).fieldOfView;
            if (!(fov >= zendra::CameraPose::kMinFieldOfView && fov <= zendra::CameraPose::kMaxFieldOfView)) __builtin_trap();
        }
    }

    const auto written = zendra::WriteSceneFile(s);
    zendra::SceneReadResult again = zendra::ParseSceneFile(written, zendra::SceneFormat::sc2);
    if (!again.data || zendra::WriteSceneFile(*again.data) != written) __builtin_trap();
    (void)zendra::SceneDataToJson(s);

    for (auto& c : s.characters) {
        zendra::RepairScenePath(c, engine::Vec3(0.0f));
        if (c.queue.empty()) continue;
        if (c.pathNodes.size() < 1 + 2 * static_cast<size_t>(c.OnPathCount()) || c.pathTurns.size() < c.queue.size())
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Check(bytes, zendra::SceneFormat::sc2);
    Check(bytes, zendra::SceneFormat::sc1);
    return 0;
}
