#pragma once
// The character template as a factory: builds one character's object tree.
//
//   <character>                  MeshController
//     floor_Bone                 rig root
//       spine_Bone/...           the 19 bones of Constansts::ByteBoneNames
//         .../shin_Bone_R/foot_r_ik, .../shin_Bone_L/foot_l_ik   foot IK points
//         .../head_Bone/hatSeat  HatSeat: the crown of the head shown now
//           hat                  hat (MeshFilter + MeshRenderer, hidden)
//         .../rHandProp, lHandProp   prop holders (MeshFilter + MeshRenderer, renderer off)
//         .../rEar, lEar         rigid ear pieces (MeshFilter + MeshRenderer)
//     body_geo ... tail_geo      seven SkinnedMeshRenderer pieces; tail_geo bound to tail01, tail02
//
// Bones start at the default type's rest offsets when the rig assembler is registered. A
// character (not a ghost) also gets its pose handles (rig/PoseHandles.h); the animation
// controller is added on top by the scene set-up, which then connects the handles.

namespace engine {
class GameObject;
}

namespace zendra {

engine::GameObject* BuildCharacter(engine::GameObject* parent);
// The same tree without the hat, for the two ghosts.
engine::GameObject* BuildGhost(engine::GameObject* parent);

}  // namespace zendra
