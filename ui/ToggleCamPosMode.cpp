/*
 * Flips one shared setting, then picks the sprite from the new value: CapPosYSpr when it is true.
 */
#include "ui/ToggleCamPosMode.h"

#include "core/Settings.h"
#include "engine/UISprite.h"

namespace zendra {

void ToggleCamPosMode::OnClick(const engine::PointerEvent&) { Toggle(); }

void ToggleCamPosMode::Toggle() {
    Settings::camPosYMode = !Settings::camPosYMode;
    if (sprite) sprite->spriteName = Settings::camPosYMode ? CapPosYSpr : CamPosZSpr;
}

}  // namespace zendra
