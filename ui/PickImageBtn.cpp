/*
 * Sends a tap either to the host's picture chooser or, for the block map in use, to its removal.
 * Register puts the block map button into Panels and sets its first look from the model; later
 * looks come through PanelEvents.
 */
#include "ui/PickImageBtn.h"

#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UISprite.h"
#include "ui/AndroidLink.h"
#include "ui/PanelEvents.h"
#include "ui/Panels.h"

namespace zendra {

void PickImageBtn::Register() {
    if (!IsChunkMap) return;
    Panels::GetChMapBtn = this;
    ListenToModel();  // the map's look follows the model
    if (!sprite) sprite = gameObject()->GetComponentInChildren<engine::UISprite>(true);
    if (SM::userChunkMap)
        SetSpriteDel();
    else
        SetSpriteOpen();
}

void PickImageBtn::Start() {
    // Does nothing if the scene has already called Register for this button.
    if (IsChunkMap && Panels::GetChMapBtn != static_cast<IPickImageBtn*>(this)) Register();
}

void PickImageBtn::OnDestroy() {
    if (Panels::GetChMapBtn == static_cast<IPickImageBtn*>(this)) Panels::GetChMapBtn = nullptr;
}

void PickImageBtn::SetSpriteOpen() {
    if (sprite) sprite->SetSprite("openA");
}

void PickImageBtn::SetSpriteDel() {
    if (sprite) sprite->SetSprite("DelBtn");
}

void PickImageBtn::OnClick(const engine::PointerEvent&) {
    // Set before the chooser is called, so the purpose is already recorded when a picture is asked
    // for.
    SM::GetImageFor = GetImageFor;
    if (GetImageFor == PickImageFor::mc_blocks && SM::userChunkMap) {
        SM::DelChunkMap();
        return;
    }
    if (AndroidLinkScript) AndroidLinkScript->callPickApp();
}

}  // namespace zendra
