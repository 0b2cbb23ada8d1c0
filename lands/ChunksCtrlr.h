#pragma once
// The land editor: a ray from the screen centre aims at a brick face; add puts the selected
// brick in front of it, delete removes the brick behind it; a preview quad shows the selection.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Camera;
class GameObject;
class Material;
}  // namespace engine

namespace zendra {

class Chunk;

class ChunksCtrlr : public engine::Component {
public:
    float maxInteractDistance = 8.0f;  // world units
    uint8_t selectedInventory = 0;     // brick code 1 to 64 that add places; 0 = nothing picked
    engine::GameObject* TextureDispl = nullptr;  // preview quad, set in the scene
    std::shared_ptr<engine::Material> textureDisplMtl;
    engine::Vec2 uvWidth{0.125f, 0.125f};  // one atlas tile in texture coordinates
    bool adding = true;
    // The camera that aims; nullptr = the main camera.
    engine::Camera* aimCamera = nullptr;

    void Start() override;  // takes the preview's material and shows the selection

    void AddBrick();
    void DeleteBrick();
    void DisplaySelTexture();

    // Preview texture offset that addresses tile s of the atlas under repeat wrapping.
    static engine::Vec2 SelTextureOffset(uint8_t s);

private:
    // The chunk under the crosshair, with the hit point and face normal (world space).
    Chunk* Aim(engine::Vec3& point, engine::Vec3& normal) const;
};

}  // namespace zendra
