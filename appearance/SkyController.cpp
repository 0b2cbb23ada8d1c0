/*
 * Builds a six-sided sky from the user's face images and lights the scene to match. Start reads
 * the files over blank faces, passes them through SetSBox, CreateSkyboxMaterial and SetSkybox,
 * then derives the ambient light from the installed material. One face order runs through
 * kFaceFiles, the arguments of SetSBox, the manifest and the material, so a change to it must be
 * made in all of them.
 */
#include "appearance/SkyController.h"

#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Texture.h"

namespace zendra {

namespace {
constexpr float kErrorSeconds = 3.0f;
}

void SkyController::Start() {
    std::array<std::shared_ptr<engine::Texture>, 6> faces;
    for (auto& f : faces) {
        f = std::make_shared<engine::Texture>(kFaceSize, kFaceSize);
        // Clamping keeps a face's border pixels from blending with those of its opposite edge,
        // which would show as seams where the faces meet.
        f->wrapMode = engine::WrapMode::Clamp;
    }
    SkyBoxPath = engine::Files::DataDir() + Constansts::Slash + "Skybox";
    if (!engine::Files::IsDirectory(SkyBoxPath)) {
        // With no folder there are no images to read; the empty one gives the user a place for
        // them, and the current sky stays.
        engine::Files::CreateDirectory(SkyBoxPath);
        return;
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        const std::string file = SkyBoxPath + Constansts::Slash + kFaceFiles[i];
        if (!engine::Files::Exists(file)) continue;
        ReadImage(file, *faces[i]);
        sboxChandged = true;
    }
    if (!sboxChandged) return;
    SetSBox(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
    // Has to follow SetSBox, which puts the material into RenderSettings::skybox.
    UpdateAmbientFromSky(*engine::RenderSettings::skybox);
}

// Decodes into a separate texture first and touches the caller's only once that has worked. The
// caller's object is filled rather than replaced, so whoever already holds it gets the picture.
bool SkyController::ReadImage(const std::string& filename, engine::Texture& texture) {
    std::string error;
    std::shared_ptr<engine::Texture> loaded;
    if (auto bytes = engine::Files::ReadAll(filename))
        loaded = engine::TextureFromBytes(*bytes, &error);
    else
        error = "Cannot read file " + filename;
    if (!loaded) {
        DebugDisplay::DisplayError(error.empty() ? "Cannot load image " + filename : error, kErrorSeconds);
        return false;
    }
    texture.Resize(loaded->width(), loaded->height());
    texture.mutablePixels() = loaded->pixels();
    return true;
}

void SkyController::SetSBox(std::shared_ptr<engine::Texture> front, std::shared_ptr<engine::Texture> back,
                            std::shared_ptr<engine::Texture> left, std::shared_ptr<engine::Texture> right,
                            std::shared_ptr<engine::Texture> up, std::shared_ptr<engine::Texture> down) {
    SkyboxManifest manifest;
    manifest.textures = {std::move(front), std::move(back), std::move(left),
                         std::move(right), std::move(up),   std::move(down)};
    SetSkybox(CreateSkyboxMaterial(manifest));
    SetEnabled(false);
}

std::shared_ptr<engine::Material> SkyController::CreateSkyboxMaterial(const SkyboxManifest& manifest) {
    auto m = std::make_shared<engine::Material>();
    m->name = "Mobile/Skybox";
    m->shader = "skybox";
    // faces[i] is the texture of kFaceProperties[i].
    for (size_t i = 0; i < manifest.textures.size(); ++i) m->faces[i] = manifest.textures[i];
    return m;
}

void SkyController::SetSkybox(std::shared_ptr<engine::Material> material) {
    if (engine::Camera* cam = engine::Camera::main()) {
        Skybox* sky = cam->gameObject()->GetComponent<Skybox>();
        if (!sky) sky = cam->gameObject()->AddComponent<Skybox>();
        // Copied, not moved: the scene-wide sky below still needs the pointer.
        sky->material = material;
    }
    engine::RenderSettings::skybox = std::move(material);
}

// Averages bytes per face, scales them to 0..1, then averages the faces; the fourth byte of a
// pixel is ignored. One white face and five black ones give 1/6, about 0.17, in each channel.
void SkyController::UpdateAmbientFromSky(const engine::Material& sky) {
    double sum[3] = {0, 0, 0};
    double count = 0;
    for (const auto& face : sky.faces) {
        if (!face) continue;
        const auto& px = face->pixels();
        const size_t n = px.size() / 4;
        double fs[3] = {0, 0, 0};
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) fs[c] += px[i * 4 + c];
        // Each face weighs the same whatever its size.
        if (n > 0)
            for (int c = 0; c < 3; ++c) sum[c] += fs[c] / (255.0 * static_cast<double>(n));
        count += 1;
    }
    // With no faces at all the ambient light stays as it was, and a division by zero is avoided.
    if (count == 0) return;
    engine::RenderSettings::ambientLight = engine::Vec4(static_cast<float>(sum[0] / count),
                                                        static_cast<float>(sum[1] / count),
                                                        static_cast<float>(sum[2] / count), 1.0f);
}

}  // namespace zendra
