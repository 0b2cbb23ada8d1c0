// Scene files on the scene: gathering the scene into SceneData for the writer, and rebuilding
// the scene from a read SceneData in the order the file's fields depend on each other.

#include <algorithm>
#include <string>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "animation/SceneCamera.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/EditorDocument.h"
#include "core/Constansts.h"
#include "core/DamageLog.h"
#include "core/DebugDisplay.h"
#include "ui/IUserSkinsGridCtrlr.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "ui/SceneGather.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "engine/Transform.h"
#include "lands/Chunk.h"
#include "ui/LandsFilesCtrlr.h"
#include "lands/PropChunk.h"
#include "rig/MeshController.h"
#include "rig/TrsRestorer.h"
#include "ui/AnimsGridCtrlr.h"
#include "ui/ButtonsController.h"
#include "ui/ScenesFileCtrlr.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// Path without an extension; callers append the legacy or the current one.
std::string ScenesBase(const std::string& fileName) { return SM::ScenesPath + Constansts::Slash + fileName; }

// Null both for a missing holder and for a holder without a mesh filter.
engine::MeshFilter* PropFilter(engine::Transform* holder) {
    return holder ? holder->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
}

// Copies the live scene into a plain record without changing the scene. It is the counterpart of
// ApplyScene: what is packed or narrowed here is unpacked there, so a field added to one side
// needs its match on the other.
SceneData GatherScene() {
    SceneData s;
    s.landName = SM::landName;
    s.freePropObject = SM::TypeOfObject;
    if (SM::FreeProp) {
        s.freePropPosition = SM::FreeProp->transform().position();
        s.freePropTurn = SM::FreeProp->transform().eulerAngles().y;
    }
    // The count in use leaves out pooled, hidden characters; the second bound keeps the index
    // inside the roster.
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i) {
        const auto u = static_cast<size_t>(i);
        const AnimsController* c = SM::AnimsControllers[u];
        const MeshController* m = u < SM::MeshControllers.size() ? SM::MeshControllers[u] : nullptr;
        SceneCharRecord r;
        r.persType = c->PersType;
        // Without a mesh controller the skin, limb shape and prop scales keep the record's own
        // initial values.
        if (m) {
            // The record holds one byte, so an index comes back unchanged only from 0 to 255.
            r.skinIndex = static_cast<uint8_t>(m->MeshesStruct.TextureFileIndex & 0xFF);
            r.userSkin = m->MeshesStruct.UserTexture;
            r.limbShape = MyUtils::PackFloat(m->LimbsShape, Constansts::LimbsShapeStep);
            r.rightPropScale = MyUtils::PackFloat(m->RtPropScale, Constansts::PropScaleStep);
            r.leftPropScale = MyUtils::PackFloat(m->LfPropScale, Constansts::PropScaleStep);
        }
        r.rightProp = u < SM::propTypes.size() ? SM::propTypes[u] : 0;
        r.leftProp = u < SM::lHandPropTypes.size() ? SM::lHandPropTypes[u] : 0;
        r.rightPropOffset = MyUtils::PackFloat(SM::GetPropUV(i, true), Constansts::V_offsetStep);
        r.leftPropOffset = MyUtils::PackFloat(SM::GetPropUV(i, false), Constansts::V_offsetStep);
        r.hat = u < SM::HatTypes.size() ? SM::HatTypes[u] : 0;
        if (c->Hat) {
            // One number stands for the whole scale, because hats are scaled evenly:
            // ApplyCharacter puts it back on all three axes.
            r.hatScale = c->Hat->transform().localScale.x;
            r.hatHeight = c->Hat->transform().localPosition.y;
        }
        for (const AnimStruct& e : c->AnimStructs) {
            // Rows are stored by clip name, since a library index depends on what was loaded and
            // in which order. ClipForEntry turns the name back into an index. A row whose clip
            // cannot be found is written under the lost clip's name.
            const AnimClass* clip = Anims::At(e.AnimId);
            r.queue.push_back({clip ? clip->AnimName : Constansts::LostAnimName, static_cast<uint8_t>(e.CyclesCount),
                               static_cast<uint8_t>(e.InbetwCount), e.OnPath, static_cast<uint8_t>(e.PathID)});
        }
        if (u < SM::AnimsPaths.size()) {
            r.pathNodes = SM::AnimsPaths[u].PathNodePoses;
            r.pathTurns = SM::AnimsPaths[u].RotsY;
        }
        s.characters.push_back(std::move(r));
    }
    s.cameraKeys = SceneCamera::Keys();
    return s;
}

