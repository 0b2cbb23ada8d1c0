#pragma once
// The pose handles of the character template, added to a character built by BuildCharacter.
//
//   IK targets (TargForIK): limb targets at the feet, knees, hands and elbows; neckTarg, chestTarg
//     and hipsTarg bend the trunk; the aim handles (headEyesTarg, headUpTarg, chestFwdTarg,
//     hipsFwdTarg, cogSideTarg, cogFwdTarg and the four hand-prop handles) turn one bone towards
//     a point ahead of it. Each target rests on its chain's end point, beside it under the same
//     parent, and hangs under the rig root while dragged.
//   The body handle (GrabBody) on spine_Bone; bone pickers (RotateParentBone) on the limb, head and
//     tail bones; the mirror sign on the floor between the feet.
//   TargsHider groups: head = the two head aim handles, right / left prop = that hand's prop
//     handles, body = the trunk and centre-of-gravity aim handles.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace zendra {

class AnimsController;

struct PoseHandleRow {
    const char* name;
    const char* end;      // path of the chain's end point below floor_Bone
    int chainLength;      // the end point and its parents, up the rig
    int group;            // 0 none, 1 head, 2 right prop, 3 left prop, 4 body
};

// Every IK target of the template, in the order they are made.
const std::vector<PoseHandleRow>& PoseHandleRows();

// Adds the handles, the solver, TargsHider and CollidersSwithcher to a character object.
void AddPoseHandles(engine::GameObject* character);

// The centre handle on the character's number label: pressing the number selects the character
// in every mode (it stays pressable in the paths mode) and does nothing else.
void AddCentreHandle(engine::GameObject* label);

// After the character's controller has registered: every handle learns its character index and
// the character's solver, the joint markers are made, and the transformation pad gets its default.
void ConnectPoseHandles(AnimsController& character);

}  // namespace zendra
