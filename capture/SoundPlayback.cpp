/*
 * Turns playback positions into sound positions and fills the device's buffer from the decoded
 * sound. QueueFrameOf yields a frame number and SampleOfFrame the sample where that frame starts.
 * Fill compares the published clock with its own cursor, picks a speed, and lets MixSound write
 * the block and move the cursor on.
 */
#include "capture/SoundPlayback.h"

#include <algorithm>
#include <cmath>

#include "animation/PlaybackCore.h"

namespace capture {

// Frame 45 at 48000 Hz starts at 45 * 48000 / 30 = 72000; at 11025 Hz frame 1 starts at 367.5, so
// the result stays fractional.
double SampleOfFrame(long frame, int rate) {
    return static_cast<double>(std::max(0L, frame)) * static_cast<double>(rate) / kPlaybackFps;
}

long QueueFrameOf(const zendra::PlaybackQueue& queue, int currAnim, int cyclesLeft, int currFrameInd,
                  float inbetwNum) {
    if (!queue.HasEntry(currAnim)) return 0;
    long frame = 0;
    for (int k = 0; k < currAnim; ++k) {
        const zendra::AnimStruct& e = queue.entries[static_cast<size_t>(k)];
        frame += static_cast<long>(queue.FramesCount(k)) * e.CyclesCount * e.InbetwCount;
    }
    // Example: 4 key frames, 7 in-betweens and 3 cycles with 2 left, standing at key frame 2 with
    // counter 3: one cycle of 28 frames is done, plus 2 * 7 + 3 = 17, which gives 45 beyond the
    // earlier entries.
    const zendra::AnimStruct& e = queue.entries[static_cast<size_t>(currAnim)];
    const long perCycle = static_cast<long>(queue.FramesCount(currAnim)) * e.InbetwCount;
    // Clamped so that 0 cycles left still counts as the last cycle and not as one past the end of
    // the entry.
    const int cyclesDone =
        std::clamp(static_cast<int>(e.CyclesCount) - cyclesLeft, 0, std::max(0, e.CyclesCount - 1));
    const long inCycle = static_cast<long>(std::max(0, currFrameInd)) * e.InbetwCount +
                         static_cast<long>(std::clamp(inbetwNum, 0.0f, static_cast<float>(e.InbetwCount)));
    return frame + cyclesDone * perCycle + std::min(inCycle, std::max(0L, perCycle - 1));
}

void MixSound(std::span<float> out, int channels, const SoundTrack& sound, double& cursor, double speed) {
    if (channels <= 0) return;
    const size_t frames = out.size() / static_cast<size_t>(channels);
    const size_t have = sound.Frames();
    const float* s = sound.samples.data();
    for (size_t i = 0; i < frames; ++i) {
        float l = 0, r = 0;
        if (cursor >= 0 && have > 0 && cursor < static_cast<double>(have)) {
            const size_t a = static_cast<size_t>(cursor);
            const size_t b = std::min(a + 1, have - 1);
            const float t = static_cast<float>(cursor - static_cast<double>(a));
            l = s[2 * a] + (s[2 * b] - s[2 * a]) * t;
            r = s[2 * a + 1] + (s[2 * b + 1] - s[2 * a + 1]) * t;
        }
        float* o = out.data() + i * static_cast<size_t>(channels);
        if (channels == 1) {
            o[0] = 0.5f * (l + r);
        } else {
            o[0] = l;
            o[1] = r;
            for (int c = 2; c < channels; ++c) o[c] = 0;
        }
        cursor += speed;
    }
    std::fill(out.begin() + static_cast<long>(frames * static_cast<size_t>(channels)), out.end(), 0.0f);
}

void SoundFollower::Start(std::shared_ptr<const SoundTrack> sound, int rate, double startSample) {
    sound_ = std::move(sound);
    rate_ = rate;
    cursor_ = startSample;
    fresh_ = true;
    seek_.store(false, std::memory_order_relaxed);
    clock_.store(startSample, std::memory_order_relaxed);
}

void SoundFollower::Fill(std::span<float> out, int channels) {
    if (!sound_ || rate_ <= 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    // The acquire pairs with the release in Seek: a block that sees the flag also sees that Seek's
    // clock value or a later one.
    const bool seek = seek_.exchange(false, std::memory_order_acquire);
    const double clock = clock_.load(std::memory_order_relaxed);
    // At 48000 Hz a lag of 4800 samples (0.1 s) lies between the limits of 2400 and 24000 and
    // gives speed 1 + 4800 / 12000 = 1.4.
    const double behind = clock - cursor_;  // samples the sound lags the clock
    double speed = 1.0;
    if (seek)
        cursor_ = clock;
    else if (fresh_)
        fresh_ =
            false;  // the first block starts exactly at the start frame, whatever the clock did meanwhile
    else if (std::abs(behind) > kJumpSeconds * rate_)
        cursor_ = clock;
    else if (std::abs(behind) > kInSyncSeconds * rate_)
        speed = std::clamp(1.0 + behind / (kCatchUpSeconds * rate_), 0.25, 4.0);
    MixSound(out, channels, *sound_, cursor_, speed);
}

}  // namespace capture
