/*
 * Shows and edits one key's timing in a panel, without knowing where the key is stored: reads and
 * writes go through the picker's KeyTimingSource. A control reads the timing, changes one part,
 * writes it back and calls Refresh, which redraws the panel from the source. ClipKeyTimings is the
 * source for the active clip, and its writes pass through SetActiveKeyTiming, as do the strip's
 * edge drags. Direction picking relies on a three-kind family having its EaseKind values in a row:
 * in, out, in-out.
 */
#include "ui/KeyTimingPicker.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UICurve.h"
#include "engine/UILabel.h"
#include "ui/Tooltip.h"

namespace zendra {

// Set by the one-argument BuildKeyTimingPicker only, so pickers for other keys are not reached
// through it.
KeyTimingPicker* KeyTimingPicker::Instance = nullptr;

namespace {

// The index is the offset from a family's first EaseKind, the same number PickDirection takes.
const char* const kDirectionNames[] = {"in", "out", "in-out"};
const engine::Vec4 kOff(0.22f, 0.25f, 0.3f, 0.9f);
const engine::Vec4 kOn(0.85f, 0.55f, 0.2f, 0.95f);

std::string DurationText(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.2f", static_cast<double>(d));
    return buf;
}

}  // namespace

// The y range begins as 0 to 1 and only grows, so a flat or gentle curve is not blown up to fill
// the picture. Old points and handles are cleared first, so the same curve can be redrawn at will.
void DrawEaseCurve(engine::UICurve& curve, const KeyTiming& timing, int samples, bool handles) {
    curve.points.clear();
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i <= samples; ++i) {
        // Gives samples + 1 points with both ends included; samples must be above 0, as it is the
        // divisor.
        double t = static_cast<double>(i) / samples;
        float y = static_cast<float>(EaseFactor(timing, t));
        // Hold jumps at the end: draw its step upright.
        if (timing.ease == EaseKind::Hold && i == samples) curve.points.emplace_back(1.0f, 0.0f);
        curve.points.emplace_back(static_cast<float>(t), y);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    curve.handles.clear();
    // Each handle is paired with the curve end it belongs to. Its y also widens the range, so a
    // handle lying beyond the curve stays in the picture.
    if (handles && timing.ease == EaseKind::Bezier) {
        const auto& b = timing.bezier;
        curve.handles.push_back({engine::Vec2(b[0], b[1]), engine::Vec2(0, 0)});
        curve.handles.push_back({engine::Vec2(b[2], b[3]), engine::Vec2(1, 1)});
        lo = std::min({lo, b[1], b[3]});
        hi = std::max({hi, b[1], b[3]});
    }
    // A margin of 8% of the range on both sides: for a range of -0.5 to 2 it is 0.2, giving -0.7
    // to 2.2.
    const float pad = 0.08f * (hi - lo);
    curve.yMin = lo - pad;
    curve.yMax = hi + pad;
}

KeyTiming ActiveKeyTiming(int frame) {
    AnimsController* c = SM::CurrAnimController();
    const AnimClass* clip = c ? c->CurrClip() : nullptr;
    return clip ? clip->Timing(frame) : KeyTiming{};
}

bool SetActiveKeyTiming(int frame, const KeyTiming& t, bool merge) {
    AnimsController* c = SM::CurrAnimController();
    if (!c || !c->SetKeyTiming(frame, t, merge)) return false;
    // Refreshes the clip picker even when the change came from elsewhere, such as an edge drag on
    // the strip or StepCurrentKeyEasing.
    if (KeyTimingPicker::Instance) KeyTimingPicker::Instance->Refresh();
    return true;
}

// The functions hold no clip or controller but look them up on each call, so the picker follows
// the active character. durations stays true and dragEnded stays empty, as writes take effect at
// once.
KeyTimingSource ClipKeyTimings() {
    KeyTimingSource s;
    s.read = [](int key) { return ActiveKeyTiming(key); };
    s.write = [](int key, const KeyTiming& t, bool merge) { return SetActiveKeyTiming(key, t, merge); };
    s.name = [](int key) { return "key " + std::to_string(key + 1); };
    return s;
}

void StepCurrentKeyEasing(int direction) {
    AnimsController* c = SM::CurrAnimController();
    if (!c) return;
    KeyTiming t = ActiveKeyTiming(c->currFrameInd);
    t.ease = NextEaseKind(t.ease, direction);
    SetActiveKeyTiming(c->currFrameInd, t);
}

void KeyTimingPicker::Update() {
    // Checked on each update, so a picker opened during playback is closed again too.
    if (TimelineClass::Play && IsOpen()) Close();
}

bool KeyTimingPicker::IsOpen() const { return panel && panel->activeSelf(); }

void KeyTimingPicker::Open(int key) {
    frame = key;
    // The panel is switched on before Refresh, which does nothing while it is closed.
    if (panel) panel->SetActive(true);
    Refresh();
}

void KeyTimingPicker::Close() {
    if (panel) panel->SetActive(false);
}

// The source must have read and name set, as they are called unchecked, while the widgets may be
// null. Buttons are matched to families and directions by their index alone.
void KeyTimingPicker::Refresh() {
    if (!IsOpen()) return;
    const KeyTiming t = source.read(frame);
    if (title) title->SetText(source.name(frame) + ": " + std::string(EaseName(t.ease)));
    if (durationLbl) durationLbl->SetText(DurationText(t.duration));
    if (preview) DrawEaseCurve(*preview, t, 64);
    const int family = EaseFamilyOf(t.ease);
    for (size_t f = 0; f < families.size(); ++f) families[f]->color = static_cast<int>(f) == family ? kOn : kOff;
    const EaseFamily& fam = kEaseFamilies[static_cast<size_t>(family)];
    // The kind's place within its family: with a first kind of value 4, a kind of value 5 gives 1,
    // which lights "out".
    const int dir = static_cast<int>(t.ease) - static_cast<int>(fam.first);
    for (size_t d = 0; d < directions.size(); ++d) {
        // A family without three kinds has no direction to choose, so its direction buttons are
        // disabled and none is lit.
        directions[d]->isEnabled = fam.kinds == 3;
        directions[d]->color = fam.kinds == 3 && static_cast<int>(d) == dir ? kOn : kOff;
    }
}

void KeyTimingPicker::PickFamily(int family) {
    if (family < 0 || family >= static_cast<int>(kEaseFamilies.size())) return;
    KeyTiming t = source.read(frame);
    // A family without three kinds has no direction to pass on, so leaving it for a three-kind
    // family starts at "in", even if the key was "out" earlier.
    const EaseFamily& was = kEaseFamilies[static_cast<size_t>(EaseFamilyOf(t.ease))];
    // A new family keeps the direction the key had (out stays out).
    int dir = was.kinds == 3 ? static_cast<int>(t.ease) - static_cast<int>(was.first) : 0;
    const EaseFamily& f = kEaseFamilies[static_cast<size_t>(family)];
    // The offset is added only for a three-kind family; elsewhere it could run into the next
    // family's kinds.
    t.ease = static_cast<EaseKind>(static_cast<int>(f.first) + (f.kinds == 3 ? dir : 0));
    source.write(frame, t, false);
    // Needed although a clip write may already have refreshed the clip picker: other sources do
    // not go through SetActiveKeyTiming.
    Refresh();
}

void KeyTimingPicker::PickDirection(int direction) {
    KeyTiming t = source.read(frame);
    const EaseFamily& f = kEaseFamilies[static_cast<size_t>(EaseFamilyOf(t.ease))];
    // Leaves without writing when the family has no directions, so the key's kind cannot slip into
    // a neighbouring family.
    if (f.kinds != 3 || direction < 0 || direction > 2) return;
    t.ease = static_cast<EaseKind>(static_cast<int>(f.first) + direction);
    source.write(frame, t, false);
    Refresh();
}

void KeyTimingPicker::StepDuration(float by) {
    KeyTiming t = source.read(frame);
    t.duration = ClampDuration(t.duration + by);
    source.write(frame, t, false);
    Refresh();
}

// The press only chooses a handle and writes nothing, so a plain tap leaves the curve as it was.
// The moves that follow use the handle_ chosen then, which is why a drag has to begin with start
// true.
void KeyTimingPicker::DragHandle(const engine::Vec2& screen, bool start) {
    if (!preview) return;
    KeyTiming t = source.read(frame);
    if (t.ease != EaseKind::Bezier) return;
    const engine::Vec2 p = preview->FromScreen(screen);
    if (start) {
        const float d0 = glm::length(p - engine::Vec2(t.bezier[0], t.bezier[1]));
        const float d1 = glm::length(p - engine::Vec2(t.bezier[2], t.bezier[3]));
        // At equal distance the first handle wins.
        handle_ = d0 <= d1 ? 0 : 1;
        return;
    }
    // Handle 0 uses values 0 and 1, handle 1 uses 2 and 3. Keeping x within 0 to 1 stops the curve
    // from running back in time; y may go outside that range to allow overshoot.
    t.bezier[static_cast<size_t>(2 * handle_)] = std::clamp(p.x, 0.0f, 1.0f);
    t.bezier[static_cast<size_t>(2 * handle_ + 1)] = std::clamp(p.y, -1.0f, 2.0f);
    source.write(frame, t, true);
    Refresh();
}

// Runs on each release of the pad, also after a tap or for a kind without handles, so dragEnded
// must cope with a key that did not change. Refresh follows it to show what the source then holds.
void KeyTimingPicker::EndDrag() {
    if (source.dragEnded) source.dragEnded(frame);
    Refresh();
}

KeyTimingPicker* BuildKeyTimingPicker(engine::GameObject* parent) {
    KeyTimingPicker* picker = BuildKeyTimingPicker(parent, "EasePicker", ClipKeyTimings(), 140.0f);
    KeyTimingPicker::Instance = picker;
    return picker;
}

KeyTimingPicker* BuildKeyTimingPicker(engine::GameObject* parent, const std::string& panelName,
                                      KeyTimingSource source, float bottom) {
    using engine::Anchor;
    using engine::Vec2;
    // The picker sits on the parent, not on the panel it shows and hides, so closing the panel
    // does not switch off the picker's own object.
    auto* picker = parent->AddComponent<KeyTimingPicker>();
    picker->source = std::move(source);
    engine::GameObject* panel = engine::GameObject::Create(panelName, parent);
    auto* bg = panel->AddComponent<engine::UIButton>();  // catches taps between the controls
    bg->anchor = Anchor::Bottom;
    bg->offset = Vec2(0, bottom);
    bg->size = Vec2(620, 250);
    bg->color = bg->pressedColor = engine::Vec4(0.08f, 0.09f, 0.11f, 0.92f);
    picker->panel = panel;

    auto* title = engine::GameObject::Create("EaseTitle", panel)->AddComponent<engine::UILabel>();
    title->anchor = Anchor::TopLeft;
    title->offset = Vec2(12, -8);
    title->size = Vec2(360, 26);
    title->fontSize = 20;
    title->align = engine::UILabel::Align::Left;
    picker->title = title;

    // Places are measured from the panel's top left corner, so y is negative going down.
    auto button = [&](const std::string& name, Vec2 at, Vec2 size, const std::string& caption, const std::string& tip) {
        auto* b = engine::GameObject::Create(name, panel)->AddComponent<engine::UIButton>();
        b->anchor = Anchor::TopLeft;
        b->offset = at;
        b->size = size;
        b->caption = caption;
        b->fontSize = 16;
        b->color = kOff;
        b->gameObject()->AddComponent<Tooltip>()->action = tip;
        return b;
    };
    for (size_t f = 0; f < kEaseFamilies.size(); ++f) {
        const std::string name(kEaseFamilies[f].name);
        // Four to a row, with steps of 88 and 36 leaving gaps of 4: index 5 lands in the second
        // column and row, at (100, -78). Four rows end at -182, just above the direction buttons
        // at -190, so there is room for 16 families.
        Vec2 at(12.0f + static_cast<float>(f % 4) * 88.0f, -42.0f - static_cast<float>(f / 4) * 36.0f);
        auto* b = button("EaseFamily_" + name, at, Vec2(84, 32), name, "Ease this key: " + name);
        // Copied for the callback, which runs long after the loop has ended.
        const int family = static_cast<int>(f);
        b->onClick = [picker, family] { picker->PickFamily(family); };
        picker->families.push_back(b);
    }
    for (int d = 0; d < 3; ++d) {
        Vec2 at(12.0f + static_cast<float>(d) * 118.0f, -190.0f);
        auto* b = button(std::string("EaseDir_") + kDirectionNames[d], at, Vec2(112, 32), kDirectionNames[d],
                         std::string("Ease ") + kDirectionNames[d]);
        b->onClick = [picker, d] { picker->PickDirection(d); };
        picker->directions.push_back(b);
    }

    // The preview, with a pad over it that takes the handles' drags.
    auto* pad = button("EasePreviewPad", Vec2(380, -42), Vec2(226, 150), "", "Drag a Bézier handle");
    // The same colour pressed or not, so the background does not change during a drag.
    pad->color = pad->pressedColor = engine::Vec4(0.14f, 0.15f, 0.18f, 1.0f);
    pad->onPress = [picker](const engine::PointerEvent& e) { picker->DragHandle(e.position, true); };
    pad->onDrag = [picker](const engine::PointerEvent& e) { picker->DragHandle(e.position, false); };
    pad->onRelease = [picker](const engine::PointerEvent&) { picker->EndDrag(); };
    auto* curve = engine::GameObject::Create("EasePreview", pad->gameObject())->AddComponent<engine::UICurve>();
    curve->fillParent = true;
    curve->thickness = 3.0f;
    curve->color = engine::Vec4(0.4f, 0.85f, 1.0f, 1.0f);
    picker->preview = curve;

    auto* minus = button("EaseDurMinus", Vec2(380, -200), Vec2(40, 32), "-", "Shorter: fewer in-betweens for this key");
    minus->onClick = [picker] { picker->StepDuration(-0.25f); };
    auto* dur = engine::GameObject::Create("EaseDurLbl", panel)->AddComponent<engine::UILabel>();
    dur->anchor = Anchor::TopLeft;
    dur->offset = Vec2(424, -200);
    dur->size = Vec2(90, 32);
    dur->fontSize = 18;
    // Kept also for sources without durations: Refresh goes on setting its text while the label is
    // hidden.
    picker->durationLbl = dur;
    auto* plus = button("EaseDurPlus", Vec2(518, -200), Vec2(40, 32), "+", "Longer: more in-betweens for this key");
    plus->onClick = [picker] { picker->StepDuration(0.25f); };
    // Keys without a duration (their time is where they stand) offer none.
    if (!picker->source.durations)
        for (engine::GameObject* go : {minus->gameObject(), dur->gameObject(), plus->gameObject()}) go->SetActive(false);
    button("EaseCloseBtn", Vec2(566, -200), Vec2(40, 32), "x", "Close the easing picker")->onClick = [picker] {
        picker->Close();
    };
    // Starts closed; Open switches the panel on and fills it for the chosen key.
    panel->SetActive(false);
    return picker;
}

}  // namespace zendra
