#pragma once
// Dressing in sight: while a dressing panel of the menu is open (characters to hats), the menu's
// shade thins to a veil and the camera frames the character being dressed in the free band
// between the panel's title and the item strip; closing the menu brings the view back.

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class UIButton;
class UIWidget;
}  // namespace engine

namespace zendra {

class zoomer;

class DressingView : public engine::Component {
public:
    engine::UIButton* shade = nullptr;       // the menu's background
    engine::UIWidget* title = nullptr;       // the panel's title: the band starts below it
    engine::UIWidget* strips[2] = {nullptr, nullptr};  // the item strips: the band ends above the shown one
    zoomer* view = nullptr;
    float veil = 0.25f;  // the shade's opacity while dressing

    static bool Dressing();  // a dressing panel is open
    void LateUpdate() override;

private:
    bool dressing_ = false;
    int framed_ = -1;  // the character framed last
    engine::Vec4 dark_{0.0f};
};

}  // namespace zendra
