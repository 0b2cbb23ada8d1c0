/*
 * Holds shared numbers, name parts and tables as static members of one struct, so no instance is
 * needed. The numbers are compile-time constants; the strings are inline objects, so many sources
 * can include the header and still share one copy of each. The bone and geometry tables give each
 * name an index by its position, which makes their order matter as much as their text.
 */
#pragma once
// The fixed values every subsystem shares (the class name is spelled so on purpose).

#include <array>
#include <cstdint>
#include <string>

namespace zendra {

struct Constansts {
    // Limits and defaults of the animation data.
    static constexpr int MaxFrames = 64;
    static constexpr int MaxCharsCount = 5;
    // If queue entries used the full limits for frames, cycles and in-betweens, QueueFrameOf would
    // reach 7 * 64 * 7 * 25 = 78400 frames, which a 32-bit long holds easily.
    static constexpr int MaxAnimsInList = 7;
    static constexpr int MaxCyclesCount = 7;
    static constexpr int MaxInbetwCount = 25;
    static constexpr int DefaultEnbetwCount = 7;
    static constexpr int MaxFilesToSave = 80;
    static constexpr uint8_t FilesVersion = 0;

    // Storage names; folders lie in the private data folder.
    static inline const std::string Slash = "/";
    static inline const std::string AnimsDir = "Anims";
    // The extensions here carry their own dot, so they are appended to a name directly.
    static inline const std::string AnimFileExtns01 = ".a01";
    static inline const std::string AnimFileExtns02 = ".a03";
    static inline const std::string reservedAnimName = "AnimClip_";
    static inline const std::string LostAnimName = "LostAnimation";
    static inline const std::string ScenesDir = "Scenes";
    static inline const std::string SceneFileExtns01 = ".sc1";
    static inline const std::string SceneFileExtns02 = ".sc2";
    static inline const std::string reservedSceneName = "Scene_";
    static inline const std::string ChunksDir = "Chunks";
    static inline const std::string ChunksExtns = ".chn";
    static inline const std::string ChunkMap = "ChunkMap";
    static inline const std::string png = ".png";
    static inline const std::string jpeg = ".jpeg";
    static inline const std::string jpg = ".jpg";
    static inline const std::string PanoramInfoFile = "pImage.txt";
    static inline const std::string OutImgDir = "ZendraShots";
    // Follows the scene's name without a slash: "Scene_03" gets the folder "Scene_03_imgs".
    static inline const std::string OutImgPostfix = "_imgs";
    static inline const std::string OutImgNm = "_fr_";

    // Built-in resource names and the grammar of description texts.
    static inline const std::string CharsDescriptFile = "CharsDescripts";
    static inline const std::string TrsResFolderNew = "TrssNew";
    static inline const std::string CharsResFolder = "Characters";
    static inline const std::string MtlsResFolder = "Mtls";
    static inline const std::string PropsResFolder = "Props";
    static inline const std::string ObjsResFolder = "Objects";
    static inline const std::string PropsDescriptFile = "PropsDescriptions";
    static inline const std::string ShortPhrasesFile = "shortPhrases";
    static inline const std::string LongPhrasesFile = "longPhrases";
    static inline const std::string CommentStr = "//";
    // The array length is part of the type, so a further separator needs the 1 raised as well.
    static constexpr std::array<char16_t, 1> SplitFieldChar = {u' '};
    static constexpr std::array<char16_t, 1> SplitDigitChar = {u'-'};
    static inline const std::string none = "none";

    // Character set-up, outfit and land values.
    static constexpr uint8_t DefaultPersType = 15;
    static constexpr float DefaultLimbsShape = 50.0f;
    static constexpr float LimbsShapeStep = 10.0f;
    static constexpr float HatMinScale = 0.15f;
    static constexpr float HatMaxScale = 2.0f;
    static constexpr float PropMinScale = 0.2f;
    static constexpr float PropMaxScale = 2.1f;
    // From 0.2 to 2.1 is 19 steps of 0.1. Since 0.1 has no exact float value, repeated adding can
    // land just beside a limit, so an == test against the limits is unreliable.
    static constexpr float PropScaleStep = 0.1f;
    static constexpr float V_offsetStep = 0.0615f;
    static constexpr int ChunksWidth = 20;
    static constexpr int ChunksHeight = 8;
    static constexpr uint8_t GroundBrick = 2;
    static constexpr float PixPropOffset = -4.0f;
    static constexpr float PixPropScale = 0.04f;
    static constexpr int PixPropWidth = 16;

    // Object names.
    static inline const std::string RigName = "floor_Bone/";
    static inline const std::string PathCtrlrName = "PathController_";
    static inline const std::string PosCtrlrName = "PosController_";
    // Must equal the length of ByteBoneNames, which is written there as a separate 19.
    static constexpr int BonesCount = 19;
    static constexpr int LegacyBonesCount = 14;  // bones 0 to 13, carried by legacy clip files
    // Paths without a leading slash; RigName ends in one, so the two join as
    // "floor_Bone/spine_Bone". Legacy clips carry indices 0 to 13, ending with rHandProp, so the
    // existing order must stay and new bones belong after the last entry. Parents stand before
    // their children. An initialiser too few would compile and leave an empty string at the end.
    static inline const std::array<std::string, 19> ByteBoneNames = {
        "spine_Bone",
        "spine_Bone/hips_Bone",
        "spine_Bone/chest_Bone",
        "spine_Bone/chest_Bone/neck_Bone",
        "spine_Bone/chest_Bone/neck_Bone/head_Bone",
        "spine_Bone/chest_Bone/upper_arm_Bone_L",
        "spine_Bone/chest_Bone/upper_arm_Bone_R",
        "spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L",
        "spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R",
        "spine_Bone/hips_Bone/thigh_Bone_L",
        "spine_Bone/hips_Bone/thigh_Bone_R",
        "spine_Bone/hips_Bone/thigh_Bone_L/shin_Bone_L",
        "spine_Bone/hips_Bone/thigh_Bone_R/shin_Bone_R",
        "spine_Bone/chest_Bone/upper_arm_Bone_R/forearm_Bone_R/rHandProp",
        "spine_Bone/chest_Bone/upper_arm_Bone_L/forearm_Bone_L/lHandProp",
        "spine_Bone/chest_Bone/neck_Bone/head_Bone/rEar",
        "spine_Bone/chest_Bone/neck_Bone/head_Bone/lEar",
        "spine_Bone/hips_Bone/tail01",
        "spine_Bone/hips_Bone/tail01/tail02",
    };
    static constexpr int SkinnedGeoCount = 7;
    // Right comes before left here, while the arm and leg bones above go left before right, so an
    // index into one table does not fit the other.
    static inline const std::array<std::string, 7> SkinnedGeoNames = {"body_geo",  "head_geo",  "arm_R_geo", "arm_L_geo",
                                                                      "leg_R_geo", "leg_L_geo", "tail_geo"};
};

}  // namespace zendra