// Looks for the clip in both file formats. triedPaths is filled whatever the result, so the caller
// can report where it looked.
bool ClipFileExists(const std::string& name, std::string& triedPaths) {
    const std::string base = engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir + Constansts::Slash + name;
    const std::string a01 = base + Constansts::AnimFileExtns01;
    const std::string a03 = base + Constansts::AnimFileExtns02;
    triedPaths = a01 + " and " + a03;
    // A clip name from the file is a file name only if it is plain.
    return engine::Files::IsPlainName(name) && (engine::Files::Exists(a01) || engine::Files::Exists(a03));
}

// Library index of the clip an entry of the file plays: the first clip of that name, else a new one.
// A clip whose file is missing keeps its name (the scene goes on pointing at the file, which plays
// again once restored) and plays the rest pose; its name is added to `missing` the first time.
int ClipForEntry(std::string name, std::vector<std::string>& missing) {
    std::string tried;
    const bool present = ClipFileExists(name, tried);
    // A clip not yet written but held unsaved in the library (restored unsaved work) is the user's
    // work, not a lost clip.
    if (!present) {
        // This comes before the damage notes, so unsaved work is returned without being reported
        // as lost. A clip in the library that is marked saved but has no file goes on to be noted.
        const int held = Anims::CheckIfAnimInMemory(name);
        if (held >= 0 && !Anims::At(held)->IsSaved) return held;
    }
    if (!present) {
        engine::Log::Dev("scene clip " + name + " missing: tried " + tried);
        // Only a name that can be a file name can point at one.
        const bool plain = engine::Files::IsPlainName(name);
        // Noted for each row that plays the clip, whereas `missing` receives the name only when
        // the clip is first added to the library.
        DamageLog::Note(plain ? "clip " + name + " is missing (looked for " + tried + ")"
                              : "clip name \"" + name + "\" is no plain file name",
                        plain ? "the row plays two frames of the rest pose under its name"
                              : "\"" + Constansts::LostAnimName + "\", two frames of the rest pose");
        // Must come before the search below: every unusable name turns into the same one, so the
        // second such row finds the clip the first one added instead of adding another.
        if (!plain) name = Constansts::LostAnimName;
    }
    for (int i = 0; i < Anims::Count(); ++i)
        if (Anims::At(i)->AnimName == name) return i;
    if (!present) missing.push_back(name);
    const int ind = Anims::Append(name);
    // Nothing here is the user's unsaved work, even when the file is missing. Left unsaved, a
    // missing clip would pass the test above on its next row and be returned as work held in
    // memory, without a note.
    Anims::At(ind)->IsSaved = true;
    if (present)
        Anims::ReadAnimFromFile(ind);
    else
        Anims::At(ind)->AddFirstFrames();
    return ind;
}

// The index counts within one of two sets, the built-in skins or the user's pictures, and userSkin
// says which. The list of user pictures is refreshed before the index is used on it.
void ApplySkin(const SceneCharRecord& r, MeshController* m) {
    if (!m) return;
    m->MeshesStruct.TextureFileIndex = r.skinIndex;
    m->MeshesStruct.UserTexture = r.userSkin;
    if (!r.userSkin && SM::InAppSkinsCtrlr) SM::InAppSkinsCtrlr->SetSkinTextureByInd(r.skinIndex);
    if (r.userSkin && Panels::UserSkinsCtrlr) {
        Panels::UserSkinsCtrlr->RefreshBtnsForItems(ItemsType::userSkins);
        Panels::UserSkinsCtrlr->SetSkinTextureByInd(r.skinIndex, true);
    }
}

