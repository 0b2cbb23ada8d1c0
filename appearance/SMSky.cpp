// The panorama: a backdrop object whose texture is a picture the user picked; the picture's path
// is remembered in one line of "pImage.txt" so every scene shows the last good picture.

#include <memory>

#include <algorithm>
#include <cmath>

#include "animation/AnimsController.h"
#include "appearance/SkyController.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "engine/Texture.h"
#include "engine/Camera.h"

namespace zendra {

namespace {

std::string PanoramaNotePath() { return engine::Files::DataDir() + Constansts::Slash + Constansts::PanoramInfoFile; }

std::shared_ptr<engine::Material>* PanoramaMaterialSlot(engine::GameObject* backdrop) {
    if (auto* r = backdrop->GetComponent<engine::MeshRenderer>(); r && !r->materials.empty()) return &r->materials[0];
    if (auto* r = backdrop->GetComponent<engine::SkinnedMeshRenderer>(); r && !r->materials.empty())
        return &r->materials[0];
    return nullptr;
}

}  // namespace

void SM::ReadPanoramaInfo() {
    const std::string note = PanoramaNotePath();
    if (!engine::Files::Exists(note)) {
        DebugDisplay::DisplayText("Select image to", 0, 1, 0, 1, 3);
        return;
    }
    std::string text = engine::Files::ReadText(note, 64u << 10).value_or("");
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    SetPanoramaImage(text);
}

void SM::SetPanoramaImage(const std::string& imagePath) {
    engine::GameObject* backdrop = nullptr;
    if (FreeProp && FreeProp->transform().childCount() > 0) backdrop = FreeProp->transform().GetChild(0)->gameObject();
    if (!backdrop) {
        engine::Log::Dev("SetPanoramaImage: the free prop has no backdrop child");
        return;
    }
    auto tex = std::make_shared<engine::Texture>();
    if (!SkyController::ReadImage(imagePath, *tex)) return;  // the error is on the message line
    tex->name = imagePath;
    if (auto* slot = PanoramaMaterialSlot(backdrop)) {
        // The backdrop's material may be shared with the catalogue's copy; this picture is its own.
        if (*slot) *slot = (*slot)->Clone();
        else *slot = std::make_shared<engine::Material>();
        (*slot)->mainTexture = tex;
    } else {
        engine::Log::Dev("SetPanoramaImage: the backdrop has no material");
    }
    backdrop->transform().localScale =
        engine::Vec3(1.0f, static_cast<float>(tex->height()) / static_cast<float>(tex->width()), 1.0f);
    std::string error;
    if (!engine::Files::WriteText(PanoramaNotePath(), imagePath, &error))
        DebugDisplay::DisplayError("Panorama picture not remembered: " + error);
}

void SM::PlaceBackdrop() {
    engine::Camera* cam = engine::Camera::main();
    if (!FreeProp || !cam) return;
    const engine::Vec3 eye = cam->transform()->position();
    engine::Vec3 ahead = cam->transform()->forward();
    ahead.y = 0.0f;
    const float len = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    if (len < 1e-4f) return;  // looking straight down: no "behind" to stand in
    ahead = ahead / len;
    engine::Vec3 centre(0.0f);
    float farthest = -1e30f;
    int count = 0;
    for (AnimsController* a : AnimsControllers) {
        if (!a) continue;
        const engine::Vec3 p = a->transform()->position();
        centre = centre + p;
        farthest = std::max(farthest, glm::dot(p - eye, ahead));
        ++count;
    }
    if (count == 0) return;
    centre = centre / static_cast<float>(count);
    // A margin past the farthest character so no limb or hat pokes through the picture.
    constexpr float kGap = 2.0f;
    const float shift = farthest + kGap - glm::dot(centre - eye, ahead);
    FreeProp->transform().SetPosition(centre + ahead * shift);
    // The picture faces the board's -z: turn +z away from the camera.
    const float yaw = std::atan2(ahead.x, ahead.z) * 57.2957795f;
    FreeProp->transform().SetRotation(engine::QuatFromEuler(engine::Vec3(0.0f, yaw, 0.0f)));
}

}  // namespace zendra
