#include "animation/PlaybackCore.h"

#include <algorithm>
#include <optional>

#include "animation/PoseBlend.h"

namespace zendra {

const AnimClass* PlaybackQueue::Clip(int entry) const {
    if (!HasEntry(entry)) return nullptr;
    int id = entries[static_cast<size_t>(entry)].AnimId;
    return id >= 0 && id < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(id)].get() : nullptr;
}

int PlaybackQueue::FramesCount(int entry) const {
    const AnimClass* clip = Clip(entry);
    return clip ? clip->FramesCount() : 0;
}

int PassInbetweens(const PlaybackQueue& queue, int entry) {
    const AnimClass* clip = queue.Clip(entry);
    if (!clip) return 0;
    int count = queue.entries[static_cast<size_t>(entry)].InbetwCount;
    if (clip->TimingList.empty()) return clip->FramesCount() * count;
    int sum = 0;
    for (int k = 0; k < clip->FramesCount(); ++k) sum += SegmentInbetweens(count, clip->Timing(k).duration);
    return sum;
}

int SegmentInbetweens(const PlaybackQueue& queue, const PlaybackCursor& cursor) {
    const AnimClass* clip = queue.Clip(cursor.currAnim);
    if (!clip) return 0;
    int count = queue.entries[static_cast<size_t>(cursor.currAnim)].InbetwCount;
    if (clip->TimingList.empty()) return count;
    return SegmentInbetweens(count, clip->Timing(cursor.currFrameInd).duration);
}

float SplineResolution(const PlaybackQueue& queue, int entry) {
    if (!queue.HasEntry(entry)) return 0.0f;
    const AnimStruct& e = queue.entries[static_cast<size_t>(entry)];
    float n = static_cast<float>(queue.FramesCount(entry));
    return n + static_cast<float>(e.CyclesCount * PassInbetweens(queue, entry));
}

int SplineStartNode(const PlaybackQueue& queue, int entry) {
    int start = 0;
    for (int k = 0; k < entry && k < queue.Count(); ++k)
        if (queue.entries[static_cast<size_t>(k)].OnPath) start += 2;
    return start;
}

int TotalFrames(const PlaybackQueue& queue) {
    int total = 0;
    for (int k = 0; k < queue.Count(); ++k) {
        total += queue.entries[static_cast<size_t>(k)].CyclesCount * PassInbetweens(queue, k);
    }
    return total;
}

void EnterEntry(const PlaybackQueue& queue, int entry, bool placing, PlaybackCursor& cursor) {
    cursor.currAnim = entry;
    if (!queue.HasEntry(entry)) return;
    const AnimStruct& e = queue.entries[static_cast<size_t>(entry)];
    cursor.cyclesLeft = e.CyclesCount;
    if (placing && e.OnPath) {
        cursor.smoothCurrPoint = 0;
        cursor.smoothSplineResolution = SplineResolution(queue, entry);
    }
}

