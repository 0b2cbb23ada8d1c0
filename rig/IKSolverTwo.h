#pragma once
// Cyclic coordinate descent of one limb chain towards a target, one joint per try, from the end
// point backwards. `SolveCcd` is the pure core over a flat snapshot of the chain; `IKSolverTwo` is
// the character's solver that reads its chain's transforms, runs the core and writes the joints'
// local rotations back.

#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zendra {

struct CcdResult {
    int tries = 0;     // tries run (at most maxTries)
    int turns = 0;     // tries that turned a joint
    bool arrived = false;  // stopped because the end point was within the threshold
};

// The chain, root first, end point last; each element is the parent of the next and the scales
// along it are uniform, so turning a joint rigidly turns everything after it about that joint.
// positions and rotations: world space, updated in place. target: world space.
CcdResult SolveCcd(std::span<engine::Vec3> positions, std::span<engine::Quat> rotations, const engine::Vec3& target,
                   int maxTries, float posThreshSq);

class IKSolverTwo : public engine::Component {
public:
    engine::GameObject* target = nullptr;       // its own object when unset at start
    std::vector<engine::Transform*> joints;     // root first, end point last
    int CharInd = 0;
    static constexpr float IK_POS_THRESH = 1e-7f;  // squared world distance
    static constexpr int MAX_IK_TRIES = 60;

    void Start() override;
    CcdResult Solve();

private:
    // Scratch, sized once per chain length: a solve allocates nothing.
    std::vector<engine::Vec3> pos_;
    std::vector<engine::Quat> rot_;
};

}  // namespace zendra
