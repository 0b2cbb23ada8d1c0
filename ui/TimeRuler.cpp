/*
 * Scrubs through the movie: a press or drag on the bar, or a typed number, becomes a frame, and
 * ShowFrame() poses the active characters as they stand at that frame. Each pose is sampled from
 * the remembered starting places, not from the pose shown before, so scrubbing backwards works
 * like scrubbing forwards. Those places are kept until the ruler is disabled or the number of
 * characters changes. Update() relabels the ruler when the movie's length changes and keeps the
 * marker on the frame, while BuildTimeRuler() creates and connects the widgets.
 */
#include "ui/TimeRuler.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <string>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "capture/CharacterTrack.h"
#include "core/ICharPosCtrlr.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "ui/ControlLayout.h"

namespace zendra {

namespace {

constexpr float kBarWidth = 560.0f;  // UI units
constexpr int kTicks = 6;

// Keeps roster order and leaves out inactive characters; ShowFrame() matches starts_ to this list
// by index.
std::vector<AnimsController*> Characters() {
    std::vector<AnimsController*> out;
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i) {
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        if (c && c->gameObject()->activeInHierarchy()) out.push_back(c);
    }
    return out;
}

std::string Seconds(int frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", static_cast<double>(frame) / TimeRuler::kFramesPerSecond);
    return buf;
}

}  // namespace

// The movie is as long as its longest character; with no characters it is 0.
int TimeRuler::MovieFrames() {
    int total = 0;
    for (AnimsController* c : Characters()) total = std::max(total, c->TotalFrames());
    return total;
}

int TimeRuler::FrameAt(float screenX) const {
    if (!bar) return 0;
    const engine::Vec4 r = bar->ScreenRect();
    // Example: on a bar starting at x 100 and 560 wide, x 380 gives 0.5, which is frame 120 of
    // 240. A drag past either end is clamped to the first or last frame, and a bar without width
    // gives 0.
    const float f = r.z > 0.0f ? (screenX - r.x) / r.z : 0.0f;
    return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(MovieFrames())));
}

void TimeRuler::ShowFrame(int f) {
    // Playback and recording pose the characters themselves, so a scrub must not interfere.
    if (TimelineClass::Play || TimelineClass::RecordVideo) return;
    const std::vector<AnimsController*> chars = Characters();
    frame = std::clamp(f, 0, MovieFrames());
    // Taken before the loop below moves anyone. Taking them on each call would make the last
    // scrubbed place the new start, and the characters would drift along their paths.
    if (starts_.size() != chars.size()) {
        starts_.clear();
        for (AnimsController* c : chars) starts_.push_back({c->gameObject()->transform().position(), c->gameObject()->transform().rotation()});
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        AnimsController* c = chars[i];
        // Used for a path id outside the table; declared before the reference so that it outlives
        // it.
        const AnimsPath none;
        const AnimsPath& path = c->AnimCtrlrID >= 0 && c->AnimCtrlrID < static_cast<int>(SM::AnimsPaths.size())
                                    ? SM::AnimsPaths[static_cast<size_t>(c->AnimCtrlrID)]
                                    : none;
        engine::Vec2 tilt(0.0f);
        if (c->PosCtrlr) {
            const engine::Vec3 e = c->PosCtrlr->gameObject()->transform().eulerAngles();
            tilt = engine::Vec2(e.x, e.z);
        }
        // Frame 0 is the scene before the movie's first step: the first entry's key frame 0.
        const CharacterTrack track = SampleCharacterTrack(c->Queue(), PlaybackMode{false, false}, path, tilt,
                                                          starts_[i].position, starts_[i].rotation, std::max(frame, 1));
        // Nothing was sampled, so this character stays as it is.
        if (track.rots.empty()) continue;
        // The track's last entry is the wanted frame. A null bone is skipped but still uses up its
        // index, so rotations and bones stay paired.
        for (size_t b = 0; b < c->bones.size(); ++b)
            if (c->bones[b]) c->bones[b]->localRotation = track.rots.back()[b];
        if (c->bones[0]) c->bones[0]->localPosition = track.spinePos.back();
        c->gameObject()->transform().SetPosition(track.rootPosition.back());
        c->gameObject()->transform().SetRotation(track.rootRotation.back());
    }
    if (info) info->SetText("frame " + std::to_string(frame) + " / " + std::to_string(MovieFrames()) + "   " + Seconds(frame));
    // Writes back the clamped frame: 999 typed for a 240-frame movie turns into 240.
    if (input) input->SetValue(std::to_string(frame));
}

