#pragma once
// The scene's sound under playback, without the audio device: where in the sound a playback
// frame lies (frame k at k/30 s, the movie's clock), where a character's queue stands as a frame
// number, and the mixing of the decoded sound into the device's buffer. The sound follows the
// playback clock that the main thread publishes: the audio thread plays on from where it is and
// runs a little faster or slower to stay with the clock, and jumps when it is far off (a pause in
// the drawing, a slow frame), so wall-clock drift never adds up.

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>

#include "capture/SoundTrack.h"

namespace zendra {
struct PlaybackQueue;
}

namespace capture {

constexpr int kPlaybackFps = 30;  // playback frames per second of sound, as in the movie

// First sample (per channel) of playback frame `frame` (0-based; negative counts as 0) at `rate` Hz.
double SampleOfFrame(long frame, int rate);

// The 0-based frame of the queue's movie at which a character stands: the frames of the entries
// before `currAnim`, the cycles already played of this one, then key frame `currFrameInd` and the
// in-between counter. 0 for an empty queue or an entry outside it.
long QueueFrameOf(const zendra::PlaybackQueue& queue, int currAnim, int cyclesLeft, int currFrameInd,
                  float inbetwNum);

// Fills `out` (whole frames of `channels` interleaved floats) from `sound` starting at sample
// `cursor` (per channel, fractional: linear interpolation), `speed` samples per output frame;
// advances `cursor`. Past the sound's end it writes silence. Stereo goes to one channel as the
// mean of the two, to more than two as the first two with the rest silent.
void MixSound(std::span<float> out, int channels, const SoundTrack& sound, double& cursor, double speed);

// The sound's player: Start and SetClock on the main thread, Fill on the audio thread.
class SoundFollower {
public:
    // Seconds of difference to the clock above which the sound jumps to it.
    static constexpr double kJumpSeconds = 0.5;
    // The sound catches up with the clock over about this time (it runs at most 4x or 1/4 speed).
    static constexpr double kCatchUpSeconds = 0.25;
    // Within this the sound counts as in step and plays at its own speed (the clock moves in
    // steps of a frame, the device in blocks).
    static constexpr double kInSyncSeconds = 0.05;

    // `sound` at `rate` Hz, from sample `startSample`. No Fill may run meanwhile.
    void Start(std::shared_ptr<const SoundTrack> sound, int rate, double startSample);
    // Where the playback clock is now, in samples per channel.
    void SetClock(double sample) { clock_.store(sample, std::memory_order_relaxed); }
    // The clock jumped (the queue started over): the next block starts there.
    void Seek(double sample) {
        clock_.store(sample, std::memory_order_relaxed);
        seek_.store(true, std::memory_order_release);
    }
    // One device block; silence when nothing was started.
    void Fill(std::span<float> out, int channels);

    double Cursor() const { return cursor_; }  // for tests; audio thread only otherwise

private:
    std::shared_ptr<const SoundTrack> sound_;
    int rate_ = 0;
    double cursor_ = 0;
    bool fresh_ = false;  // no block played since Start
    std::atomic<double> clock_{0};
    std::atomic<bool> seek_{false};
};

}  // namespace capture
