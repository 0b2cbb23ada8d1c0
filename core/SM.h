#pragma once
// The scene manager: the scene's class-wide state and the registry of its catalogues, services
// and controllers; the interface keeps its own panels and buttons (ui/Panels.h). Index i of every
// per-character list is the same character. Character objects are pooled: a removed character is hidden, not destroyed.
//
// Operations live with the subsystem that owns them; each section below names its folder, and the
// definitions are in that folder's SM*.cpp files.

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "core/SkinPictures.h"
#include "engine/MathUtil.h"

namespace engine {
class GameObject;
class Transform;
class Texture;
class Component;
}  // namespace engine

namespace zendra {

class AnimsController;
class MeshController;
class SkinsGridCtrl;
class ObjectsStorer;
class HatsLoader;
class PhrasesStorer;
class CaptureCtrlr;
class ITrsRestorer;
class GhostsManager;
class PropsStorer;
class ISetFreeProp;

// The three templates of the scene: factories that build the object trees.
struct Templates {
    engine::GameObject* (*CharacterTemplate)(engine::GameObject* parent) = nullptr;
    engine::GameObject* (*PathCtrlrTemplate)(engine::GameObject* parent) = nullptr;
    engine::GameObject* (*CharPosTemplate)(engine::GameObject* parent) = nullptr;
};

// The class-wide state of SM, with its initial values.
struct SMState {
    engine::GameObject* TempTrsParent = nullptr;
    Templates TemplateS;
    std::vector<AnimsController*> AnimsControllers;
    std::vector<MeshController*> MeshControllers;
    std::vector<engine::Vec3> InitEulerRots;  // rest pose, degrees, 19 bones (empty until recorded)
    engine::Vec3 InitPos{0.0f};
    std::vector<engine::Vec3> EulerRotsCopied;
    engine::Vec3 PosCopied{0.0f};
    int ActiveAnimController = 0;
    SkinsGridCtrl* InAppSkinsCtrlr = nullptr;  // the built-in skins catalogue
    SkinPictures Pictures;
    ObjectsStorer* ObjectsStoreScript = nullptr;
    HatsLoader* HatsStoreScript = nullptr;
    PhrasesStorer* PhrasesStoreScript = nullptr;
    CaptureCtrlr* CaptureController = nullptr;
    std::vector<AnimsPath> AnimsPaths;
    std::vector<uint8_t> propTypes;
    std::vector<uint8_t> lHandPropTypes;
    bool SetRtHandProp = true;
    std::vector<uint8_t> HatTypes;
    engine::GameObject* FreeProp = nullptr;
    ISetFreeProp* FreePropScript = nullptr;  // the free prop's behaviour beside FreeProp
    uint8_t TypeOfObject = 0;
    bool SnapToFloor = true;
    ITrsRestorer* TrsRestore = nullptr;
    GhostsManager* ghostsManagerScript = nullptr;
    engine::GameObject* InitSelBoneStat = nullptr;
    bool InsertFrameByUser = false;
    EditModes EditMode = EditModes::AnimationEdit;
    PropsStorer* PropsStoreScript = nullptr;
    std::string EnvStoreDir = "c:";
    std::string ScreenshotPath = "c:";
    bool ScreenshotMaking = false;
    std::string ScenesPath;
    std::string SceneName;
    std::string landName;
    int ValidCharsCount = 0;
    std::shared_ptr<engine::Texture> TextureForSkinMesh;
    PickImageFor GetImageFor = PickImageFor::panorama;
    std::vector<engine::Transform*> BonesForNextFrameList;
    bool userChunkMap = false;
    bool sceneReady = false;
    bool wasTransform = false;
    int nextNameNumber = 0;
};

class SM {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline SMState state;
    // ---- State (declaration order of the scene manager) ----
    static inline engine::GameObject*& TempTrsParent = state.TempTrsParent;
    static inline Templates& TemplateS = state.TemplateS;
    static inline std::vector<AnimsController*>& AnimsControllers = state.AnimsControllers;
    static inline std::vector<MeshController*>& MeshControllers = state.MeshControllers;
    static inline std::vector<engine::Vec3>& InitEulerRots = state.InitEulerRots;  // rest pose, degrees, 19 bones (empty until recorded)
    static inline engine::Vec3& InitPos = state.InitPos;
    static inline std::vector<engine::Vec3>& EulerRotsCopied = state.EulerRotsCopied;
    static inline engine::Vec3& PosCopied = state.PosCopied;
    static inline int& ActiveAnimController = state.ActiveAnimController;