namespace {

// At the end of a segment: the next key frame, or at the clip's end the next cycle or entry.
// Returns whether another entry (or the same one again) was entered.
bool AdvanceQueue(const PlaybackQueue& queue, const PlaybackMode& mode, bool placing, PlaybackCursor& c) {
    int n = queue.FramesCount(c.currAnim);
    if (c.currFrameInd < n - 1) {
        c.prevAmin = c.currAnim;
        ++c.currFrameInd;
        return false;
    }
    bool entered = false;
    int before = c.cyclesLeft--;
    if (before <= 1) {
        int last = queue.Count() - 1;
        if (c.currAnim >= last) {
            c.prevAmin = c.currAnim;
            if (!mode.singleAnimation) {
                EnterEntry(queue, 0, placing, c);
                entered = true;
            }
        } else if (!mode.singleAnimation) {
            c.prevAmin = c.currAnim;
            EnterEntry(queue, c.currAnim + 1, placing, c);
            entered = true;
        }
    }
    c.currFrameInd = 0;
    c.nextFrameInd = 0;
    return entered;
}

// The key frame the next segment moves towards; past the clip's last frame it wraps to frame 0,
// so the last segment of a clip runs from its last frame back to its first.
void AdvanceNextFrame(const PlaybackQueue& queue, PlaybackCursor& c) {
    int n = queue.FramesCount(c.currAnim);
    if (c.nextFrameInd < n - 1) {
        ++c.nextFrameInd;
    } else {
        c.currFrameInd = n - 1;
        c.nextFrameInd = 0;
    }
}

// A segment lasts InbetwCount + 1 steps: the counter shows 0, 1, ..., InbetwCount.
void AdvanceCounter(const PlaybackQueue& queue, const PlaybackMode& mode, bool placing, PlaybackCursor& c,
                    PlaybackStep& step) {
    int inbetweens = SegmentInbetweens(queue, c);
    if (c.inbetwNum < static_cast<float>(inbetweens)) {
        c.inbetwNum += 1.0f;
    } else {
        c.inbetwNum = 0.0f;
        step.entryChanged = AdvanceQueue(queue, mode, placing, c);
        AdvanceNextFrame(queue, c);
    }
}

// The first entry after `entry` (wrapping, `entry` itself last) whose clip has frames.
std::optional<int> NextEntryWithFrames(const PlaybackQueue& queue, int entry) {
    int n = queue.Count();
    for (int k = 1; k <= n; ++k) {
        int e = ((entry + k) % n + n) % n;
        if (queue.FramesCount(e) > 0) return e;
    }
    return std::nullopt;
}

bool KeyFramePose(const AnimClass& clip, int frame, PlaybackPose& out) {
    if (frame < 0 || frame >= clip.FramesCount()) return false;
    out.rots = clip.RotsFramesList[static_cast<size_t>(frame)];
    out.spinePos = clip.PosFramesList[static_cast<size_t>(frame)];
    out.keyFrame = true;
    out.frame = frame;
    return true;
}

}  // namespace

PlaybackStep StepPlayback(const PlaybackQueue& queue, const PlaybackMode& mode, bool placing,
                          PlaybackCursor& cursor) {
    PlaybackStep step;
    if (queue.FramesCount(cursor.currAnim) == 0) {
        // An entry whose clip has no frames (its file was missing) lasts no time when the queue
        // walks on; alone, or repeated, there is nothing to play.
        std::optional<int> next;
        if (!mode.singleAnimation) next = NextEntryWithFrames(queue, cursor.currAnim);
        if (!next) return step;
        step.played = true;
        step.entryChanged = true;
        cursor.inbetwNum = 0.0f;
        cursor.prevAmin = cursor.currAnim;
        EnterEntry(queue, *next, placing, cursor);
        cursor.currFrameInd = 0;
        cursor.nextFrameInd = 0;
        AdvanceNextFrame(queue, cursor);
    } else {
        step.played = true;
        AdvanceCounter(queue, mode, placing, cursor, step);
    }

    // Only smooth playback travels along a path; stepped playback keeps the entry's start.
    if (!mode.stepped && queue.HasEntry(cursor.currAnim) &&
        queue.entries[static_cast<size_t>(cursor.currAnim)].OnPath) {
        step.onPath = true;
        step.pathPoint = cursor.smoothCurrPoint++;
    }
    return step;
}

