#pragma once
// The user's own sky: six face images in the data folder's "Skybox" folder, read once before the
// first frame. When at least one is there the main camera's sky becomes a six-sided sky of them
// (missing faces stay blank) and the controller switches itself off.

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace zendra {

// The six faces in the order front, back, left, right, up, down.
struct SkyboxManifest {
    std::array<std::shared_ptr<engine::Texture>, 6> textures;
};

// The sky a camera draws. The renderer draws the scene-wide sky, so setting this also sets it.
class Skybox : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
};

class SkyController : public engine::Component {
public:
    static constexpr int kFaceSize = 128;  // pixels of a blank face
    static inline const std::array<const char*, 6> kFaceFiles = {"front.png", "back.png", "left.png",
                                                                 "right.png", "up.png",   "down.png"};
    static inline const std::array<const char*, 6> kFaceProperties = {"_FrontTex", "_BackTex", "_LeftTex",
                                                                      "_RightTex", "_UpTex",   "_DownTex"};

    bool sboxChandged = false;  // at least one face file was read
    std::string SkyBoxPath;     // data folder + "/Skybox"; empty before start

    void Start() override;

    // Loads an image file into an existing texture, which takes the picture's size. On failure
    // the reason is shown in red for 3 s and the texture is unchanged.
    static bool ReadImage(const std::string& filename, engine::Texture& texture);

    void SetSBox(std::shared_ptr<engine::Texture> front, std::shared_ptr<engine::Texture> back,
                 std::shared_ptr<engine::Texture> left, std::shared_ptr<engine::Texture> right,
                 std::shared_ptr<engine::Texture> up, std::shared_ptr<engine::Texture> down);
    static std::shared_ptr<engine::Material> CreateSkyboxMaterial(const SkyboxManifest& manifest);
    static void SetSkybox(std::shared_ptr<engine::Material> material);

    // Ambient light of a six-sided sky: the mean colour of its faces (blank faces count as black).
    static void UpdateAmbientFromSky(const engine::Material& sky);
};

}  // namespace zendra
