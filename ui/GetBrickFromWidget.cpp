/*
 * Turns a tap on the palette picture into a brick code. OnClick casts a ray from the camera and
 * hands the hit point, in local space, to PickAtLocal, which divides it by the tile size Awake
 * measured and looks the code up in the table. A successful pick closes the palette; a miss leaves
 * it open.
 */
#include "ui/GetBrickFromWidget.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/UIWidget.h"
#include "lands/ChunksCtrlr.h"

namespace zendra {

void GetBrickFromWidget::Awake() {
    if (!uiTextureComp) uiTextureComp = gameObject()->GetComponent<engine::UIWidget>();
    const engine::Vec2 size = uiTextureComp ? uiTextureComp->size : engine::Vec2(0.0f);
    textureHalfSize = size * 0.5f;
    widgSizeDevided = size / static_cast<float>(TextureResol);
    CalculateMapFromScratch();
    gameObject()->SetActive(false);
}

void GetBrickFromWidget::CalculateMapFromScratch() {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) map[i][j] = static_cast<uint8_t>(i * 8 + j + 1);
}

void GetBrickFromWidget::OnEnable() {
    for (engine::GameObject* o : Obj2Hide)
        if (o) o->SetActive(false);
}

void GetBrickFromWidget::OnDisable() {
    for (engine::GameObject* o : Obj2Hide)
        if (o) o->SetActive(true);
}

// With a 256 by 256 widget and 32-unit tiles, the point (40, -100) gives column 5 and row 0 from
// the bottom; y becomes 1 and the code 1 * 8 + 5 + 1 = 14.
bool GetBrickFromWidget::PickAtLocal(const engine::Vec3& l) {
    // Without a widget the size is zero; returning here avoids dividing by it.
    if (!(widgSizeDevided.x > 0.0f && widgSizeDevided.y > 0.0f)) return false;
    const float col = std::floor((l.x + textureHalfSize.x) / widgSizeDevided.x);
    const float row = std::floor((l.y + textureHalfSize.y) / widgSizeDevided.y);
    // A hit on the collider's rim may fall just outside the picture; such a tap picks nothing.
    if (!(col >= 0.0f && col < 8.0f && row >= 0.0f && row < 8.0f)) return false;
    x = static_cast<int>(col);
    const int r = static_cast<int>(row);
    y = r < 7 ? r + 1 : 0;  // the top row of the picture holds codes 1 to 8
    if (ChunkCtrlr) {
        ChunkCtrlr->selectedInventory = map[static_cast<size_t>(y)][static_cast<size_t>(x)];
        ChunkCtrlr->DisplaySelTexture();
    }
    return true;
}

void GetBrickFromWidget::OnClick(const engine::PointerEvent& e) {
    engine::Camera* c = cam ? cam : engine::Camera::main();
    if (!c) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(c->ScreenPointToRay(e.position), hit)) return;
    if (PickAtLocal(transform()->InverseTransformPoint(hit.point))) gameObject()->SetActive(false);
}

}  // namespace zendra