bool SamplePose(const PlaybackQueue& queue, const PlaybackCursor& cursor, bool stepped, PlaybackPose& out) {
    const AnimClass* to = queue.Clip(cursor.currAnim);
    if (!to || to->FramesCount() == 0) return false;
    const int inbetweens = SegmentInbetweens(queue, cursor);

    if (stepped) {
        // The current key frame for the first half of the segment, the next one after it.
        int half = inbetweens / 2;
        int frame = cursor.inbetwNum < static_cast<float>(half) ? cursor.currFrameInd : cursor.nextFrameInd;
        return KeyFramePose(*to, frame, out);
    }

    const AnimClass* from = queue.HasEntry(cursor.prevAmin) ? queue.Clip(cursor.prevAmin) : to;
    if (!from || from->FramesCount() == 0) from = to;
    // An index may fall outside a clip when two entries of different lengths meet; stay inside.
    int a = std::clamp(cursor.currFrameInd, 0, from->FramesCount() - 1);
    int b = std::clamp(cursor.nextFrameInd, 0, to->FramesCount() - 1);
    // A count of 0 (possible in a scene file) would make the factor 0 * inf; such a segment
    // lasts one step, which shows its start.
    float f = inbetweens > 0 ? cursor.inbetwNum * (1.0f / static_cast<float>(inbetweens)) : 0.0f;

    const BoneRots& ra = from->RotsFramesList[static_cast<size_t>(a)];
    const BoneRots& rb = to->RotsFramesList[static_cast<size_t>(b)];
    const engine::Vec3& pa = from->PosFramesList[static_cast<size_t>(a)];
    const engine::Vec3& pb = to->PosFramesList[static_cast<size_t>(b)];
    const KeyTiming& timing = to->Timing(std::clamp(cursor.currFrameInd, 0, to->FramesCount() - 1));
    if (timing.ease == EaseKind::Linear) {
        // Today's blend, to the bit.
        BlendBoneRots(ra, rb, f, out.rots);
        out.spinePos = pa + (pb - pa) * engine::Clamp01(f);
    } else if (timing.ease == EaseKind::Smooth) {
        // Through the key before the segment and the one after it, as the clip loops.
        int before = (a + from->FramesCount() - 1) % from->FramesCount();
        int after = (b + 1) % to->FramesCount();
        float t = engine::Clamp01(f);
        CatmullRomBoneRots(from->RotsFramesList[static_cast<size_t>(before)], ra, rb,
                           to->RotsFramesList[static_cast<size_t>(after)], t, out.rots);
        out.spinePos = CatmullRom(from->PosFramesList[static_cast<size_t>(before)], pa, pb,
                                  to->PosFramesList[static_cast<size_t>(after)], t);
    } else {
        // The eased factor may overshoot (back, elastic): the rotation and the root go past the key.
        float e = static_cast<float>(EaseFactor(timing, static_cast<double>(engine::Clamp01(f))));
        SlerpBoneRots(ra, rb, e, out.rots);
        out.spinePos = pa + (pb - pa) * e;
    }
    out.lerpFact = f;
    out.keyFrame = false;
    out.frame = 0;
    return true;
}

// ---- QueuePlayback ----

QueuePlayback::QueuePlayback(const PlaybackQueue& queue, const PlaybackMode& mode) : queue_(queue), mode_(mode) {
    Start();
}

void QueuePlayback::Start() {
    // As selecting entry 0 leaves a fresh controller: blending from the last entry, placed on
    // the first entry's path, showing its key frame 0.
    cursor_ = PlaybackCursor{};
    cursor_.nextFrameInd = queue_.FramesCount(0) > 1 ? 1 : 0;
    cursor_.prevAmin = queue_.Count() - 1;
    EnterEntry(queue_, 0, true, cursor_);
    last_ = PlaybackStep{};
    const AnimClass* clip = queue_.Clip(0);
    hasPose_ = clip && KeyFramePose(*clip, 0, pose_);
}

bool QueuePlayback::Step() {
    last_ = StepPlayback(queue_, mode_, true, cursor_);
    if (!last_.played) return false;
    if (SamplePose(queue_, cursor_, mode_.stepped, pose_)) hasPose_ = true;
    return true;
}

void QueuePlayback::SeekToStep(int n) {
    Start();
    for (int i = 0; i < n; ++i) Step();
}

}  // namespace zendra
