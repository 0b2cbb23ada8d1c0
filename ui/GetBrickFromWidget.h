#pragma once
// The palette: a flat picture of the whole block atlas. A tap picks the tile under the finger
// and makes its brick code the land editor's selection; the top row gives codes 1 to 8, the
// bottom row 9 to 16, as in the atlas.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Camera;
class GameObject;
class UIWidget;
}  // namespace engine

namespace zendra {

class ChunksCtrlr;

// The class-wide state of GetBrickFromWidget, with its initial values.
struct GetBrickFromWidgetState {
    engine::UIWidget* uiTextureComp = nullptr;
};

class GetBrickFromWidget : public engine::Component {
public:
    // All class-wide state; the folder's reset assigns a fresh one. The names below refer into it.
    static inline GetBrickFromWidgetState state;
    engine::Camera* cam = nullptr;  // sees the palette, set in the scene
    int TextureResol = 8;           // tiles per side
    ChunksCtrlr* ChunkCtrlr = nullptr;
    std::vector<engine::GameObject*> Obj2Hide;  // hidden while the palette is open
    int x = 0, y = 0;                           // last picked column and row
    engine::Vec2 textureHalfSize{0.0f};         // half the widget's width and height, local units
    engine::Vec2 widgSizeDevided{0.0f};         // one tile's width and height, local units
    std::array<std::array<uint8_t, 8>, 8> map{};  // code table [row][column]
    // The palette's picture widget.
    static inline engine::UIWidget*& uiTextureComp = state.uiTextureComp;

    void Awake() override;   // measures the widget, fills the table; then hides the palette
    void OnEnable() override;
    void OnDisable() override;
    void OnClick(const engine::PointerEvent& e) override;

    void CalculateMapFromScratch();
    // Picks the tile at a point in the palette's local space; false when it lies off the picture.
    bool PickAtLocal(const engine::Vec3& local);
};

}  // namespace zendra