// Works on the prop's mesh, not on the holder's transform, so the prop has to be in place first.
// Without a holder, filter or mesh nothing happens.
void ScaleProp(engine::Transform* holder, float scale) {
    engine::MeshFilter* f = PropFilter(holder);
    if (f && f->mesh) PropChunk::ScaleMesh(*f->mesh, scale);
}

// Rebuilds character i from its record; returns whether its path had to be repaired.
bool ApplyCharacter(int i, SceneCharRecord r, const SceneData& s, std::vector<std::string>& missing) {
    const auto u = static_cast<size_t>(i);
    // Makes character i active and gives it the default look; the record's values then go over it.
    // Calls below that take no index, such as SetupHat, depend on this character being the active
    // one.
    SM::AddCharachter(i);
    AnimsController* c = SM::CurrAnimController();
    if (!c) return false;
    MeshController* m = u < SM::MeshControllers.size() ? SM::MeshControllers[u] : nullptr;

    c->PersType = r.persType;
    if (SM::TrsRestore) SM::TrsRestore->RestoreTrs(r.persType, c->bones);
    ApplySkin(r, m);
    if (SM::TrsRestore && m) SM::TrsRestore->SetGeos(r.persType, m->MeshesStruct);

    // The Has... tests tell which fields this scene carries. Where one is absent the default is
    // used, not the value that happens to be in the record.
    if (m) m->LimbsShape = s.HasLimbShape() ? r.UnpackedLimbShape() : Constansts::DefaultLimbsShape;
    SM::SetLimbsShape(i);

    SM::propTypes[u] = r.rightProp;
    if (s.HasLeftProp()) {
        SM::lHandPropTypes[u] = r.leftProp;
        SM::SetupLProp(i);
    }
    // The props are set up before the scales and offsets below, which act on the prop now in the
    // hand.
    SM::SetupRProp(i);
    if (s.HasPropScales() && m) {
        m->RtPropScale = r.UnpackedRightPropScale();
        ScaleProp(c->HandPropBoneR(), m->RtPropScale);
        m->LfPropScale = r.UnpackedLeftPropScale();
        ScaleProp(c->HandPropBoneL(), m->LfPropScale);
    }
    if (s.HasPropOffsets()) {
        SM::SetPropUV(i, true, r.UnpackedRightPropOffset());
        SM::SetPropUV(i, false, r.UnpackedLeftPropOffset());
    }
    if (s.HasHat()) {
        SM::HatTypes[u] = r.hat;
        SM::SetupHat(r.hat);
        if (c->Hat) {
            c->Hat->transform().localScale = engine::Vec3(r.hatScale);
            c->Hat->transform().localPosition = engine::Vec3(0.0f, r.hatHeight, 0.0f);
        }
    } else {
        // Scenes without a hat field show none.
        SM::HatTypes[u] = 0;
        SM::SetupHat(0);
    }

    // No recovery is defined for an empty queue; playback needs one entry, so it plays the shared lost clip.
    if (r.queue.empty()) r.queue.push_back({Constansts::LostAnimName, 1, Constansts::DefaultEnbetwCount, false, 0});
    // Rows are overwritten where the character has them and appended where it does not. Three rows
    // over a character with one replace row 0 and append rows 1 and 2; over a character with five
    // they replace rows 0 to 2, and the resize after the loop cuts the last two. The buttons use
    // the same row numbers.
    for (size_t k = 0; k < r.queue.size(); ++k) {
        const SceneEntryRecord& e = r.queue[k];
        AnimStruct entry;
        entry.AnimId = ClipForEntry(e.clipName, missing);
        entry.CyclesCount = e.cycles;
        entry.InbetwCount = e.inbetweens;
        entry.OnPath = e.onPath;
        entry.PathID = e.pathId;
        if (k < c->AnimStructs.size())
            c->AnimStructs[k] = entry;
        else
            c->AnimStructs.push_back(entry);
        if (Panels::AnimBtnsCtrlr) {
            Panels::AnimBtnsCtrlr->AddAnimCtrlBtn(static_cast<int>(k));
            Panels::AnimBtnsCtrlr->SetAnimMovMode(static_cast<int>(k), e.onPath);
        }
    }
    // A pooled character may hold more entries from before the scene was cleared.
    c->AnimStructs.resize(r.queue.size());

    // Runs after an empty queue has been given its one row, so the path is fitted to the queue
    // that will really play. It mends the local record `r`, whose nodes and turns are then moved
    // into the scene.
    const bool repaired = RepairScenePath(r, c->transform()->position());
    if (u < SM::AnimsPaths.size()) {
        AnimsPath path;
        path.PathNodePoses = std::move(r.pathNodes);
        path.RotsY = std::move(r.pathTurns);
        SM::AnimsPaths[u] = std::move(path);
    }
    // ClearScene may have set this to false; it is true again from the first rebuilt character on.
    SM::sceneReady = true;
    if (SM::ghostsManagerScript) SM::ghostsManagerScript->SetMtlsToGhosts();
    return repaired;
}

