#pragma once
// A character's path handles: three node handles, a row of markers along the curve between them,
// and the curve that playback evaluates. The object is named "PathController_" + character index;
// that index links it to the character's path record.

#include <array>
#include <vector>

#include "core/IPathController.h"
#include "engine/MathUtil.h"
#include "paths/QuadBezier.h"

namespace engine {
class GameObject;
}

namespace zendra {

class PathNode;

class PathController : public IPathController {
public:
    using Template = engine::GameObject* (*)(engine::GameObject* parent);

    Template NodeTemplate = nullptr;   // node handle; a plain object with a box collider when unset
    Template PointTemplate = nullptr;  // curve marker; a plain object when unset
    std::vector<PathNode*> PathNodes;
    int PathResolution = 4;  // markers made = PathResolution * 3
    int inbPoints = 0;
    std::vector<engine::GameObject*> points;
    std::array<engine::Vec3, 3> nodesOfSpline{};  // world space, when the curve was last built
    QuadBezier spline;

    void Awake() override;
    void Start() override { MakeHandles(); }
    void OnDestroy() override;

    // Handles and markers; runs once (before the first frame, or at the first call that needs them).
    void MakeHandles();
    void ShowPaths(int intShow);
    void ShowControllers(bool show);
    void UpdatePathVisPoints(bool byUser);
    void UpdatePath(bool byUser);
    void SetNodesPos(const std::array<engine::Vec3, 3>& nodesPoses) override;
    void MoveObjOnSpline(float wholeResolution, engine::GameObject* obj, int point) const override;

    // Character index from the object's name, or -1 when the name carries none.
    int CharacterIndex() const;

private:
    bool made_ = false;
    int token_ = 0;
    bool subscribed_ = false;
};

}  // namespace zendra
