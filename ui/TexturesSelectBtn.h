#pragma once
// The button that opens and closes the palette; its own face shows the block atlas.

#include "engine/Component.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace zendra {

// The class-wide state of TexturesSelectBtn, with its initial values.
struct TexturesSelectBtnState {
    engine::MeshRenderer* Render = nullptr;
};

class TexturesSelectBtn : public engine::Component {
public:
    // All class-wide state; the folder's reset assigns a fresh one. The names below refer into it.
    static inline TexturesSelectBtnState state;
    engine::GameObject* PaletteGO = nullptr;
    static inline engine::MeshRenderer*& Render = state.Render;

    void Awake() override;
    void OnDestroy() override;
    void OnPress(const engine::PointerEvent&) override { Press(true); }
    void OnRelease(const engine::PointerEvent&) override { Press(false); }
    // On release the palette is shown if hidden and hidden if shown.
    void Press(bool pressed);
    // The button's own renderer shows the block map in use (ChunkMapStore::Current).
    static void ShowBlockMap();
};

}  // namespace zendra
