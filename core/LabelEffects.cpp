/*
 * Drives two timed effects on a label. TurnOffByTime holds its label at full opacity from the
 * moment it is enabled, then fades it and deactivates its own object. RunningText types its text
 * out one unit at a time, removes it from the front, and starts over. It cuts the text as UTF-16
 * and converts each visible slice back to UTF-8 for the label.
 */
#include "core/LabelEffects.h"


#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/World.h"

namespace zendra {
namespace {
// Lengths and offsets count UTF-16 code units, so the text is kept as UTF-16.
std::u16string ToU16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0) {
            n = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            n = 2;
            cp = c & 0x1F;
        }
        // A sequence cut off by the end of the string becomes U+FFFD and consumes one byte, which
        // keeps the loop below inside the string.
        if (i + n > s.size()) {
            n = 1;
            cp = 0xFFFD;
        }
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string ToU8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone half of a pair, cut by the running offset
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
}  // namespace

void TurnOffByTime::Awake() { lbl = gameObject()->GetComponent<engine::UILabel>(); }

// Restarts the full cycle on every enable, undoing the low opacity the last fade left.
void TurnOffByTime::OnEnable() {
    displayPhase = Phase::Display;
    displayLast = DisplayTime;
    DebugLblAlpha = 1.0f;
    if (lbl) lbl->SetAlpha(1.0f);
}

void TurnOffByTime::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime;
    if (displayPhase == Phase::Display) {
        if (displayLast > 0.0f)
            displayLast -= dt;
        else
            displayPhase = Phase::FadeOut;
    } else if (displayPhase == Phase::FadeOut) {
        // The fade ends at 0.1 or below, not at zero; deactivating the object hides the remainder.
        if (DebugLblAlpha > 0.1f) {
            DebugLblAlpha -= dt * FadeOutSpeed;
            if (lbl) lbl->SetAlpha(DebugLblAlpha);
        } else {
            displayPhase = Phase::TurnedOff;
            gameObject()->SetActive(false);
        }
    }
}

// Forgets the label only if it sits on this object; a pointer to another object's label is kept.
void TurnOffByTime::OnDestroy() {
    if (lbl && lbl->gameObject() == gameObject()) lbl = nullptr;
}

void RunningText::Start() {
    if (!mLabel) {
        mLabel = gameObject()->GetComponent<engine::UILabel>();
        if (mLabel) {
            mLabel->supportEncoding = false;
            mText = ToU16(mLabel->text());
        }
    }
    // 20 characters per second give 0.05 s per step; zero or less falls back to 0.1 s, avoiding a
    // division by zero.
    delay = charsPerSecond > 0 ? 1.0f / static_cast<float>(charsPerSecond) : 0.1f;
    mSpaces.clear();
}

void RunningText::Update() { Step(engine::Time::unscaledTime); }

void RunningText::Show(const std::u16string& s) {
    if (mLabel) mLabel->SetText(ToU8(s));
}

// For "abc" the label shows "a", "ab", "abc", then "bc" and "c" with growing padding, then padding
// alone.
void RunningText::Step(float now) {
    int len = static_cast<int>(mText.size());
    if (mOffset < len) {
        if (now >= mNextChar) {
            // Counted from now, so a late call adds one unit and does not catch up.
            mNextChar = now + delay;
            ++mOffset;
            Show(mText.substr(0, static_cast<size_t>(mOffset)));
        }
    } else if (mStartOffset < len) {
        if (now >= mNextChar) {
            mSpaces += mSpase;
            mSpaces += mSpase;
            mNextChar = now + delay;
            ++mStartOffset;
            // By now mOffset equals the text length, so the slice is everything from mStartOffset
            // on.
            Show(mText.substr(static_cast<size_t>(mStartOffset), static_cast<size_t>(mOffset - mStartOffset)) + mSpaces);
        }
    } else {
        // Resets without touching the label or the timer; empty text lands here on every call.
        mOffset = 0;
        mStartOffset = 0;
        mSpaces.clear();
    }
}

}  // namespace zendra
