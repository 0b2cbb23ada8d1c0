/*
 * Plays a queue step by step without a scene and stores, after each step, the bone pose and the
 * root placement in four parallel vectors. QueuePlayback supplies the pose and the cursor, while
 * RootPlacement turns the cursor and the path record into a position and heading. State carries
 * over between steps, so the samples have to be made in order.
 */
#include "capture/CharacterTrack.h"

#include "paths/QuadBezier.h"

namespace zendra {

namespace {

// The character's world placement while it plays, as the path controller and the position
// handle put it.
struct RootPlacement {
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::Identity();
    QuadBezier curve;

    void Face(const engine::Vec3& target) {
        engine::Vec3 d = target - position;
        // A target closer than about 1e-6 gives no usable direction, so the previous rotation
        // stays.
        if (glm::dot(d, d) > 1e-12f && glm::length(d) >= 1e-9f) rotation = engine::LookRotation(d, engine::Vec3(0, 1, 0));
    }
    // The path controller's MoveObjOnSpline.
    void OnSpline(float resolution, int point) {
        if (!(resolution > 0.0f)) point = 0;
        float p = static_cast<float>(point);
        // The position trails the point it faces by one step: at resolution 10, point 5 stands at
        // 0.4 and looks at 0.5. Point 1 stands on the start and looks at 0.1; point 0 stands there
        // too but keeps its rotation.
        position = point < 2 ? curve.Evaluate(0.0f) : curve.Evaluate((p - 1.0f) / resolution);
        if (point > 0) Face(curve.Evaluate(p / resolution));
    }
    // Entering entry `entry`: on its curve's start, or on its node with its heading.
    void Enter(const PlaybackQueue& queue, const PlaybackCursor& cursor, const AnimsPath& path, engine::Vec2 tilt) {
        int entry = cursor.currAnim;
        if (!queue.HasEntry(entry)) return;
        size_t s = static_cast<size_t>(SplineStartNode(queue, entry));
        const auto& nodes = path.PathNodePoses;
        if (queue.entries[static_cast<size_t>(entry)].OnPath) {
            for (size_t k = 0; k < 3; ++k)
                if (s + k < nodes.size()) curve.nodes[k] = nodes[s + k];
            OnSpline(cursor.smoothSplineResolution, 1);
        } else if (s < nodes.size() && static_cast<size_t>(entry) < path.RotsY.size()) {
            // Placement needs both a node and a heading; when either is missing, the character
            // stays where the previous entry left it.
            position = nodes[s];
            rotation = engine::QuatFromEuler(engine::Vec3(tilt.x, path.RotsY[static_cast<size_t>(entry)], tilt.y));
        }
    }
};

}  // namespace

CharacterTrack SampleCharacterTrack(const PlaybackQueue& queue, const PlaybackMode& mode, const AnimsPath& path,
                                    engine::Vec2 handleTilt, const engine::Vec3& startPosition,
                                    const engine::Quat& startRotation, int frames) {
    CharacterTrack track;
    const size_t n = frames > 0 ? static_cast<size_t>(frames) : 0;
    track.rots.reserve(n);
    track.spinePos.reserve(n);
    track.rootPosition.reserve(n);
    track.rootRotation.reserve(n);

    QueuePlayback play(queue, mode);
    RootPlacement root;
    root.position = startPosition;
    root.rotation = startRotation;
    root.Enter(queue, play.cursor(), path, handleTilt);
    PlaybackPose pose = play.pose();
    if (!play.hasPose()) pose.rots.fill(engine::Identity());
    for (size_t k = 0; k < n; ++k) {
        play.Step();
        const PlaybackStep& step = play.lastStep();
        // A new entry loads its curve first, because OnSpline on the next line evaluates whatever
        // curve is loaded.
        if (step.entryChanged) root.Enter(queue, play.cursor(), path, handleTilt);
        if (step.onPath) root.OnSpline(play.cursor().smoothSplineResolution, step.pathPoint);
        // Steps without a pose repeat the last one; before the first pose, the bone rotations are
        // identity.
        if (play.hasPose()) pose = play.pose();
        track.rots.push_back(pose.rots);
        track.spinePos.push_back(pose.spinePos);
        track.rootPosition.push_back(root.position);
        track.rootRotation.push_back(root.rotation);
    }
    return track;
}

}  // namespace zendra
