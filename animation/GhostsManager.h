#pragma once
// The two ghosts: translucent copies of the active character that show the key frame before
// (ghost 0) and after (ghost 1) the current one. They take the active character's geometry, rig
// offsets, props, place and heading; while a limb is dragged they show only that limb.

#include <array>
#include <memory>
#include <vector>

#include "animation/AnimsController.h"
#include "core/Enums.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace zendra {

// The class-wide state of GhostsManager, with its initial values.
struct GhostsManagerState {
    std::vector<engine::GameObject*> GhostGO;
    std::vector<engine::Transform*> GhostPos;
    bool GhostPrevOn = false;  // the user wants ghost 0
    bool GhostNextOn = false;  // the user wants ghost 1
    BodyPart lastSelectedBodyPart = BodyPart::none;
    int ghostsPersType = 0;
    bool _ghostPrevActive = false;
    bool _ghostNextActive = false;
};

class GhostsManager : public engine::Component {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline GhostsManagerState state;
    using Template = engine::GameObject* (*)(engine::GameObject* parent);
    using Pieces = std::array<engine::GameObject*, Constansts::SkinnedGeoCount>;

    Template GhostTemplate = nullptr;  // same rig and geometry pieces as a character
    std::shared_ptr<engine::Material> PrevGhostMtl;
    std::shared_ptr<engine::Material> PrevGhostTxMtl;
    std::shared_ptr<engine::Material> NextGhostTxMtl;
    std::shared_ptr<engine::Material> NextGhostMtl;
    std::vector<AnimsController::Bones> bonesOfGhost;  // per ghost, bone-number order
    std::vector<Pieces> ghostGeos;                     // per ghost, geometry-name order
    BodyPart selectedBodyPart = BodyPart::torso;
    engine::GameObject* InitSelBone = nullptr;

    static inline std::vector<engine::GameObject*>& GhostGO = state.GhostGO;
    static inline std::vector<engine::Transform*>& GhostPos = state.GhostPos;
    static inline bool& GhostPrevOn = state.GhostPrevOn;  // the user wants ghost 0
    static inline bool& GhostNextOn = state.GhostNextOn;  // the user wants ghost 1
    static inline BodyPart& lastSelectedBodyPart = state.lastSelectedBodyPart;
    // Character type whose geometry and rig offsets the ghosts carry.
    static inline int& ghostsPersType = state.ghostsPersType;

    static bool GhostPrevActive() { return _ghostPrevActive; }
    static bool GhostNextActive() { return _ghostNextActive; }
    static void SetGhostPrevActive(bool v);
    static void SetGhostNextActive(bool v);

    void Awake() override;
    void Start() override { MakeGhosts(); }
    void OnDestroy() override;

    // Builds both ghosts from GhostTemplate (once).
    void MakeGhosts();
    void ShowGhostPart(int charInd, engine::GameObject* sender);
    void SetMtlsToGhosts(int ghostInd);
    void SetMtlsToGhosts() {
        SetMtlsToGhosts(0);
        SetMtlsToGhosts(1);
    }

    static void Reset();

private:
    static void SetGhostActive(int g, bool v);
    static inline bool& _ghostPrevActive = state._ghostPrevActive;
    static inline bool& _ghostNextActive = state._ghostNextActive;
    int token_ = 0;
    bool subscribed_ = false;
};

}  // namespace zendra
