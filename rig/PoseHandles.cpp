/*
 * Equips a character's rig with everything the user presses to pose it. AddPoseHandles first
 * creates the extra aim points, then one IK target for each table row whose end point is found,
 * and after that turns existing bones into the body handle and the bone pickers. The targets share
 * one IKSolverTwo, and their groups are collected in TargsHider. ConnectPoseHandles comes last,
 * once the character has its index, and writes that index into the solver and handles. Bones are
 * looked up by path below the rig object, and a path that is not found is skipped.
 */
#include "rig/PoseHandles.h"

#include "animation/AnimsController.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "rig/GrabBody.h"
#include "rig/HandleLook.h"
#include "rig/IKSolverTwo.h"
#include "rig/PickCharacter.h"
#include "rig/RotateParentBone.h"
#include "rig/TargForIK.h"
#include "rig/TargsHider.h"

namespace zendra {

namespace {

using engine::Vec3;
using engine::Vec4;

// Paths are relative to the rig object. They must be defined above kAimPoints, which copies them
// during static initialisation.
const std::string kHips = "spine_Bone/hips_Bone";
const std::string kChest = "spine_Bone/chest_Bone";
const std::string kHead = "spine_Bone/chest_Bone/neck_Bone/head_Bone";

// Points ahead of a bone that its aim handles pull on (bone-local, world units of a human type).
struct AimPoint {
    std::string parent;
    const char* name;
    Vec3 at;
};
// Each name here is also the last part of one path in PoseHandleRows. Renaming a point in only one
// of the two tables makes that row's lookup fail, and its handle is then left out.
const AimPoint kAimPoints[] = {
    {kHead, "headEyes_ik", {0.0f, 0.28f, 0.55f}},
    {kHead, "headUp_ik", {0.0f, 0.75f, 0.0f}},
    {kChest, "chestFwd_ik", {0.0f, 0.12f, 0.5f}},
    {kHips, "hipsFwd_ik", {0.0f, -0.05f, 0.5f}},
    {kHips, "hips_ik", {0.0f, -0.35f, 0.0f}},
    {"spine_Bone", "cogSide_ik", {0.55f, 0.0f, 0.0f}},
    {"spine_Bone", "cogFwd_ik", {0.0f, 0.0f, 0.55f}},
    {"spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R/rHandProp", "rPropUp_ik", {0.0f, 0.35f, 0.0f}},
    {"spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R/rHandProp", "rPropFwd_ik", {0.0f, 0.0f, 0.35f}},
    {"spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L/lHandProp", "lPropUp_ik", {0.0f, 0.35f, 0.0f}},
    {"spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L/lHandProp", "lPropFwd_ik", {0.0f, 0.0f, 0.35f}},
};

// Colours by kind, distinct from the path handles (magenta nodes, blue position handle).
const Vec4 kLimbColour{1.0f, 0.45f, 0.1f, 1.0f};   // orange: feet, knees, hands, elbows
const Vec4 kTrunkColour{1.0f, 0.85f, 0.1f, 1.0f};  // yellow: neck, chest, hips
const Vec4 kAimColour{0.1f, 0.85f, 1.0f, 1.0f};    // cyan: the aim handles of the groups
const Vec4 kBodyColour{0.2f, 1.0f, 0.3f, 1.0f};    // green: the body handle
const Vec4 kPickColour{0.75f, 0.45f, 1.0f, 1.0f};  // violet: bone pickers

// World units: the cubes are small, the pick boxes a little larger (the screen-space pick
// radius decides presses; the boxes serve ray casts and the joint markers).
constexpr float kTargSize = 0.11f;
constexpr float kAimSize = 0.09f;
constexpr float kBodySize = 0.15f;
constexpr float kPickSize = 0.07f;

// Bones that a press picks for the twist control, with the child bone whose middle is the pick
// point (empty: the bone's own middle is half-way to nothing, i.e. its origin lifted by `lift`).
struct Picker {
    int bone;
    int towards;  // bone number of the next bone, or -1
};
// The numbers index Constansts::ByteBoneNames. {5, 7} puts the pick point of bone 5 half-way to
// bone 7, while {11, -1} has no next bone and takes a fixed offset.
const Picker kPickers[] = {{5, 7},  {6, 8},  {7, 14}, {8, 13}, {9, 11},
                           {10, 12}, {11, -1}, {12, -1}, {4, -1}, {17, 18}, {18, -1}};

// RigName is cut by its last character before the lookup. AddPoseHandles takes a null result as a
// character without a rig and adds nothing.
engine::Transform* Rig(engine::GameObject* character) {
    return character->transform().Find(Constansts::RigName.substr(0, Constansts::RigName.size() - 1));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A row's chainLength counts the end point itself, and its group picks the colour, the
// cube size and the TargsHider list.
const std::vector<PoseHandleRow>& PoseHandleRows() {
    static const std::vector<PoseHandleRow> rows = {
        {"footTarg_R", "spine_Bone/hips_Bone/thigh_Bone_R/shin_Bone_R/foot_r_ik", 3, 0},
        {"footTarg_L", "spine_Bone/hips_Bone/thigh_Bone_L/shin_Bone_L/foot_l_ik", 3, 0},
        {"kneeTarg_R", "spine_Bone/hips_Bone/thigh_Bone_R/shin_Bone_R", 2, 0},
        {"kneeTarg_L", "spine_Bone/hips_Bone/thigh_Bone_L/shin_Bone_L", 2, 0},
        {"armTarg_R", "spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R/rHandProp", 3, 0},
        {"armTarg_L", "spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L/lHandProp", 3, 0},
        {"elbowTarg_R", "spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R", 2, 0},
        {"elbowTarg_L", "spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L", 2, 0},
        {"neckTarg", "spine_Bone/chest_Bone/neck_Bone/head_Bone", 3, 0},
        {"chestTarg", "spine_Bone/chest_Bone/neck_Bone", 2, 0},
        {"hipsTarg", "spine_Bone/hips_Bone/hips_ik", 2, 0},
        {"headEyesTarg", "spine_Bone/chest_Bone/neck_Bone/head_Bone/headEyes_ik", 2, 1},
        {"headUpTarg", "spine_Bone/chest_Bone/neck_Bone/head_Bone/headUp_ik", 2, 1},
        {"handPropUpTarg", "spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R/rHandProp/rPropUp_ik", 2, 2},
        {"handPropFwdTarg", "spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R/rHandProp/rPropFwd_ik", 2, 2},
        {"lHandPropUpTarg", "spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L/lHandProp/lPropUp_ik", 2, 3},
        {"lHandPropFwdTarg", "spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L/lHandProp/lPropFwd_ik", 2, 3},
        {"chestFwdTarg", "spine_Bone/chest_Bone/chestFwd_ik", 2, 4},
        {"hipsFwdTarg", "spine_Bone/hips_Bone/hipsFwd_ik", 2, 4},
        {"cogSideTarg", "spine_Bone/cogSide_ik", 2, 4},
        {"cogFwdTarg", "spine_Bone/cogFwd_ik", 2, 4},
    };
    return rows;
}

// Meant to run once per character: a second call would add another solver and another set of
// handles, since only TargsHider and CollidersSwithcher are tested for first.
void AddPoseHandles(engine::GameObject* character) {
    engine::Transform* rig = Rig(character);
    if (!rig) return;
    // This loop must come before the rows are read, because the aim handles and hipsTarg look up
    // the points it creates.
    for (const AimPoint& a : kAimPoints) {
        if (engine::Transform* p = rig->Find(a.parent))
            engine::GameObject::Create(a.name, p->gameObject())->transform().localPosition = a.at;
    }

    // One solver serves all the targets; each target carries its own chain in jointsOfIt.
    auto* solver = character->AddComponent<IKSolverTwo>();
    auto* hider = character->GetComponent<TargsHider>();
    if (!hider) hider = character->AddComponent<TargsHider>();
    if (!character->GetComponent<CollidersSwithcher>()) character->AddComponent<CollidersSwithcher>();

    for (const PoseHandleRow& s : PoseHandleRows()) {
        engine::Transform* end = rig->Find(s.end);
        if (!end || !end->parent()) continue;
        std::vector<engine::Transform*> chain(static_cast<size_t>(s.chainLength));
        engine::Transform* t = end;
        // Fills from the back, so the chain reads root first, as SolveCcd expects. For footTarg_R
        // with length 3, slot 2 is foot_r_ik, slot 1 is shin_Bone_R and slot 0 is thigh_Bone_R. If
        // the parents run out early, the front slots stay null, and IKSolverTwo::Solve refuses a
        // chain with a null joint.
        for (int i = s.chainLength - 1; i >= 0 && t; --i, t = t->parent()) chain[static_cast<size_t>(i)] = t;
        // The target is made a sibling of its end point so that both use the same local space.
        // HandleLook::Refresh copies the local position only while the two parents are equal.
        engine::GameObject* go = engine::GameObject::Create(s.name, end->parent()->gameObject());
        go->transform().localPosition = end->localPosition;
        // The underscore matters: footTarg_R contains "Targ_" and counts as a limb, while neckTarg
        // does not and gets the trunk colour.
        const bool limb = std::string(s.name).find("Targ_") != std::string::npos;
        const Vec4 colour = s.group != 0 ? kAimColour : (limb ? kLimbColour : kTrunkColour);
        // The pick box is 0.16 for both kinds, wider than the 0.11 and 0.09 cubes.
        HandleLook* look = HandleLook::Make(go, colour, s.group != 0 ? kAimSize : kTargSize, 0.16f);
        look->restOn = end;
        auto* targ = go->AddComponent<TargForIK>();
        targ->Solver = solver;
        targ->ParentOfJoints = rig;
        targ->jointsOfIt = chain;
        targ->initParent = end->parent();
        switch (s.group) {
            case 1: hider->HeadTargs.push_back(go); break;
            case 2: hider->handPropTargs.push_back(go); break;
            case 3: hider->lHandPropTargs.push_back(go); break;
            case 4: hider->BodyTargs.push_back(go); break;
            default: break;
        }
        // Grouped handles start inactive, and those of group 0 are visible from the start.
        if (s.group != 0) go->SetActive(false);
    }

    // The body handle is the spine bone itself: its name selects the body group.
    if (engine::Transform* spine = rig->Find(Constansts::ByteBoneNames[0])) {
        // No new object is made for the handle: the bone itself moves to the handle layer and
        // receives the collider, and the cube becomes its child.
        HandleLook::Make(spine->gameObject(), kBodyColour, kBodySize, 0.2f);
        spine->gameObject()->AddComponent<GrabBody>()->Body = spine->gameObject();
    }
    for (const Picker& p : kPickers) {
        engine::Transform* bone = rig->Find(Constansts::ByteBoneNames[static_cast<size_t>(p.bone)]);
        if (!bone) continue;
        HandleLook* look = HandleLook::Make(bone->gameObject(), kPickColour, kPickSize, 0.12f);
        if (p.towards >= 0) {
            // If the next bone is not found, midOf stays null and Refresh leaves the box and cube
            // at the bone's origin.
            look->midOf = rig->Find(Constansts::ByteBoneNames[static_cast<size_t>(p.towards)]);
        } else {
            // End bones: the pick point sits a little along the bone (down for shins, up for the head).
            const Vec3 along = p.bone == 4 ? Vec3(0, 0.25f, 0) : (p.bone == 18 ? Vec3(0, 0, -0.1f) : Vec3(0, -0.18f, 0));
            // With midOf null, Refresh does not overwrite this offset, so setting it once is
            // enough. Box and cube take the same value to keep the pick point on the cube; bones
            // 11 and 12 use the last choice, 0.18 down.
            look->box->center = along;
            look->look->transform().localPosition = along;
        }
        bone->gameObject()->AddComponent<RotateParentBone>();
    }

    // The mirror sign: a bar across the floor between the feet, red on the character's right.
    engine::GameObject* sign = engine::GameObject::Create("MirrorSign", rig->gameObject());
    sign->layer = engine::Physics::kHandleLayer;
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* half = engine::GameObject::Create(side == 0 ? "R" : "L", sign);
        half->layer = engine::Physics::kHandleLayer;
        // With a cube of side 1, each half covers 0.01 to 0.31 from the centre, which leaves a gap
        // of 0.02 between them. A height of 0.02 centred at 0.01 rests the bar on the rig's zero
        // level.
        half->transform().localPosition = Vec3(side == 0 ? 0.16f : -0.16f, 0.01f, 0.0f);
        half->transform().localScale = Vec3(0.3f, 0.02f, 0.05f);
        half->AddComponent<engine::MeshFilter>()->mesh = HandleLook::Cube();
        // The halves share the mesh but need a material each, because the colour is stored in the
        // material.
        auto mtl = std::make_shared<engine::Material>();
        mtl->name = "MirrorSign";
        mtl->shader = "unlit";
        mtl->color = side == 0 ? Vec4(1.0f, 0.25f, 0.25f, 1.0f) : Vec4(0.3f, 0.5f, 1.0f, 1.0f);
        half->AddComponent<engine::MeshRenderer>()->SetMaterial(mtl);
    }
    hider->MirrorSign = sign;
}

// The label gets no HandleLook, so no cube is drawn on it. It must hang under the character's
// object, or ConnectPoseHandles will not find its PickCharacter and CharInd stays 0.
void AddCentreHandle(engine::GameObject* label) {
    label->layer = engine::Physics::kHandleLayer;
    label->AddComponent<engine::BoxCollider>()->size = Vec3(0.3f);
    label->AddComponent<PickCharacter>();
}

// Needs AnimCtrlrID to be final, as the index is copied and does not follow later changes.
void ConnectPoseHandles(AnimsController& character) {
    engine::GameObject* go = character.gameObject();
    const int id = character.AnimCtrlrID;
    auto* solver = go->GetComponent<IKSolverTwo>();
    if (solver) solver->CharInd = id;
    std::vector<TargForIK*> targs;
    go->GetComponentsInChildren<TargForIK>(targs, true);
    for (TargForIK* t : targs) {
        t->CharInd = id;
        // Points each target at the solver on this same object, whichever one it held before;
        // without a solver here the targets get null.
        t->Solver = solver;
    }
    std::vector<GrabBody*> bodies;
    go->GetComponentsInChildren<GrabBody>(bodies, true);
    for (GrabBody* b : bodies) b->CharInd = id;
    std::vector<PickCharacter*> pickers;
    go->GetComponentsInChildren<PickCharacter>(pickers, true);
    for (PickCharacter* p : pickers) p->CharInd = id;
}

}  // namespace zendra
