#include "ui/CaptureButtons.h"

#include "capture/ExportGltfBtn.h"
#include "capture/ScreenShutBtn.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UISprite.h"
#include "ui/RenderScreenColorBtn.h"

namespace zendra {

namespace {

engine::UIButton* CornerButton(engine::GameObject* parent, const char* name, engine::Vec2 offset, const char* caption) {
    auto* b = engine::GameObject::Create(name, parent)->AddComponent<engine::UIButton>();
    b->anchor = engine::Anchor::TopLeft;
    b->offset = offset;
    b->size = engine::Vec2(56.0f, 56.0f);
    b->caption = caption;
    return b;
}

}  // namespace

CaptureButtons BuildCaptureButtons(engine::GameObject* uiRoot, engine::GameObject* shutCam) {
    CaptureButtons out;
    auto* shotBtn = CornerButton(uiRoot, "ScreenShutBtn", engine::Vec2(40.0f, -110.0f), "shot");
    out.screenshot = shotBtn->gameObject()->AddComponent<ScreenShutBtn>();
    out.screenshot->ShutCam = shutCam;

    engine::GameObject* colorGo = engine::GameObject::Create("RenderScreenColorBtn", uiRoot);
    auto* swatch = colorGo->AddComponent<engine::UISprite>();
    swatch->anchor = engine::Anchor::TopLeft;
    swatch->offset = engine::Vec2(40.0f, -170.0f);
    swatch->size = engine::Vec2(40.0f, 40.0f);
    swatch->interactive = true;
    out.colorBtn = colorGo->AddComponent<RenderScreenColorBtn>();
    out.colorBtn->Colors = {{1, 1, 1, 1}, {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1},
                            {0.95f, 0.85f, 0.2f, 1}};
    swatch->color = out.colorBtn->Colors[0];

    auto* exportBtn = CornerButton(uiRoot, "ExportGltfBtn", engine::Vec2(40.0f, -230.0f), "glTF");
    out.exportGltf = exportBtn->gameObject()->AddComponent<ExportGltfBtn>();
    return out;
}

}  // namespace zendra
