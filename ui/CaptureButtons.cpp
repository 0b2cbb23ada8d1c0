#include "ui/CaptureButtons.h"

#include "capture/ExportGltfBtn.h"
#include "capture/ScreenShutBtn.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UISprite.h"
#include "ui/ControlLayout.h"
#include "ui/RenderScreenColorBtn.h"

namespace zendra {

CaptureButtons BuildCaptureButtons(engine::GameObject* uiRoot, engine::GameObject* shutCam) {
    CaptureButtons out;
    // Laid out from their rows of the control table; the interface puts the colour button on the
    // objects panel and the export button on the scenes panel.
    auto* shotBtn = MakeControl<engine::UIButton>("ScreenShutBtn", uiRoot);
    out.screenshot = shotBtn->gameObject()->AddComponent<ScreenShutBtn>();
    out.screenshot->ShutCam = shutCam;

    auto* swatch = MakeControl<engine::UISprite>("RenderScreenColorBtn", uiRoot);
    engine::GameObject* colorGo = swatch->gameObject();
    swatch->interactive = true;
    out.colorBtn = colorGo->AddComponent<RenderScreenColorBtn>();
    out.colorBtn->Colors = {{1, 1, 1, 1}, {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1},
                            {0.95f, 0.85f, 0.2f, 1}};
    // The ball starts white, the first colour: the button offers the next, so the first tap shows.
    out.colorBtn->colorInd = 1;
    swatch->color = out.colorBtn->Colors[1];

    auto* exportBtn = MakeControl<engine::UIButton>("ExportGltfBtn", uiRoot);
    out.exportGltf = exportBtn->gameObject()->AddComponent<ExportGltfBtn>();
    return out;
}

}  // namespace zendra
