#pragma once
// The number pad's plus key: saves the same kind of image as the screenshot button, but into
// <data folder>/<scene>_imgs, at the screen size read when the object was made, and without the
// message, gallery and sharing steps (a developer's frame grabber).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zendra {

class ScreenshutByHotkey : public engine::Component {
public:
    engine::GameObject* ShutCam = nullptr;
    bool WithAlpha = false;
    bool toPNG = false;
    int32_t scrWidth = 0;   // pixels, at creation
    int32_t scrHeight = 0;  // pixels, at creation
    std::string dirPath;
    engine::PixelImage tex1;
    const engine::RenderTexture* currentRT = nullptr;
    engine::Camera* shCam = nullptr;
    engine::Camera* mainCam = nullptr;
    uint32_t oldMask = 0xFFFFFFFFu;
    std::shared_ptr<engine::RenderTexture> alphaCamRenderTexture;  // made before the first frame
    std::string ext;

    // The encoder's default quality: this grabber does not choose one.
    static constexpr int JpegQuality = 75;

    // Path of the last image written (the hot key does not touch SM.ScreenshotPath).
    std::string lastPath;

    void Shoot();

    void Awake() override;
    void Start() override;
    void Update() override;  // checks the key once per rendered frame

private:
    void SecondPass();
};

}  // namespace zendra
