#pragma once
// What the screenshot button and the number-pad hot key share: the two passes of a shot (hide
// the scene camera behind the transparent-background camera, then render and read back), the
// encoding and the file naming rule.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"

namespace engine {
class GameObject;
}

namespace zendra {


// The cameras of one shot. With `withAlpha` the scene is drawn by `shutCam` (its clear colour
// and layers make the background transparent) into `alphaTarget`; otherwise the main camera
// draws once more into its own target or the screen.
struct ShotCameras {
    engine::GameObject* shutCamObject = nullptr;
    engine::Camera* shutCam = nullptr;
    engine::Camera* mainCam = nullptr;
    uint32_t oldMask = 0xFFFFFFFFu;  // the main camera's layer mask to restore
    std::shared_ptr<engine::RenderTexture> alphaTarget;
    bool withAlpha = false;
};

// First pass, in the frame of the press: with alpha the main camera draws nothing and the
// transparent-background camera is switched on.
void BeginShot(const ShotCameras& cams);
// Second pass, at the end of that frame: renders and reads width x height pixels into `tex1`
// (RGBA with alpha, RGB without; rows from the bottom). Restores the cameras either way.
// False when no renderer could give the pixels.
bool TakeShot(const ShotCameras& cams, int width, int height, engine::PixelImage& tex1);

// PNG (ext ".png") or JPEG at `jpegQuality` 1 to 100 (ext ".jpg").
std::vector<uint8_t> EncodeShot(const engine::PixelImage& tex1, bool toPNG, int jpegQuality, std::string& ext);

// sceneName + "_fr_" + the 1-based frame number with at least two digits + ext, so shooting
// frame after frame gives a sequence that sorts by name: "Scene_03_fr_05.jpg".
std::string ShotFileName(const std::string& sceneName, int frameIndex, const std::string& ext);

// The characters' handles, hidden while a shot is made as during playback, and shown again after.
struct ShotHandles {
    // Every character's (0 to SM.CharactersCount - 1), and the free prop's handle.
    static void Hide(bool hide);
};

}  // namespace zendra
