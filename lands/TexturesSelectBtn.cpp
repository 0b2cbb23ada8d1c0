/*
 * Publishes the button's renderer class-wide and toggles the palette on release.
 */
#include "lands/TexturesSelectBtn.h"

#include "engine/GameObject.h"
#include "engine/Renderers.h"

namespace zendra {

void TexturesSelectBtn::Awake() { Render = gameObject()->GetComponent<engine::MeshRenderer>(); }

void TexturesSelectBtn::OnDestroy() {
    // Cleared only if it is still this button's own, so another button's renderer stays published.
    if (Render && Render->gameObject() == gameObject()) Render = nullptr;
}

void TexturesSelectBtn::Press(bool pressed) {
    if (pressed || !PaletteGO) return;
    PaletteGO->SetActive(!PaletteGO->activeSelf());
}

}  // namespace zendra
