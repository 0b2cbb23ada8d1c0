#pragma once
// One character's motion over a recording, sampled headless from its data alone: the queue over
// the clip library (played by the playback core as the movie capture plays it, in the paths
// mode's smooth walk through the queue) and its path record (the root's place and heading).
// Sample k is the character after k + 1 steps, the movie's frame k + 1.

#include <vector>

#include "animation/PlaybackCore.h"
#include "core/Records.h"
#include "engine/MathUtil.h"

namespace zendra {

struct CharacterTrack {
    std::vector<BoneRots> rots;                // local rotations, bone-number order
    std::vector<engine::Vec3> spinePos;        // bone 0's local position
    std::vector<engine::Vec3> rootPosition;    // the character object, world space
    std::vector<engine::Quat> rootRotation;    // world space
};

// `handleTilt`: the x and z Euler angles (degrees) of the character's position handle, which an
// entry that stands still keeps; `startPosition` and `startRotation` where the character stands
// before its first entry places it.
CharacterTrack SampleCharacterTrack(const PlaybackQueue& queue, const PlaybackMode& mode, const AnimsPath& path,
                                    engine::Vec2 handleTilt, const engine::Vec3& startPosition,
                                    const engine::Quat& startRotation, int frames);

}  // namespace zendra
