/*
 * Camera and sprite both use toggle before it flips; starting true, the first tap hides the
 * camera.
 */
#include "ui/ToggleFrontCam.h"

#include "engine/GameObject.h"
#include "engine/UISprite.h"

namespace zendra {

void ToggleFrontCam::OnClick(const engine::PointerEvent&) { Toggle(); }

void ToggleFrontCam::Toggle() {
    if (FrontCam) FrontCam->SetActive(!toggle);
    if (sprite) sprite->spriteName = toggle ? CamOn : CamOff;
    toggle = !toggle;
}

}  // namespace zendra
