#pragma once
// The timing of one key frame: how playback eases from it into the next key and how long that
// segment lasts, as pure functions. A key of defaults (linear, duration 1) plays exactly as a clip
// without timing always has, so old clips and their files keep their motion to the bit.
//
// Easing factors follow the Penner formulas (t and the result both in [0, 1] at the ends; back and
// elastic overshoot in between); the cubic Bézier is CSS's cubic-bezier(x1, y1, x2, y2).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zendra {

// Byte values are stored in clip files: never renumber. Families come in threes (in, out, in-out).
enum class EaseKind : uint8_t {
    Linear = 0,
    Hold = 1,    // the key's pose until the segment's last step, then the next key
    Smooth = 2,  // Catmull-Rom through the neighbouring keys
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
    Bezier = 33,
};
inline constexpr int kEaseKindCount = 34;

// The picker's families in order; a Penner family holds three kinds, the others one.
struct EaseFamily {
    std::string_view name;  // "linear", "sine", ... "bezier"
    EaseKind first;
    int kinds;  // 1, or 3 for in / out / in-out
};
inline constexpr std::array<EaseFamily, 14> kEaseFamilies{{
    {"hold", EaseKind::Hold, 1},           {"linear", EaseKind::Linear, 1},
    {"smooth", EaseKind::Smooth, 1},       {"sine", EaseKind::SineIn, 3},
    {"quad", EaseKind::QuadIn, 3},         {"cubic", EaseKind::CubicIn, 3},
    {"quart", EaseKind::QuartIn, 3},       {"quint", EaseKind::QuintIn, 3},
    {"expo", EaseKind::ExpoIn, 3},         {"circ", EaseKind::CircIn, 3},
    {"back", EaseKind::BackIn, 3},         {"elastic", EaseKind::ElasticIn, 3},
    {"bounce", EaseKind::BounceIn, 3},     {"bezier", EaseKind::Bezier, 1},
}};
// Index into kEaseFamilies of the family that holds `kind`.
int EaseFamilyOf(EaseKind kind);
// The kind after `kind` in picker order (families, then in / out / in-out), wrapping.
EaseKind NextEaseKind(EaseKind kind, int direction = 1);

// "linear", "hold", "smooth", "ease-in-sine", "ease-out-bounce", "ease-in-out-back",
// "cubic-bezier"; and back (nullopt for a name that is none of these).
std::string_view EaseName(EaseKind kind);
std::optional<EaseKind> EaseFromName(std::string_view name);
inline bool IsEaseKind(uint8_t value) { return value < kEaseKindCount; }

struct KeyTiming {
    static constexpr float kMinDuration = 0.25f;
    static constexpr float kMaxDuration = 8.0f;

    EaseKind ease = EaseKind::Linear;
    float duration = 1.0f;  // times the queue entry's in-between count, kMinDuration to kMaxDuration
    // CSS cubic-bezier handles (x1, y1, x2, y2); x in [0, 1], y free. Read only by EaseKind::Bezier.
    std::array<float, 4> bezier{0.25f, 0.1f, 0.25f, 1.0f};

    bool IsDefault() const { return ease == EaseKind::Linear && duration == 1.0f; }
    bool operator==(const KeyTiming&) const = default;
};

// The eased factor of `kind` at segment factor t in [0, 1]: exactly 0 at t <= 0 and 1 at t >= 1.
// Smooth answers t (its curve is in the keys, not the factor); Bezier needs its handles (below).
double EaseFactor(EaseKind kind, double t);
// CSS cubic-bezier: y of the curve at x = t, with the curve's parameter solved to 1e-6 in x.
double CubicBezierAt(const std::array<float, 4>& handles, double t);
// EaseFactor or CubicBezierAt, by the timing's kind.
double EaseFactor(const KeyTiming& timing, double t);

// The in-betweens of a segment whose key has `duration`, in an entry of `entryInbetweens`: the
// entry's count itself at duration 1, otherwise the nearest whole count, at least 1.
int SegmentInbetweens(int entryInbetweens, float duration);
// `duration` brought into [kMinDuration, kMaxDuration] (1 for a value that is not a number).
float ClampDuration(float duration);

}  // namespace zendra
