#pragma once
// The screenshot button: saves the scene as it is now, without the editing handles, as an image
// named after the scene and the active character's key frame ("Scene_03_fr_05.jpg") in
// ZendraShots/<scene>_imgs below the shared storage folder, hands it to the gallery and makes it
// the picture the share button sends. The read-back happens at the end of the frame of the tap.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class ScreenShutBtn : public engine::Component {
public:
    engine::GameObject* ShutCam = nullptr;  // transparent-background camera; inactive but during a shot
    bool WithAlpha = false;                 // render through ShutCam onto a transparent background
    bool toPNG = false;                     // PNG, else JPEG
    std::string dirPath;                    // output folder of the current scene's images
    engine::PixelImage tex1;                // the read-back: RGBA with alpha, RGB without; screen size
    const engine::RenderTexture* currentRT = nullptr;  // target of the main camera when tapped
    engine::Camera* shCam = nullptr;
    engine::Camera* mainCam = nullptr;
    uint32_t oldMask = 0xFFFFFFFFu;  // the main camera's layer mask before the first frame
    std::shared_ptr<engine::RenderTexture> alphaCamRenderTexture;  // made on every tap
    std::string ext;  // ".png" or ".jpg" of the last image; empty at start

    static constexpr int JpegQuality = 90;

    void Tap();

    void Start() override;
    void OnClick(const engine::PointerEvent&) override { Tap(); }

private:
    void FirstPass();
    void SecondPass();
    void EndShot();
};

}  // namespace zendra
