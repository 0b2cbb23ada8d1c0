#pragma once
// Queue stepping and pose sampling of one character's playback as pure functions over plain
// data. A cursor says where playback stands, StepPlayback moves it one fixed step on, SamplePose
// gives the 19 bone rotations and the spine position that a cursor shows. Nothing here reads the
// scene manager, the clip library's statics or the playback flags, and nothing allocates, so the
// controller, the movie capture and the exporters can all run it, headless and at any step.
//
// Contents: the data (PlaybackQueue, PlaybackMode, PlaybackCursor, PlaybackStep, PlaybackPose),
// entering an entry, the step, the sampler, queue-wide figures, and QueuePlayback, which plays a
// whole queue from its start the way a recording does.

#include <array>
#include <memory>
#include <span>

#include "animation/AnimClass.h"
#include "core/Constansts.h"
#include "core/Records.h"
#include "engine/MathUtil.h"

namespace zendra {

// One character's queue and the clip library its entries refer to.
struct PlaybackQueue {
    std::span<const AnimStruct> entries;
    std::span<const std::unique_ptr<AnimClass>> clips;  // indexed by AnimStruct::AnimId

    int Count() const { return static_cast<int>(entries.size()); }
    bool HasEntry(int entry) const { return entry >= 0 && entry < Count(); }
    // Clip of queue entry `entry`, or nullptr when the entry or its clip does not exist.
    const AnimClass* Clip(int entry) const;
    // Key frames of entry `entry`'s clip; 0 when there is no such clip.
    int FramesCount(int entry) const;
};

struct PlaybackMode {
    bool singleAnimation = true;  // repeat the current entry instead of walking the queue
    bool stepped = true;          // key frames only, no interpolation
};

// Where one character's playback stands; the fields are the controller's of the same names.
struct PlaybackCursor {
    int currAnim = 0;      // current queue entry
    int prevAmin = 0;      // queue entry whose clip the current segment blends from
    int currFrameInd = 0;  // 0-based key frame the segment starts at (clip of prevAmin)
    int nextFrameInd = 1;  // 0-based key frame the segment moves towards (clip of currAnim)
    float inbetwNum = 0.0f;  // in-between counter, 0 to the entry's InbetwCount
    int cyclesLeft = 1;      // repeats left of the current entry
    int smoothCurrPoint = 0;              // next path sample of a smooth entry on path
    float smoothSplineResolution = 0.0f;  // path samples of the current entry (W)
};

// What one step did beyond moving the cursor.
struct PlaybackStep {
    bool played = false;        // false: the current clip has no frames and nothing moved
    bool entryChanged = false;  // the queue moved on to entry cursor.currAnim
    bool onPath = false;        // a smooth step of an entry on path: the character goes to
    int pathPoint = 0;          // path sample pathPoint of smoothSplineResolution
};

// The pose a cursor shows: local rotations in bone-number order and the spine's local position.
struct PlaybackPose {
    BoneRots rots{};
    engine::Vec3 spinePos{0.0f};
    float lerpFact = 0.0f;  // smooth: the segment's factor, 0 to 1 (stepped: left as it was)
    bool keyFrame = false;  // stepped: the pose is key frame `frame` of the current clip
    int frame = 0;
};

// The in-betweens of one pass through entry `entry`'s clip: the sum over its keys of the entry's
// InbetwCount scaled by each key's duration (frames * InbetwCount for a clip of defaults).
int PassInbetweens(const PlaybackQueue& queue, int entry);
// The in-betweens of the segment `cursor` plays: the entry's count scaled by the duration of the
// current clip's key cursor.currFrameInd.
int SegmentInbetweens(const PlaybackQueue& queue, const PlaybackCursor& cursor);
// The path sample count of `entry`: n + CyclesCount * PassInbetweens, n its clip's frames.
float SplineResolution(const PlaybackQueue& queue, int entry);
// First path node of entry `entry`: two per earlier entry on path.
int SplineStartNode(const PlaybackQueue& queue, int entry);
// Steps a recording of the queue lasts: the sum of CyclesCount * PassInbetweens.
int TotalFrames(const PlaybackQueue& queue);

// Makes `entry` current: cyclesLeft takes its cycle count. With `placing` (the character is
// being placed, as while playing) an entry on path also restarts its path samples.
void EnterEntry(const PlaybackQueue& queue, int entry, bool placing, PlaybackCursor& cursor);

// One fixed step: the in-between counter, at a segment's end the key frame and the queue, and
// for a smooth entry on path the path sample. `placing` is passed on to EnterEntry. An entry
// whose clip has no frames is left at once when the queue walks on, and holds otherwise.
PlaybackStep StepPlayback(const PlaybackQueue& queue, const PlaybackMode& mode, bool placing,
                          PlaybackCursor& cursor);

// The pose of `cursor`: stepped, the nearer key frame of the current clip; smooth, the blend of
// the segment's two key frames, eased as the current clip's key cursor.currFrameInd says. False when there is nothing to show (no clip, no frames, a key
// frame outside the clip); `out` is then unchanged.
bool SamplePose(const PlaybackQueue& queue, const PlaybackCursor& cursor, bool stepped, PlaybackPose& out);

// A whole queue played from its first entry, as the movie capture plays it: Start() puts the
// cursor where selecting entry 0 does, and each Step() is one captured frame. Sample n of a
// recording is the pose after n steps (n from 1 to TotalFrames).
class QueuePlayback {
public:
    QueuePlayback(const PlaybackQueue& queue, const PlaybackMode& mode);

    void Start();
    // One step and its pose; false when nothing played (the pose is then the previous one).
    bool Step();
    // Start() and then n steps: the pose at fixed step n.
    void SeekToStep(int n);

    const PlaybackCursor& cursor() const { return cursor_; }
    const PlaybackStep& lastStep() const { return last_; }
    const PlaybackPose& pose() const { return pose_; }
    bool hasPose() const { return hasPose_; }

private:
    PlaybackQueue queue_;
    PlaybackMode mode_;
    PlaybackCursor cursor_;
    PlaybackStep last_;
    PlaybackPose pose_;
    bool hasPose_ = false;
};

}  // namespace zendra
