#pragma once
// The small colour button beside the screenshot button: a tap paints the free prop's first part
// in the colour the button shows, and the button then offers the next colour of its list, round
// and round.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class UISprite;
}

namespace zendra {

class RenderScreenColorBtn : public engine::Component {
public:
    std::vector<engine::Vec4> Colors;  // RGBA 0 to 1, set in the scene
    int32_t colorInd = 0;              // index of the colour the button shows
    engine::UISprite* sprite = nullptr;

    void Tap();

    void Awake() override;
    void OnClick(const engine::PointerEvent&) override { Tap(); }
};

}  // namespace zendra
