/*
 * Each LateUpdate compares the menu mode and the active character with what was handled last, and
 * touches the shade and camera only on a change.
 */
#include "ui/DressingView.h"

#include <algorithm>

#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "ui/View.h"
#include "ui/Zoomer.h"

namespace zendra {

bool DressingView::Dressing() { return View::mode.menu && View::mode.panel >= 1 && View::mode.panel <= 7; }

void DressingView::LateUpdate() {
    const bool dressing = Dressing();
    if (dressing == dressing_ && (!dressing || framed_ == SM::ActiveAnimController)) return;
    if (shade) {
        // Taken only on entry: once dressing, the shade already holds the veil, and saving that
        // would lose the dark colour.
        if (!dressing_) dark_ = shade->color;
        engine::Vec4 c = dark_;
        if (dressing) c.a = std::min(c.a, veil);
        shade->color = shade->pressedColor = c;
    }
    if (view) {
        // Changing the character while dressing must not overwrite the kept view with a framed
        // one.
        if (dressing && !dressing_) view->KeepView();
        if (dressing) {
            // The band between the title and the strip shown, in screen pixels from the bottom.
            const float h = static_cast<float>(engine::Screen::height);
            float top = title && title->isActiveAndEnabled() ? title->ScreenRect().y : h;
            float bottom = 0.0f;
            for (engine::UIWidget* s : strips)
                if (s && s->isActiveAndEnabled()) bottom = std::max(bottom, s->ScreenRect().y + s->ScreenRect().w);
            // Under a fifth of the height the whole screen is used: at h = 1000, top 600 and
            // bottom 450 leave 150, below 200.
            if (top - bottom < h * 0.2f) {
                top = h;
                bottom = 0.0f;
            }
            const engine::Vec2 at(static_cast<float>(engine::Screen::width) * 0.5f, (top + bottom) * 0.5f);
            view->FrameActiveAt(at, (top - bottom) / h * 0.8f);
        } else {
            view->BringBackView();
        }
    }
    dressing_ = dressing;
    framed_ = dressing ? SM::ActiveAnimController : -1;
}

}  // namespace zendra