// The characters and the free prop from the record; false when a path had to be mended.
bool ApplyScene(const SceneData& s, std::vector<std::string>& missing) {
    // The free prop's place and its turn about the vertical axis come first; its type is set after
    // the characters. Position and turn are skipped when there is no free prop object.
    if (SM::FreeProp) {
        SM::FreeProp->transform().SetPosition(s.freePropPosition);
        SM::FreeProp->transform().SetRotation(engine::QuatFromEuler(engine::Vec3(0.0f, s.freePropTurn, 0.0f)));
    }
    bool repaired = false;
    // Ascending order matters, as AddCharachter sets the count in use to i + 1 and appends new
    // characters at the end. After three records the count is 3 and the third is active, which is
    // why both callers select a character afterwards. The |= runs ApplyCharacter for each record;
    // a short-circuiting || would stop building characters after the first mended path.
    for (size_t i = 0; i < s.characters.size(); ++i)
        repaired |= ApplyCharacter(static_cast<int>(i), s.characters[i], s, missing);
    SM::SetupObject(s.freePropObject);
    SceneCamera::Load(s.cameraKeys);
    return !repaired;
}

}  // namespace

SceneData GatherCurrentScene() { return GatherScene(); }

void SM::SaveSceneToFile(const std::string& fileName) {
    if (!engine::Files::IsPlainName(fileName)) {
        DebugDisplay::DisplayError("\"" + fileName + "\" cannot be a scene name");
        return;
    }
    const std::string base = ScenesBase(fileName);
    // The whole file is built in memory before the disk is touched.
    const std::vector<uint8_t> bytes = WriteSceneFile(GatherScene());
    std::string error;
    // The folder is made first, and a failure there skips the write. Either way the function
    // returns before the legacy file, the preference or the document state is changed.
    if (!engine::Files::CreateDirectory(ScenesPath, &error) ||
        !engine::Files::WriteAll(base + Constansts::SceneFileExtns02, bytes, &error)) {
        DebugDisplay::DisplayError("scene " + SceneName + " not saved: " + (error.empty() ? "no folder" : error));
        return;
    }
    // Only now: the reader prefers a legacy file, and deleting it before a failed write would lose the scene.
    const std::string legacy = base + Constansts::SceneFileExtns01;
    if (engine::Files::Exists(legacy)) engine::Files::Delete(legacy);

    DebugDisplay::DisplayText("scene " + SceneName + " saved");
    // Stored only after a successful write, so a failed save leaves the remembered scene as it
    // was.
    engine::Prefs::SetString("UserScene", SceneName);
    EditorDocument::Saved(EditorDocument::Current());
    if (Panels::ScenesBrowserScript) Panels::ScenesBrowserScript->AddSceneNameToList();
}

