#pragma once
// Cameras: a perspective (or orthographic) view drawing the layers in its mask, into the screen or
// into a render target. Screen points are pixels with the origin at the bottom left; z of a screen
// point is the distance in front of the camera, world units.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "engine/Texture.h"

namespace engine {

enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// Colour + depth target of a camera; the renderer owns its GL side.
class RenderTexture {
public:
    RenderTexture(int w, int h, bool alpha) : width(w), height(h), withAlpha(alpha) {}
    int width;
    int height;
    bool withAlpha;
};

// Pixels read back from the screen or a target: rows from the bottom unless `topDown`.
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 4;  // 3 = RGB, 4 = RGBA
    bool topDown = false;
    std::vector<uint8_t> pixels;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit i = layer i
    float depth = 0.0f;                   // cameras draw in increasing depth
    std::shared_ptr<RenderTexture> targetTexture;
    // Viewport in normalised screen coordinates.
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Camera*>& AllCameras();  // enabled cameras, by depth
    static Camera* main();                            // enabled camera tagged "MainCamera", else the first

    // Pixel size of what this camera draws into.
    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;        // world -> eye, left-handed eye space (z forward)
    Mat4 ProjectionMatrix() const;  // eye (z forward) -> clip, GL clip conventions
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace engine
