#pragma once
// A directional light shining along its object's +z, and the scene-wide ambient and sky settings.

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MathUtil.h"

namespace engine {

class Light : public Component {
public:
    Vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    static Light* active;  // the light the renderer uses; the last one enabled
    void OnEnable() override { active = this; }
    void OnDisable() override {
        if (active == this) active = nullptr;
    }
};

struct RenderSettings {
    static inline Vec4 ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    static inline std::shared_ptr<Material> skybox;  // shader "skybox" with six faces
};

}  // namespace engine
