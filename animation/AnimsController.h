#pragma once
// One character's animation controller: its 19 bones, its clip queue and the place in it (entry
// and key frame). Editing (showing, stepping, inserting, deleting and storing key frames, undo) is
// in AnimsController.cpp; the fixed-step playback in AnimsControllerPlay.cpp.
//
// Add it to the character object after the rig is built: it finds its bones at creation under
// "floor_Bone/" + the bone paths. Key frames live in the shared clips of Anims, so two characters
// playing the same clip name edit the same frames.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "animation/AnimClass.h"
#include "animation/PlaybackCore.h"
#include "core/GameEventManager.h"
#include "core/Records.h"
#include "engine/Component.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace zendra {

class IPathController;
class ICharPosCtrlr;
class CollidersSwithcher;
class TargsHider;
class IShadowsCtrlr;

// The class-wide state of AnimsController, with its initial values.
struct AnimsControllerState {
    std::array<engine::Quat, Constansts::BonesCount> rotsForUndo = [] {
        std::array<engine::Quat, Constansts::BonesCount> r;
        r.fill(engine::Identity());
        return r;
    }();
    engine::Vec3 trForUndo{0.0f};
    bool undoTaken = false;  // a snapshot exists
};

class AnimsController : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline AnimsControllerState state;
    using Bones = std::array<engine::Transform*, Constansts::BonesCount>;

    // ---- Fields (set in the character template or by the scene manager) ----
    engine::GameObject* Root = nullptr;  // rig root "floor_Bone"
    engine::GameObject* CharNumText = nullptr;
    IPathController* PathCtrlr = nullptr;
    ICharPosCtrlr* PosCtrlr = nullptr;
    CollidersSwithcher* CollidersCtrlScript = nullptr;
    TargsHider* TargsHiderScript = nullptr;
    IShadowsCtrlr* ShadowsCtrlrScript = nullptr;
    engine::GameObject* JointsDisplayPanel = nullptr;
    engine::GameObject* JointDisplTemplate = nullptr;
    int AnimCtrlrID = 0;  // index in SM.AnimsControllers
    uint8_t PersType = 0;
    Bones bones{};  // bone-number order
    engine::GameObject* Hat = nullptr;
    std::vector<engine::Collider*> personColliders;
    std::vector<AnimStruct> AnimStructs;  // the clip queue

    int currFrameInd = 0;  // 0-based key frame of the current clip
    int nextFrameInd = 1;  // key frame playback moves towards
    int prevGhostFrameInd = 0;
    int nextGhostFrameInd = 0;
    int currAnim = 0;  // current queue entry
    int prevAmin = 0;  // queue entry the current segment blends from
    int cyclesLeft = 1;
    bool wasPlay = false;
    float smoothSplineResolution = 0.0f;  // path samples of the current entry (W)
    int smoothCurrPoint = 0;
    float inbetwNum = 0.0f;  // in-between counter, 0 to InbetwCount
    float lerpFact = 0.0f;   // 0 to 1

    // The one undo snapshot of the scene, shared by all characters.
    static inline std::array<engine::Quat, Constansts::BonesCount>& rotsForUndo = state.rotsForUndo;
    static inline engine::Vec3& trForUndo = state.trForUndo;
    static inline bool& undoTaken = state.undoTaken;  // a snapshot exists

    // ---- Properties ----
    AnimClass* CurrClip() const;  // clip of AnimStructs[currAnim], or nullptr
    int CurrAnimFramesCount() const;
    int CurrFrameNum() const { return currFrameInd; }
    int currentAnim() const { return currAnim; }
    const Bones& GetBones() const { return bones; }
    bool IsActiveCharacter() const;
    engine::Transform* SpineBone() const { return bones[0]; }
    engine::Transform* ChestBone() const { return bones[2]; }
    engine::Transform* HandPropBoneR() const { return bones[13]; }
    engine::Transform* HandPropBoneL() const { return bones[14]; }
    engine::Transform* EarBoneR() const { return bones[15]; }
    engine::Transform* EarBoneL() const { return bones[16]; }
    engine::Transform* TailBone1() const { return bones[17]; }
    engine::Transform* TailBone2() const { return bones[18]; }

    // ---- Event handlers ----
    void ChangeFrame(int increm);
    void PlusFrame(int frame);
    void DeleteFrame(int intParam);
    // Gives 0-based key `frame` of the current clip the timing `t` (kept in range), as one undo
    // step; `merge` folds it into the previous step when that was a timing change of the same key
    // (one drag). False when there is no such key or nothing changed.
    bool SetKeyTiming(int frame, const KeyTiming& t, bool merge = false);
    void GoToFrame(int frameNum);  // 1-based
    // The cursor at the start of key frame frameInd's segment (0-based), as a hand step leaves it.
    void RestAtKeyFrame(int frameInd);
    void TransformationStarted(int charInd, engine::GameObject* sender);
    void TransformationEnded(int charInd, engine::GameObject* sender);
    void UnDo(int intParam);

    // ---- Editing ----
    void SetPoseToIntFrame(int frameNum);
    void SetPoseToIntFrame(int frameNum, std::span<engine::Transform* const> bonesToSet);
    void StoreChangesOfAnimFrame();
    void SelectAnimation(int animInd);
    void AddAnimation(const std::string& animName);
    void ReplaceCurrentAnimation(const std::string& animName);
    void RemoveLastAnimStruct();

    // ---- Ghosts ----
    void CalculateGhostsFrameInds();
    void SetGhostsToIntFrame();

    // ---- Playback ----
    void SetCurrentAnim(int value);  // the currentAnim setter
    // One fixed step of playback (the playback core's step and pose, applied to the bones).
    void Play();
    void SetSplineResolution();
    int TotalFrames() const;
    // The queue over the clip library, and the playback state as the core's cursor.
    PlaybackQueue Queue() const;
    PlaybackCursor Cursor() const;
    void SetCursor(const PlaybackCursor& cursor);

    // ---- Lifecycle ----
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reset();
    // Puts the character's blob shadows under its body and feet.
    void UpdateShadow();

private:
    // Library index of the clip named animName, appending and reading it when absent.
    static int FindOrLoadClip(const std::string& animName);
    void FindBones();
    // The setter's effects beyond the cursor: the queue panel, the frame count, the placing.
    void EnteredEntry();
    void ApplyPose(const PlaybackPose& pose);
    void ShowKeyFramePose(const PlaybackPose& pose);

    // Subscriptions, in the order of Awake, dropped when the object goes away.
    std::array<int, 7> tokens_{};
    bool subscribed_ = false;
};

}  // namespace zendra