    static inline SkinsGridCtrl*& InAppSkinsCtrlr = state.InAppSkinsCtrlr;
    static inline SkinPictures& Pictures = state.Pictures;
    static inline ObjectsStorer*& ObjectsStoreScript = state.ObjectsStoreScript;
    static inline HatsLoader*& HatsStoreScript = state.HatsStoreScript;
    static inline PhrasesStorer*& PhrasesStoreScript = state.PhrasesStoreScript;
    static inline CaptureCtrlr*& CaptureController = state.CaptureController;

    static inline std::vector<AnimsPath>& AnimsPaths = state.AnimsPaths;
    static inline std::vector<uint8_t>& propTypes = state.propTypes;
    static inline std::vector<uint8_t>& lHandPropTypes = state.lHandPropTypes;
    static inline bool& SetRtHandProp = state.SetRtHandProp;
    static inline std::vector<uint8_t>& HatTypes = state.HatTypes;
    static inline engine::GameObject*& FreeProp = state.FreeProp;
    static inline ISetFreeProp*& FreePropScript = state.FreePropScript;
    static inline uint8_t& TypeOfObject = state.TypeOfObject;
    static inline bool& SnapToFloor = state.SnapToFloor;
    static inline ITrsRestorer*& TrsRestore = state.TrsRestore;
    static inline GhostsManager*& ghostsManagerScript = state.ghostsManagerScript;
    static inline engine::GameObject*& InitSelBoneStat = state.InitSelBoneStat;
    static inline bool& InsertFrameByUser = state.InsertFrameByUser;
    static inline EditModes& EditMode = state.EditMode;
    static inline PropsStorer*& PropsStoreScript = state.PropsStoreScript;
    static inline std::string& EnvStoreDir = state.EnvStoreDir;
    static inline std::string& ScreenshotPath = state.ScreenshotPath;
    static inline bool& ScreenshotMaking = state.ScreenshotMaking;
    static inline std::string& ScenesPath = state.ScenesPath;
    static inline std::string& SceneName = state.SceneName;
    static inline std::string& landName = state.landName;
    static inline int& ValidCharsCount = state.ValidCharsCount;
    static inline std::shared_ptr<engine::Texture>& TextureForSkinMesh = state.TextureForSkinMesh;
    static inline PickImageFor& GetImageFor = state.GetImageFor;
    static inline std::vector<engine::Transform*>& BonesForNextFrameList = state.BonesForNextFrameList;
    static inline bool& userChunkMap = state.userChunkMap;
    static inline bool& sceneReady = state.sceneReady;
    static inline bool& wasTransform = state.wasTransform;
    static inline int& nextNameNumber = state.nextNameNumber;

    // ---- Read-only properties ----
    static int CharactersCount() { return static_cast<int>(AnimsControllers.size()); }
    static AnimsController* CurrAnimController() {
        return AnimsControllers.empty() || ActiveAnimController < 0 ||
                       ActiveAnimController >= static_cast<int>(AnimsControllers.size())
                   ? nullptr
                   : AnimsControllers[static_cast<size_t>(ActiveAnimController)];
    }
    static bool SceneReady() { return sceneReady; }
    static const std::string& LandName() { return landName; }

    // Data folder + "/" + "Scenes".
    static std::string ComputeScenesPath();

    // Puts every static field above back to its initial value.
    static void Reset();

    // ---- Start-up (assembly/SMStartUp.cpp) and roster (ui/SMRoster.cpp; the bookkeeping on the
    // controllers in animation/SMCharacters.cpp, handles and colliders in rig/SMHandles.cpp) ----
    // At the scene manager's creation (`self` is its object) and before the first frame.
    static void StartUpAtCreation(engine::GameObject* self);
    static void StartUpBeforeFirstFrame();
    static void AddAnimsController(AnimsController* animCtrlr);
    static void AddCharachter(int charInd);
    static void DelCharachter();  // always the last character; character 0 only loses its queue
    static void SelectCharacter(int charInd);
    static void ClearScene();
    static void CreateFirstScene();
    static void NewScene();
    static void SaveSceneAndAnims();
    static void FillInitRotsAndPos();
    // Whether the characters' floating numbers show now: two characters or more, nothing playing,
    // recorded or shot, and not in the land mode.
    static bool CharDigitsShown();
    // Raises CharDigitsChanged: the interface shows or hides the numbers as CharDigitsShown says.
    static void ShowOrHideCharDigits();
    static void TogglePersonColliders(bool activate, bool activateCenter);
    static void TogglePersonColliders(bool activate);
    static void ShowHandles(bool show);
    static void TargetSelected(engine::GameObject* selectedTarg);
    static void AddCharByUser();
    static void DelCharByUser();
    // Switches the twist control and the transformation pad off (scene changes, removals).
    static void DisableTransformControls();

