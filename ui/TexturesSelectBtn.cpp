/*
 * Shows the current block map on the button's own material and toggles the palette on release.
 * Render is static: ShowBlockMap() needs no instance and serves the button that woke last.
 */
#include "ui/TexturesSelectBtn.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderers.h"
#include "lands/ChunkMapStore.h"
#include "ui/PanelEvents.h"

namespace zendra {

void TexturesSelectBtn::Awake() {
    Render = gameObject()->GetComponent<engine::MeshRenderer>();
    ShowBlockMap();
    ListenToModel();  // a block map picked later goes on the button too
}

void TexturesSelectBtn::OnDestroy() {
    // Cleared only if it is this button's, so a newer button keeps its renderer.
    if (Render && Render->gameObject() == gameObject()) Render = nullptr;
}

void TexturesSelectBtn::ShowBlockMap() {
    const auto map = ChunkMapStore::Current();
    if (!Render || !map) return;
    if (auto m = Render->material()) m->mainTexture = map;
}

void TexturesSelectBtn::Press(bool pressed) {
    if (pressed || !PaletteGO) return;
    PaletteGO->SetActive(!PaletteGO->activeSelf());
}

}  // namespace zendra
