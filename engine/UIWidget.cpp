/*
 * Keeps the list of live widgets, works out where a widget lies on the screen and splits label
 * text at its colour marks. The constructor appends to the list and the destructor removes, which
 * gives All its creation order and lets IsAlive judge a pointer that may be stale. ScreenRect is
 * computed anew on each call, climbing through parent widgets, so a changed anchor, offset or size
 * needs no refresh.
 */
#include "engine/UIWidget.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"

namespace engine {

namespace {
// Never freed: objects destroyed during static teardown still unregister from it.
std::vector<UIWidget*>& Registry() {
    static auto* widgets = new std::vector<UIWidget*>();
    return *widgets;
}
uint64_t nextSerial = 1;
}  // namespace

UIWidget::UIWidget() : serial_(nextSerial++) { Registry().push_back(this); }

UIWidget::~UIWidget() {
    // Clears the focus and press pointers that UIInput may still hold to this widget, before they
    // dangle.
    UIInput::Forget(this);
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<UIWidget*>& UIWidget::All() { return Registry(); }

bool UIWidget::IsAlive(const UIWidget* w) {
    if (!w) return false;
    // Compares addresses without reading through `w`, so a pointer to a destroyed widget may be
    // passed. The cost grows with the number of widgets.
    auto& r = Registry();
    return std::find(r.begin(), r.end(), w) != r.end();
}

float UIWidget::Scale() { return Screen::dpiScale; }

Vec4 UIWidget::ScreenRect() const {
    float s = Scale();
    Vec2 sz = size * s;
    if (followWorld) {
        Camera* cam = Camera::main();
        // Without a main camera, z = -1 takes the same off-screen path as a point behind the
        // camera.
        Vec3 p = cam ? cam->WorldToScreenPoint(followWorld->position() + followOffset) : Vec3(0, 0, -1);
        if (p.z <= 0.0f) return Vec4(-1e6f, -1e6f, sz.x, sz.y);
        return Vec4(p.x - sz.x * 0.5f, p.y - sz.y * 0.5f, sz.x, sz.y);
    }
    // The anchor point on the parent widget's rectangle, or on the screen.
    Vec4 area(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // Only the direct parent object is asked: if it carries no widget, the area stays the whole
    // screen even when a widget sits higher up.
    if (GameObject* p = gameObject()->parent())
        if (auto* pw = p->GetComponent<UIWidget>()) area = pw->ScreenRect();
    if (fillParent) return area;
    float ax = 0.5f, ay = 0.5f;
    switch (anchor) {
        case Anchor::TopLeft: ax = 0; ay = 1; break;
        case Anchor::Top: ax = 0.5f; ay = 1; break;
        case Anchor::TopRight: ax = 1; ay = 1; break;
        case Anchor::Left: ax = 0; ay = 0.5f; break;
        case Anchor::Center: break;
        case Anchor::Right: ax = 1; ay = 0.5f; break;
        case Anchor::BottomLeft: ax = 0; ay = 0; break;
        case Anchor::Bottom: ax = 0.5f; ay = 0; break;
        case Anchor::BottomRight: ax = 1; ay = 0; break;
    }
    // TopRight with offset (-10, -10) and size 100 by 40 on an 800 by 600 screen at scale 1: the
    // point is (790, 590) and the rectangle starts at (690, 550).
    Vec2 point(area.x + area.z * ax + offset.x * s, area.y + area.w * ay + offset.y * s);
    // The widget's own pivot is the same corner as its anchor, so it stays inside the area.
    return Vec4(point.x - sz.x * ax, point.y - sz.y * ay, sz.x, sz.y);
}

bool UIWidget::Contains(const Vec2& p) const {
    Vec4 r = ScreenRect();
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of a colour mark at `i` ("[RRGGBB]" = 8, "[-]" = 3), or 0.
size_t MarkAt(const std::string& t, size_t i, Vec4* colour) {
    if (t[i] != '[') return 0;
    if (i + 2 < t.size() && t[i + 1] == '-' && t[i + 2] == ']') return 3;
    // One character that is not a hex digit makes the whole bracket plain text.
    if (i + 7 < t.size() && t[i + 7] == ']') {
        int v[6];
        for (int k = 0; k < 6; ++k)
            if ((v[k] = Hex(t[i + 1 + static_cast<size_t>(k)])) < 0) return 0;
        // "[FF8000]" gives about (1, 0.502, 0, 1); a mark cannot set alpha.
        if (colour) *colour = Vec4((v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, 1.0f);
        return 8;
    }
    return 0;
}
}  // namespace

std::vector<TextRun> ParseMarkup(const std::string& text, const Vec4& baseColor) {
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, so back() has an entry even after a surplus
    // "[-]", which is still removed from the text.
    std::vector<Vec4> stack{baseColor};
    std::string current;
    auto flush = [&]() {
        // Empty stretches make no run, so "[FF0000][-]" yields nothing.
        if (!current.empty()) runs.push_back({current, stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        Vec4 c;
        size_t n = MarkAt(text, i, &c);
        if (n == 8) {
            // Flushed before the stack changes, because the text gathered so far belongs to the
            // old colour.
            flush();
            stack.push_back(c);
        } else if (n == 3) {
            flush();
            if (stack.size() > 1) stack.pop_back();
        } else {
            current += text[i];
            n = 1;
        }
        i += n;
    }
    flush();
    return runs;
}

std::string StripMarkup(const std::string& text) {
    std::string out;
    for (auto& r : ParseMarkup(text)) out += r.text;
    return out;
}

}  // namespace engine
