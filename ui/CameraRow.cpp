/*
 * Edits the movie camera's keys and draws them as marks along a row under the time ruler. The keys
 * themselves live in SceneCamera: the edit methods write there and raise dirty_, and LateUpdate
 * compares keys, movie length and look-through state with the copies last shown, then redraws
 * through Refresh and Rebuild. The selection and a running drag are remembered by movie frame, not
 * by index, so the key has to be looked up again before it is used. BuildCameraRow creates the
 * objects and ties their callbacks to the row.
 */
#include "ui/CameraRow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "animation/SceneCamera.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "ui/ControlLayout.h"
#include "ui/KeyTimingPicker.h"
#include "ui/LookThrough.h"
#include "ui/TimeRuler.h"
#include "ui/Tooltip.h"
#include "ui/View.h"
#include "ui/Zoomer.h"

namespace zendra {

using engine::Anchor;
using engine::Vec2;
using engine::Vec4;

namespace {

// UI units. Half of it is taken off a mark's offset, so that the middle of the mark stands on its
// frame.
constexpr float kMarkWidth = 12.0f;
const Vec4 kMarkColour(0.55f, 0.8f, 1.0f, 0.95f);
const Vec4 kCutColour(0.95f, 0.35f, 0.3f, 0.95f);
const Vec4 kSelectedColour(1.0f, 0.7f, 0.25f, 1.0f);
const Vec4 kOff(0.25f, 0.28f, 0.33f, 0.9f);
const Vec4 kOn(0.85f, 0.55f, 0.2f, 0.95f);

// The row that woke last. OnDestroy clears it just for the row it points to, so an old row
// destroyed late does not wipe out its successor.
CameraRow* current = nullptr;

// The movie's frames start at 1; the ruler's frame 0 shows the same scene as frame 1.
int MovieFrameOf(const TimeRuler* ruler) { return std::max(ruler ? ruler->frame : 1, 1); }

// A drag on the Bézier preview writes when it ends: the scene's undo keeps whole states, so
// a step per move would take as many undos.
KeyTimingSource CameraKeyTimings(CameraRow* row) {
    // The callbacks keep the plain row pointer, so the row has to outlive the picker's use of
    // them; the picker is built under the row's own root.
    KeyTimingSource s;
    s.read = [row](int frame) {
        KeyTiming t;
        if (const CameraKey* k = SceneCamera::KeyAt(frame)) {
            // The key stores its easing as a number; one outside the known kinds is read as Smooth
            // instead of being cast to a kind that does not exist.
            t.ease = IsEaseKind(k->ease) ? static_cast<EaseKind>(k->ease) : EaseKind::Smooth;
            t.bezier = k->bezier;
        }
        // Handles still being dragged win over the stored ones, so the preview follows the finger
        // while the scene stays unchanged.
        if (row->pendingBezier && row->pendingBezier->first == frame) t.bezier = row->pendingBezier->second;
        return t;
    };
    s.write = [row](int frame, const KeyTiming& t, bool merge) {
        const CameraKey* k = SceneCamera::KeyAt(frame);
        if (!k) return false;
        // A step of a running drag is parked in pendingBezier and reported as done; the key itself
        // is written by dragEnded.
        if (merge && t.ease == EaseKind::Bezier) {
            row->pendingBezier = {frame, t.bezier};
            return true;
        }
        // Unchanged handles on a Bézier key skip this branch, and the kind comparison below then
        // gives false, so writing the same timing again does not touch the scene.
        if (t.ease == EaseKind::Bezier && (k->ease != static_cast<uint8_t>(EaseKind::Bezier) || k->bezier != t.bezier))
            return SceneCamera::SetBezier(frame, t.bezier);
        return k->ease != static_cast<uint8_t>(t.ease) && SceneCamera::SetEase(frame, t.ease);
    };
    s.dragEnded = [row](int) {
        if (!row->pendingBezier) return;
        // The pair is copied out before the reset empties it. The frame comes from the pair, which
        // is why the callback's own argument is ignored.
        const auto [frame, handles] = *row->pendingBezier;
        row->pendingBezier.reset();
        SceneCamera::SetBezier(frame, handles);
    };
    s.name = [](int frame) { return "camera key at " + std::to_string(frame); };
    s.durations = false;
    return s;
}

// A button under the row, laid out from its row of the control table.
engine::UIButton* RowButton(engine::GameObject* parent, const char* name) {
    auto* b = MakeControl<engine::UIButton>(name, parent);
    b->fontSize = 15;
    b->color = kOff;
    return b;
}

}  // namespace

CameraRow* CameraRow::Current() { return current; }

void CameraRow::Awake() { current = this; }

void CameraRow::OnDestroy() {
    if (current == this) current = nullptr;
}

bool CameraRow::LookingThrough() const { return look && look->On(); }

// A row hidden in the middle of a drag may get no release. Without this dragFrom_ would stay set
// and LateUpdate would go on holding back the redraw.
void CameraRow::OnDisable() {
    dragFrom_.reset();
    dragTo_.reset();
}

// Scales a frame to the bar's width: frame 50 of 200 on a bar 400 wide gives 0.25 * 400 = 100.
// Frames past the end stay at the right edge, and a movie without frames puts everything at 0.
float CameraRow::XOf(int frame) const {
    const int total = TimeRuler::MovieFrames();
    const float at = total > 0 ? std::clamp(static_cast<float>(frame) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
    return at * (bar ? bar->size.x : 0.0f);  // UI units along the row
}

// The row lies frame for frame under the ruler's bar.
int CameraRow::FrameAt(float screenX) const { return ruler ? ruler->FrameAt(screenX) : 0; }

void CameraRow::SetKeyHere() {
    if (!camera) return;
    const int frame = MovieFrameOf(ruler);
    CameraPose pose;
    if (LookingThrough()) {
        // The view is the movie camera itself: the key pins what it shows here.
        const std::optional<CameraPose> sampled = SceneCamera::Sample(frame);
        if (!sampled) return;
        pose = *sampled;
    } else {
        // The rig camera's local z gives the distance whatever its sign: -4 gives 4, and 0 is
        // raised to 0.1 to keep the distance positive. Without a rig 10 stands in.
        const float distance = view && view->Cam ? std::max(std::abs(view->Cam->localPosition.z), 0.1f) : 10.0f;
        pose = PoseOfCamera(*camera, distance);
    }
    if (!SceneCamera::SetKey(frame, pose)) {
        DebugDisplay::DisplayError("no camera key can stand at frame " + std::to_string(frame));
        return;
    }
    selected_ = frame;
    // With the ruler at frame 0 the key goes to frame 1, so the ruler has to move there to show
    // the selected key's frame.
    if (ruler && ruler->frame != frame) ruler->ShowFrame(frame);
    DebugDisplay::DisplayInfo("camera key at frame " + std::to_string(frame));
    dirty_ = true;
}

// A frame without a key leaves both the selection and the ruler as they were.
void CameraRow::SelectKey(int frame) {
    if (!SceneCamera::KeyAt(frame)) return;
    selected_ = frame;
    if (ruler) ruler->ShowFrame(frame);
    dirty_ = true;
}

// With keys at 10 and 40 and the ruler at 25, -1 selects 10 and +1 selects 40. At 40, +1 finds no
// later key and selects 40 itself; at 50 it does nothing, as no key stands there.
void CameraRow::StepKey(int direction) {
    const int from = MovieFrameOf(ruler);
    const std::optional<int> to = direction < 0 ? SceneCamera::PreviousKey(from) : SceneCamera::NextKey(from);
    // On a key already, or before the first: the nearest one in that direction.
    if (to) SelectKey(*to);
    else if (SceneCamera::KeyAt(from)) SelectKey(from);
}

void CameraRow::DeleteSelected() {
    // When the deletion is refused the selection stays. On success the message still needs the
    // frame, so the reset comes after it.
    if (!selected_ || !SceneCamera::DeleteKey(*selected_)) return;
    DebugDisplay::DisplayInfo("camera key at frame " + std::to_string(*selected_) + " deleted");
    selected_.reset();
    dirty_ = true;
}

void CameraRow::ToggleCut() {
    const CameraKey* k = selected_ ? SceneCamera::KeyAt(*selected_) : nullptr;
    if (k) SceneCamera::SetCut(*selected_, !k->cut);
    dirty_ = true;
}

void CameraRow::StepFollow() {
    const CameraKey* k = selected_ ? SceneCamera::KeyAt(*selected_) : nullptr;
    if (!k) return;
    std::optional<int> next = 0;
    // Characters count from 0 here and from 1 on the button. With two characters the taps go none,
    // 0, 1, none; an index past the last character also steps to none.
    if (k->follow) next = *k->follow + 1 < SM::ValidCharsCount ? std::optional<int>(*k->follow + 1) : std::nullopt;
    SceneCamera::SetFollow(*selected_, next);
    dirty_ = true;
}

// The same button opens and closes the picker; it opens just for a selected key that still exists.
void CameraRow::OpenEase() {
    if (!picker || !selected_ || !SceneCamera::KeyAt(*selected_)) return;
    if (picker->IsOpen()) picker->Close();
    else picker->Open(*selected_);
}

void CameraRow::SetLookThrough(bool on) {
    if (look) look->Set(on);
    dirty_ = true;
}

// Looking through stays on after the finger lifts; the look-through button turns it off again.
void CameraRow::ScrubTo(float screenX) {
    if (ruler) ruler->ShowFrame(FrameAt(screenX));
    SetLookThrough(true);
    dirty_ = true;
}

void CameraRow::PressMark(size_t i) {
    const std::vector<CameraKey>& keys = SceneCamera::Keys();
    if (i >= keys.size()) return;
    // The frame is kept because it names the key for the whole drag. With dragTo_ empty, a tap
    // that does not move ends in ReleaseMark without moving the key.
    dragFrom_ = keys[i].frame;
    dragTo_.reset();
    SelectKey(keys[i].frame);
}

// Moves the mark and the text alone; SceneCamera is untouched until the release. The lower limit
// of 1 keeps a key off the ruler's frame 0, which is not a movie frame.
void CameraRow::DragMark(size_t i, float screenX) {
    if (!dragFrom_ || i >= marks.size()) return;
    dragTo_ = std::max(FrameAt(screenX), 1);
    marks[i]->offset.x = XOf(*dragTo_) - kMarkWidth * 0.5f;
    if (info) info->SetText("key " + std::to_string(*dragFrom_) + " > " + std::to_string(*dragTo_));
}

void CameraRow::ReleaseMark(size_t) {
    // The drag is copied and cleared before the checks, so each early return leaves no drag
    // behind. dirty_ then puts the mark back on its key: one dragged from 10 onto an occupied 40
    // returns to 10.
    const std::optional<int> from = dragFrom_, to = dragTo_;
    dragFrom_.reset();
    dragTo_.reset();
    dirty_ = true;
    // The key moves once, when the finger lifts: one drag is one undo step.
    if (!from || !to || *from == *to) return;
    if (SceneCamera::KeyAt(*to)) {
        DebugDisplay::DisplayWarning("frame " + std::to_string(*to) + " has a camera key already");
        return;
    }
    if (!SceneCamera::MoveKey(*from, *to)) return;
    selected_ = *to;
    if (ruler) ruler->ShowFrame(*to);
}

// The hooks capture the position in `marks`, not a key, so the same mark serves whichever key
// currently has that position in the list.
engine::UIButton* CameraRow::MakeMark(size_t i) {
    auto* m = engine::GameObject::Create("CameraKey_" + std::to_string(i + 1), bar->gameObject())
                  ->AddComponent<engine::UIButton>();
    m->anchor = Anchor::Left;
    m->size = Vec2(kMarkWidth, 20);
    m->fontSize = 11;
    m->ownsDrag = true;
    m->depth = 1;
    m->onPress = [this, i](const engine::PointerEvent&) { PressMark(i); };
    m->onDrag = [this, i](const engine::PointerEvent& e) { DragMark(i, e.position.x); };
    m->onRelease = [this, i](const engine::PointerEvent&) { ReleaseMark(i); };
    m->gameObject()->AddComponent<Tooltip>()->action = "A camera key: tap selects it, a drag moves it in time";
    return m;
}

// Marks are made when keys outnumber them and are kept for reuse: going from five keys to three
// hides the last two. It needs `bar`, the parent of new marks.
void CameraRow::Rebuild() {
    const std::vector<CameraKey>& keys = SceneCamera::Keys();
    while (marks.size() < keys.size()) marks.push_back(MakeMark(marks.size()));
    for (size_t i = 0; i < marks.size(); ++i) {
        engine::UIButton* m = marks[i];
        const bool used = i < keys.size();
        if (m->gameObject()->activeSelf() != used) m->gameObject()->SetActive(used);
        if (!used) continue;
        const CameraKey& k = keys[i];
        m->offset.x = XOf(k.frame) - kMarkWidth * 0.5f;
        // Selection wins over the cut colour, so a selected cut is told apart by the cut button,
        // which Refresh lights.
        m->color = selected_ == k.frame ? kSelectedColour : k.cut ? kCutColour : kMarkColour;
        m->pressedColor = kSelectedColour;
        m->caption = k.follow ? std::to_string(*k.follow + 1) : "";
        m->textColor = Vec4(0.05f, 0.05f, 0.08f, 1.0f);
    }
}

// The order matters: a selection whose key is gone is dropped first, since the picker closes when
// its frame is no longer the selected one, and the closed picker in turn drops the pending
// handles.
void CameraRow::Refresh() {
    if (selected_ && !SceneCamera::KeyAt(*selected_)) selected_.reset();
    if (picker && picker->IsOpen() && (!selected_ || picker->frame != *selected_)) picker->Close();
    // A handle drag cut short by the picker closing is dropped.
    if (picker && !picker->IsOpen()) pendingBezier.reset();
    if (picker && picker->IsOpen()) picker->Refresh();
    Rebuild();
    const std::vector<CameraKey>& keys = SceneCamera::Keys();
    const CameraKey* k = selected_ ? SceneCamera::KeyAt(*selected_) : nullptr;
    if (info) {
        std::string text = keys.empty()       ? "camera: no keys"
                           : keys.size() == 1 ? "camera: 1 key"
                                              : "camera: " + std::to_string(keys.size()) + " keys";
        if (k) {
            // The key's place in the list gives its number: the third of five keys, at frame 40,
            // reads "key 3/5 @40".
            const auto at = std::find_if(keys.begin(), keys.end(), [&](const CameraKey& c) { return c.frame == k->frame; });
            text = "key " + std::to_string(at - keys.begin() + 1) + "/" + std::to_string(keys.size()) + " @" +
                   std::to_string(k->frame);
        }
        info->SetText(text);
    }
    if (easeBtn) easeBtn->caption = k && IsEaseKind(k->ease) ? std::string(EaseName(static_cast<EaseKind>(k->ease))) : "ease";
    if (cutBtn) cutBtn->color = k && k->cut ? kOn : kOff;
    if (followBtn) {
        followBtn->caption = k && k->follow ? "follow " + std::to_string(*k->follow + 1) : "follow";
        followBtn->color = k && k->follow ? kOn : kOff;
    }
    if (lookBtn) lookBtn->color = LookingThrough() ? kOn : kOff;
}

void CameraRow::LateUpdate() {
    // A selection belongs to the scene it was made in.
    if (shownScene_ != SM::SceneName) {
        shownScene_ = SM::SceneName;
        selected_.reset();
        dirty_ = true;
    }
    // The keys change through undo, a scene read or another control too: compare with the last
    // shown (a few keys; nothing is allocated while they stay).
    const int total = TimeRuler::MovieFrames();
    // During a mark's drag the redraw waits, because Rebuild would put the mark back on its key's
    // stored frame. Changes made meanwhile are still caught afterwards, as the shown copies stay
    // old.
    if (!dragFrom_ && (dirty_ || shownKeys_ != SceneCamera::Keys() || shownTotal_ != total ||
                       shownLooking_ != LookingThrough())) {
        shownKeys_ = SceneCamera::Keys();
        shownTotal_ = total;
        shownLooking_ = LookingThrough();
        // Cleared before Refresh, so a request raised during the redraw survives to the next
        // frame.
        dirty_ = false;
        Refresh();
        // The buttons that act on a key show with a selected key, the steps with any key.
        View::Refresh();
    }
}

// `ruler` must not be null. `camera` may be: then there is no rig and no look-through, and
// SetKeyHere returns at once.
CameraRow* BuildCameraRow(TimeRuler* ruler, engine::Camera* camera) {
    // Right under the ruler's bar, as wide.
    engine::GameObject* root = MakeControl<engine::UIWidget>("CameraRow", ruler->gameObject())->gameObject();
    auto* row = root->AddComponent<CameraRow>();
    row->ruler = ruler;
    row->camera = camera;
    row->view = camera ? camera->gameObject()->GetComponent<zoomer>() : nullptr;
    if (camera) {
        row->look = camera->gameObject()->AddComponent<LookThrough>();
        row->look->camera = camera;
        row->look->view = row->view;
        row->look->shownFrame = [ruler] { return MovieFrameOf(ruler); };
    }

    auto* bar = MakeControl<engine::UIButton>("CameraRowBar", root);
    bar->color = bar->pressedColor = Vec4(0.12f, 0.1f, 0.16f, 0.85f);
    bar->ownsDrag = true;
    bar->onPress = [row](const engine::PointerEvent& e) { row->ScrubTo(e.position.x); };
    bar->onDrag = [row](const engine::PointerEvent& e) { row->ScrubTo(e.position.x); };
    // XOf takes its width from the bar and MakeMark hangs the marks on it, so it has to be set
    // before the first Refresh.
    row->bar = bar;

    auto* info = MakeControl<engine::UILabel>("CameraKeyInfo", root);
    info->fontSize = 14;
    info->align = engine::UILabel::Align::Right;
    row->info = info;

    // The buttons under the row, from the left of the ruler's field to the row's end.
    RowButton(root, "CameraKeyBtn")->onClick = [row] { row->SetKeyHere(); };
    RowButton(root, "CamPrevKeyBtn")->onClick = [row] { row->StepKey(-1); };
    RowButton(root, "CamNextKeyBtn")->onClick = [row] { row->StepKey(1); };
    row->easeBtn = RowButton(root, "CamEaseBtn");
    row->easeBtn->onClick = [row] { row->OpenEase(); };
    row->cutBtn = RowButton(root, "CamCutBtn");
    row->cutBtn->onClick = [row] { row->ToggleCut(); };
    row->followBtn = RowButton(root, "CamFollowBtn");
    row->followBtn->onClick = [row] { row->StepFollow(); };
    RowButton(root, "CamDelKeyBtn")->onClick = [row] { row->DeleteSelected(); };
    row->lookBtn = RowButton(root, "LookThroughBtn");
    row->lookBtn->onClick = [row] { row->SetLookThrough(!row->LookingThrough()); };

    row->picker = BuildKeyTimingPicker(root, "CamEasePicker", CameraKeyTimings(row), 176.0f);

    // The row starts hidden, after its controls are built; the view rules decide when it shows.
    root->SetActive(false);
    return row;
}

}  // namespace zendra