void TimeRuler::Layout(int total) {
    shownTotal_ = total;
    for (int k = 0; k < static_cast<int>(ticks.size()); ++k) {
        // Multiplied before dividing, since k / 5 alone would be 0 for all but the last tick. A
        // total of 7 gives 0, 1, 2, 4, 5 and 7.
        const int f = total * k / (kTicks - 1);
        ticks[static_cast<size_t>(k)]->SetText(std::to_string(f) + " | " + Seconds(f));
    }
    // Only the text is capped when the movie got shorter; frame itself keeps its value.
    if (info) info->SetText("frame " + std::to_string(std::min(frame, total)) + " / " + std::to_string(total) + "   " +
                            Seconds(std::min(frame, total)));
}

void TimeRuler::Update() {
    const int total = MovieFrames();
    if (total != shownTotal_) Layout(total);
    if (marker && bar) {
        const float at = total > 0 ? static_cast<float>(std::min(frame, total)) / static_cast<float>(total) : 0.0f;
        // Half the marker's width is taken off to centre it on the frame: 6 wide, it sits at -3
        // for frame 0 and at 557 for the last one.
        marker->offset.x = at * kBarWidth - marker->size.x * 0.5f;
    }
}

void TimeRuler::OnDisable() {
    // Leaving the paths mode: the next scrub starts from where the characters then stand.
    starts_.clear();
}

TimeRuler* BuildTimeRuler(engine::GameObject* ui) {
    using engine::Anchor;
    using engine::Vec2;
    engine::GameObject* root = engine::GameObject::Create("TimeRuler", ui);
    auto* frameW = root->AddComponent<engine::UIWidget>();
    frameW->anchor = Anchor::Bottom;
    // The camera row lies under the bar; the frame's field and text below that.
    frameW->offset = Vec2(-40, 56);
    frameW->size = Vec2(kBarWidth, 108);
    auto* ruler = root->AddComponent<TimeRuler>();

    auto* bar = MakeControl<engine::UIButton>("TimeRulerBar", root);
    // FrameAt() measures the drawn bar, while the ticks and marker are placed by kBarWidth; with
    // different widths a press would land beside its label.
    assert(bar->size.x == kBarWidth && "BuildTimeRuler: the bar's row must be as wide as the ruler");
    bar->color = bar->pressedColor = engine::Vec4(0.1f, 0.12f, 0.15f, 0.85f);
    bar->ownsDrag = true;
    bar->onPress = [ruler](const engine::PointerEvent& e) { ruler->ShowFrame(ruler->FrameAt(e.position.x)); };
    bar->onDrag = [ruler](const engine::PointerEvent& e) { ruler->ShowFrame(ruler->FrameAt(e.position.x)); };
    ruler->bar = bar;

    auto* marker = engine::GameObject::Create("TimeRulerMarker", bar->gameObject())->AddComponent<engine::UIButton>();
    marker->anchor = Anchor::Left;
    marker->size = Vec2(6, 28);
    marker->color = engine::Vec4(0.95f, 0.6f, 0.2f, 1.0f);
    marker->interactive = false;
    ruler->marker = marker;

    for (int k = 0; k < kTicks; ++k) {
        auto* t = engine::GameObject::Create("Tick_" + std::to_string(k), root)->AddComponent<engine::UILabel>();
        t->anchor = Anchor::TopLeft;
        t->size = Vec2(100, 18);
        // Six ticks make five gaps of 112 units. Taking off half the label's width centres it, so
        // tick 1 starts at 62.
        t->offset = Vec2(kBarWidth * static_cast<float>(k) / (kTicks - 1) - 50.0f, 0);
        t->fontSize = 13;
        ruler->ticks.push_back(t);
    }

    auto* input = MakeControl<engine::UITextInput>("TimeRulerFrameInput", root);
    input->fontSize = 17;
    input->characterLimit = 6;
    input->defaultText = "frame";
    input->onSubmit = [ruler](const std::string& text) {
        int f = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), f);
        // The whole text must be a number: "12a", an empty field or a value too large for int is
        // refused. "-5" passes, and ShowFrame() clamps it to 0.
        const bool number = r.ec == std::errc() && r.ptr == text.data() + text.size();
        ruler->ShowFrame(number ? f : ruler->frame);  // not a number: the shown frame again
    };
    ruler->input = input;

    auto* info = engine::GameObject::Create("TimeRulerInfo", root)->AddComponent<engine::UILabel>();
    info->anchor = Anchor::TopLeft;
    info->offset = Vec2(100, -70);
    info->size = Vec2(300, 32);
    info->fontSize = 17;
    info->align = engine::UILabel::Align::Left;
    ruler->info = info;

    root->SetActive(false);
    return ruler;
}

}  // namespace zendra
