#pragma once
// A picture button: a tap asks the host for a picture for its purpose (panorama, user image or
// block map). The block-map button (IsChunkMap, registered as Panels.GetChMapBtn) removes the user
// block map instead while one is in use, and shows which of the two a tap will do.

#include <string>

#include "core/Enums.h"
#include "ui/IPickImageBtn.h"

namespace engine {
class UISprite;
}

namespace zendra {

class AndroidLink;

class PickImageBtn : public IPickImageBtn {
public:
    PickImageFor GetImageFor = PickImageFor::panorama;
    bool IsChunkMap = false;
    engine::UISprite* sprite = nullptr;
    AndroidLink* AndroidLinkScript = nullptr;

    void SetSpriteOpen() override;
    void SetSpriteDel() override;

    void OnClick(const engine::PointerEvent&) override;
    void Start() override;
    void OnDestroy() override;
    // Registration needs IsChunkMap, which the scene sets after creation.
    void Register();
};

}  // namespace zendra