// True only if the scene came through whole. False covers two cases: the file was refused before
// the scene was touched (bad name, no file, unreadable or damaged), or the scene was rebuilt with
// a mended path, a missing clip or the default camera. It does not clear the scene: with 3
// characters on show, a file of 1 would leave slots 1 and 2 visible unless ClearScene ran first.
bool SM::ReadSceneFile(const std::string& fileName) {
    if (!engine::Files::IsPlainName(fileName)) {
        DebugDisplay::DisplayError("\"" + fileName + "\" cannot be a scene name");
        return false;
    }
    const std::string base = ScenesBase(fileName);
    const std::string legacy = base + Constansts::SceneFileExtns01;
    // The legacy file wins when both exist, which is why SaveSceneToFile deletes it once the
    // current one is written.
    const bool isLegacy = engine::Files::Exists(legacy);
    const std::string path = isLegacy ? legacy : base + Constansts::SceneFileExtns02;
    if (!engine::Files::Exists(path)) {
        DebugDisplay::DisplayError("scene " + path + " does Not exist", 4);
        return false;
    }
    // A file that cannot be read is given a result without data, so it takes the same exit as a
    // damaged one.
    const auto bytes = engine::Files::ReadAll(path);
    SceneReadResult read = bytes ? ParseSceneFile(*bytes, isLegacy ? SceneFormat::sc1 : SceneFormat::sc2)
                                 : SceneReadResult{std::nullopt, "cannot be read", 0, 0, 0, {}};
    if (!read.data) {
        DebugDisplay::DisplayError("scene " + fileName + " is damaged: " + read.error);
        return false;
    }
    // Dropped or clamped items go to the developer log alone and do not turn the return value
    // false.
    if (read.droppedCharacters > 0 || read.droppedEntries > 0 || read.clampedCounts > 0)
        engine::Log::Dev("scene " + path + ": dropped " + std::to_string(read.droppedCharacters) + " characters and " +
                         std::to_string(read.droppedEntries) + " queue entries beyond the limits, brought " +
                         std::to_string(read.clampedCounts) + " counts into bounds");
    const SceneData& s = *read.data;
    // Camera damage does not stop the scene from opening, but it does make the result false.
    if (!read.cameraError.empty()) {
        DebugDisplay::DisplayError("scene " + fileName + ": the camera is damaged (" + read.cameraError +
                                   "), the movie films the default view");
        DamageLog::Note("the camera of scene " + fileName + " (" + path + ") is damaged: " + read.cameraError,
                        "the default view");
    }

    SetLandName(s.landName);
    std::vector<std::string> missing;
    const bool repaired = !ApplyScene(s, missing);
    if (repaired) DebugDisplay::DisplayError("scene " + fileName + ": a path did not fit its queue and was mended");
    if (!missing.empty()) {
        std::string files;
        for (const std::string& m : missing) files += (files.empty() ? "" : ", ") + m + Constansts::AnimFileExtns02;
        DebugDisplay::DisplayError("scene " + fileName + ": clip file " + files + " is missing from " +
                                   Constansts::AnimsDir + ", its row plays the rest pose");
    }

    Chunk::ReadOrCreateChunk(landName);
    SelectCharacter(0);
    EditorDocument::Opened(true);
    DisableTransformControls();
    return !repaired && missing.empty() && read.cameraError.empty();
}

// Rebuilds from a record in memory instead of a file, and clears the scene itself, unlike
// ReadSceneFile. It does not announce the scene as opened, and its result covers mended paths
// only.
bool RebuildCurrentScene(const SceneData& s) {
    // Kept before ClearScene sets the selection to 0.
    const int active = SM::ActiveAnimController;
    if (SM::CharactersCount() > 0) SM::ClearScene();
    SM::SwitchLand(s.landName);
    std::vector<std::string> missing;  // said when the scene was opened
    const bool whole = ApplyScene(s, missing);
    // The old selection may no longer exist: index 3 with 2 characters left becomes 1. The inner
    // max keeps the upper bound at 0 when there are none, as std::clamp needs its bounds in order.
    SM::SelectCharacter(std::clamp(active, 0, std::max(0, SM::ValidCharsCount - 1)));
    SM::DisableTransformControls();
    return whole;
}

}  // namespace zendra
