#pragma once
// The button that opens and closes the palette; its own face shows the block atlas.

#include "engine/Component.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace zendra {

class TexturesSelectBtn : public engine::Component {
public:
    engine::GameObject* PaletteGO = nullptr;
    static inline engine::MeshRenderer* Render = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnPress(const engine::PointerEvent&) override { Press(true); }
    void OnRelease(const engine::PointerEvent&) override { Press(false); }
    // On release the palette is shown if hidden and hidden if shown.
    void Press(bool pressed);
};

}  // namespace zendra