    // ---- Scene files (ui/SMSceneFiles.cpp; SetLandName in lands/SMLands.cpp) ----
    // The file is ScenesPath + "/" + fileName + ".sc2" (".sc1" is read when it exists).
    static void SaveSceneToFile(const std::string& fileName);
    // False when a red message told the user of a problem (missing, damaged or mended file).
    static bool ReadSceneFile(const std::string& fileName);
    // Also renames the land chunk's file and shows the name in the land browser.
    static void SetLandName(const std::string& value);

    // ---- Queue editing (animation/SMQueue.cpp) ----
    // All act on the active character's queue unless a character index is given.
    static void AddNewAnimation();
    static void AddAnimation(const std::string& animName);
    static void RemoveLastAnim();
    static void SetCycleCount(int increm);
    static void SetInbetwCount(int increm);
    static void ClearCharacterAnims(int charInd);
    // Drops library clip animInd when no entry plays it, moving later AnimIds down by one.
    static void RemoveAnimation(int animInd);
    // True when some entry of some character object plays a clip of that name (i.e. it is used).
    static bool CheckIfAnimUnused(const std::string& animName);
    static void DisplayCurrAnimation();

    // ---- Pose operations and ghosts (animation/SMPose.cpp, animation/SMGhosts.cpp) ----
    static void CopyPastePose(int isPaste);  // 1 = paste, otherwise copy
    static void MirrorBones(int integer);
    static void SetPoseToZero(int integer);
    static void CreateBonesForNextFrame();
    // Subscribes the three pose handlers to the event bus (once, at the scene manager's creation).
    static void SubscribePoseEvents();
    static void SetGhostsByCharInd();
    static void SetGhostsRotPos();
    static void SetupGhostsProps();

    // ---- Path bookkeeping (animation/SMPaths.cpp) ----
    // Node positions are world space; yaws are degrees about y.
    static void AddPathStructForCharacter(int charInd);
    static void AddPathPos();
    static int GetSplineStartPosInd(int animCtrlrInd, int animInd);
    static bool ChangeAnimMovMode(int animId);
    static bool GetAnimMovMode(int animCtrlrInd, int animId);
    static void SetNodesPoses(int animCtrlrInd, int startPosInd);
    static void SetPosCtrlrPosRot(int animCtrlrInd);
    static void FillPosNode(int animCtrlrInd, const engine::Vec3& pos);
    static void FillPathRorY(int animCtrlrInd, float rotY);
    static void FillPathNode(int animCtrlrInd, int nodeId, const engine::Vec3& pos);
    static void RemoveLastPath();
    static void ShowPathsCtrls();

    // ---- Outfit (appearance/SMOutfit.cpp) ----
    static void SetPersType(int persTypeParam);
    static void SetSkin(const std::shared_ptr<engine::Texture>& textureParam);
    static void SetSkin(const std::shared_ptr<engine::Texture>& textureParam,
                        const std::vector<engine::GameObject*>& geosGOs);
    static void SetupProps(int propTypeParam);  // picker entry e: code 0 for e = 0, else e + 1
    static void SetupRProp(int charInd);
    static void SetupLProp(int charInd);
    static void SetupHat(int hatInd);
    // Puts the character's hat seat on the crown of the head it wears now.
    static void FitHat(const AnimsController& a);
    static void SetupObject(int propTypeParam);
    static bool IsCharWithShapes(int charInd);
    static void SetLimbsShape(int charInd);
    static void TweakLimbsShape(float scaleIncrem);      // blend weight units
    static void SetPropOrHatScale(float scaleIncrem, Dressed what);  // button increment x PropScaleStep
    static void SetPropScale(float scaleIncrem);
    static void SetPropUV(int persInd, bool rtHandProp, float vFloat);
    static void TweakPropUV(float increm);               // button increment x V_offsetStep
    static float GetPropUV(int persInd, bool rtHandProp);  // current v offset, 0 without a prop material

    // ---- Lands (lands/SMLands.cpp) ----
    static void SetChunkMap();
    static std::string ChechChunkMap();
    static void CopyMapToAppFolder(const std::string& sourceFile);
    static void DelChunkMap();
    static void ResetChunkMap();
    // Makes `name` the open land: a changed land is written first, so no edit is lost; when that
    // write fails (said in red) nothing changes and the result is false. The same name is no switch.
    static bool SwitchLand(const std::string& name);

    // ---- Sky and panorama (appearance/SMSky.cpp) ----
    // Shows the picture remembered in "pImage.txt" on the panorama, or asks for one.
    static void ReadPanoramaInfo();
    // Loads a picture file onto the panorama (first child of FreeProp) and remembers its path.
    static void SetPanoramaImage(const std::string& imagePath);
    // Stands the free prop behind every character as the main camera sees them, facing it.
    static void PlaceBackdrop();
};

}  // namespace zendra
