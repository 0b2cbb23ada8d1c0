/*
 * Builds the scenes folder path and puts the scene manager's class-wide state back to the initial
 * values its class gives. Reset nulls raw pointers without deleting what they refer to, so whoever
 * owns those objects still has to dispose of them. ScenesPath is left empty too, and
 * StartUpAtCreation has to run again to fill it.
 */
#include "core/SM.h"

#include "core/Constansts.h"
#include "engine/Files.h"

namespace zendra {

std::string SM::ComputeScenesPath() { return engine::Files::DataDir() + Constansts::Slash + Constansts::ScenesDir; }

void SM::Reset() {
    JointsDisplayPanel = nullptr;
    TempTrsParent = nullptr;
    PasteBtn = nullptr;
    TemplateS = Templates{};
    // The per-character lists share one index, so this list, MeshControllers, AnimsPaths and the
    // prop and hat types must be emptied in the same call.
    AnimsControllers.clear();
    MeshControllers.clear();
    InitEulerRots.clear();
    InitPos = engine::Vec3(0.0f);
    EulerRotsCopied.clear();
    PosCopied = engine::Vec3(0.0f);
    ActiveAnimController = 0;
    MenuCtrlrScript = nullptr;
    AnimFilesCtrlr = nullptr;
    LandFilesScript = nullptr;
    AnimBtnsCtrlr = nullptr;
    CharsGridScript = nullptr;
    InAppSkinsCtrlr = nullptr;
    ObjectsStoreScript = nullptr;
    HatsStoreScript = nullptr;
    UserSkinsCtrlr = nullptr;
    PhrasesStoreScript = nullptr;
    CaptureController = nullptr;
    AnimsPaths.clear();
    propTypes.clear();
    lHandPropTypes.clear();
    SetRtHandProp = true;
    HatTypes.clear();
    FreeProp = nullptr;
    FreePropScript = nullptr;
    TypeOfObject = 0;
    SnapToFloor = true;
    TrsRestore = nullptr;
    ghostsManagerScript = nullptr;
    InitSelBoneStat = nullptr;
    InsertFrameByUser = false;
    EditMode = EditModes::AnimationEdit;
    PropsStoreScript = nullptr;
    ItemsSelector = nullptr;
    BtnsCtrlr = nullptr;
    ScenesBrowserScript = nullptr;
    TrsBtnScript = nullptr;
    TwistCtrlr = nullptr;
    EnvStoreDir = "c:";
    ScreenshotPath = "c:";
    ScreenshotMaking = false;
    ScenesPath.clear();
    SceneName.clear();
    landName.clear();
    ValidCharsCount = 0;
    // Drops this reference; the texture lives on while another shared_ptr holds it.
    TextureForSkinMesh.reset();
    GetImageFor = PickImageFor::panorama;
    GetChMapBtn = nullptr;
    BonesForNextFrameList.clear();
    userChunkMap = false;
    sceneReady = false;
    wasTransform = false;
    nextNameNumber = 0;
}

}  // namespace zendra
