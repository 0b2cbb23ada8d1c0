/*
 * Keeps a spare copy of unsaved work on disk and offers it to the user at the next start.
 * RecoveryKeeper counts time while something is unsaved and calls Recovery::Write, which stores
 * the scene, the changed clips, the changed land and a note that names them. RecoveryOffer reads
 * that note at start and holds the keeper back through offerPending until the user restores or
 * discards, so the earlier copy is not overwritten meanwhile. Once everything is saved, the keeper
 * discards the copy it wrote.
 */
#include "assembly/Recovery.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/ClipFile.h"
#include "core/EditorDocument.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "ui/IButtonsController.h"
#include "core/SM.h"
#include "ui/Panels.h"
#include "core/SceneFile.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "lands/ChunkFile.h"
#include "ui/SceneGather.h"
#include "ui/ScenesFileCtrlr.h"

namespace zendra {

namespace {

constexpr size_t kMaxNoteBytes = 1 << 16;
const std::string kSceneFile = "scene.sc2";
const std::string kLandFile = "land.chn";
const std::string kClipsFolder = "clips";

std::string In(const std::string& name) { return engine::Files::Join(Recovery::Folder(), name); }
std::string ClipCopy(const std::string& clip) { return In(kClipsFolder + "/" + clip + Constansts::AnimFileExtns02); }

// Unsaved clips with names that can be file names: only those can be copied and restored.
std::vector<AnimClass*> ChangedClips() {
    std::vector<AnimClass*> out;
    for (int i = 0; i < Anims::Count(); ++i) {
        AnimClass* c = Anims::At(i);
        if (!c->IsSaved && engine::Files::IsPlainName(c->AnimName)) out.push_back(c);
    }
    return out;
}

}  // namespace

std::string Recovery::Folder() { return engine::Files::Join(engine::Files::DataDir(), FolderName); }

bool Recovery::HasUnsavedWork() {
    return SM::SceneReady() && EditorDocument::Unsaved();
}

// Gathers the whole copy in a staging folder and swaps it in at the end. The scene is in every
// copy, while clips and land go in only when they have unsaved changes.
bool Recovery::Write(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Restore builds a file name from the scene's name, and ParseNote refuses a note whose name is
    // not plain.
    if (!engine::Files::IsPlainName(SM::SceneName)) return fail("the scene has no name a file can take");
    // The copy grows beside the earlier one and replaces it whole, note last: a full disk or a
    // kill midway leaves the earlier copy and its note as they were.
    std::string why;
    const std::string dir = engine::Files::MakeStagingFolder(Folder(), &why);
    if (dir.empty()) return fail(why);
    // Points into the staging folder; In() would write into the earlier copy instead.
    auto in = [&dir](const std::string& name) { return engine::Files::Join(dir, name); };
    // For failures once the staging folder exists: it is dropped before the reason is reported.
    auto abandon = [&](const std::string& problem) {
        engine::Files::DropFolder(dir);
        return fail(problem);
    };
    if (!engine::Files::CreateDirectory(in(kClipsFolder), &why)) return abandon(why);
    if (!engine::Files::WriteAll(in(kSceneFile), WriteSceneFile(GatherCurrentScene()), &why)) return abandon(why);

    RecoveryNote note;
    note.scene = SM::SceneName;
    for (AnimClass* c : ChangedClips()) {
        const std::string copy = in(kClipsFolder + "/" + c->AnimName + Constansts::AnimFileExtns02);
        if (!engine::Files::WriteAll(copy, WriteA03(c->RotsFramesList, c->PosFramesList, c->TimingList), &why))
            return abandon(why);
        // Noted only after its file is written, so the note lists no clip that the copy lacks.
        note.clips.push_back(c->AnimName);
    }
    const Chunk* land = Chunk::LandChunk();
    // The map must hold width * height * width cells, for example 16 * 8 * 16 = 2048. Otherwise
    // the land is left out, note.land stays empty and Restore skips it.
    if (land && !land->isSaved && land->width > 0 && land->height > 0 &&
        land->map.size() == static_cast<size_t>(land->width) * land->height * land->width) {
        if (!engine::Files::WriteAll(in(kLandFile), SerializeChunkFile(land->width, land->height, land->map), &why))
            return abandon(why);
        note.land = land->ChunkFileName;
    }
    note.savedAt = std::time(nullptr);
    nlohmann::json j = {{"scene", note.scene}, {"land", note.land}, {"clips", note.clips},
                        {"savedAt", static_cast<int64_t>(note.savedAt)}};
    // With the replace handler, a name that is not valid UTF-8 gets substitute characters; the
    // default handler would throw.
    if (!engine::Files::WriteText(in(NoteName), j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &why))
        return abandon(why);
    if (!engine::Files::ReplaceFolder(dir, Folder(), nullptr, &why)) return abandon(why);
    return true;
}

// A copy counts as complete with a readable note and a scene file. Clip and land files are not
// checked here, since Restore can go on without them.
std::optional<RecoveryNote> Recovery::ReadNote() {
    auto text = engine::Files::ReadText(In(NoteName), kMaxNoteBytes);
    if (!text) return std::nullopt;
    std::optional<RecoveryNote> note = ParseNote(*text);
    if (!note || !engine::Files::Exists(In(kSceneFile))) return std::nullopt;
    return note;
}

std::optional<RecoveryNote> Recovery::ParseNote(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in nullopt on the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("scene") || !j["scene"].is_string()) return std::nullopt;
    RecoveryNote note;
    note.scene = j["scene"].get<std::string>();
    if (j.contains("land") && j["land"].is_string()) note.land = j["land"].get<std::string>();
    // These names later become parts of file paths, so one that is not plain is dropped while the
    // others stay. A bad land name is cleared in the same way, but a bad scene name rejects the
    // whole note.
    if (j.contains("clips") && j["clips"].is_array())
        for (const auto& c : j["clips"])
            if (c.is_string() && engine::Files::IsPlainName(c.get<std::string>())) note.clips.push_back(c.get<std::string>());
    if (j.contains("savedAt") && j["savedAt"].is_number_integer()) note.savedAt = j["savedAt"].get<int64_t>();
    if (!engine::Files::IsPlainName(note.scene)) return std::nullopt;
    if (!note.land.empty() && !engine::Files::IsPlainName(note.land)) note.land.clear();
    return note;
}

bool Recovery::Restore(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const std::optional<RecoveryNote> note = ReadNote();
    if (!note) return fail("no complete copy in " + Folder());
    const auto sceneBytes = engine::Files::ReadAll(In(kSceneFile));
    // Parsed only as a test, the result is not kept. It has to come before ClearScene, so that a
    // damaged copy leaves the open scene untouched.
    if (!sceneBytes || !ParseSceneFile(*sceneBytes, SceneFormat::sc2).data) return fail("the copy of the scene is damaged");

    if (SM::CharactersCount() > 0) SM::ClearScene();
    // The changed clips first, unsaved: the scene's entries then play them, not their files.
    for (const std::string& name : note->clips) {
        const auto bytes = engine::Files::ReadAll(ClipCopy(name));
        ClipFrames frames;
        if (!bytes || !ParseA03(*bytes, frames) || frames.rots.empty()) {
            engine::Log::Dev("recovery: the copy of clip " + name + " is damaged and was left out");
            continue;
        }
        // A clip already in memory under this name is overwritten in place, so the list gets no
        // second entry of that name.
        int ind = Anims::CheckIfAnimInMemory(name);
        if (ind < 0) ind = Anims::Append(name);
        AnimClass* clip = Anims::At(ind);
        clip->RotsFramesList = std::move(frames.rots);
        clip->PosFramesList = std::move(frames.positions);
        clip->TimingList = std::move(frames.timings);
        // Still counts as unsaved, so ChangedClips puts it into the next copy too.
        clip->IsSaved = false;
    }
    // The scene is read from the copy as if from the scenes folder; the user's own file stays as it is.
    const std::string scenesPath = SM::ScenesPath;
    // ReadSceneFile is given a scene name, not a path, so the copy needs a file of that name for
    // the time of the read.
    const std::string named = In(note->scene + Constansts::SceneFileExtns02);
    if (!engine::Files::WriteAll(named, *sceneBytes)) return fail("cannot stage the copy of the scene");
    SM::ScenesPath = Folder();
    SM::SceneName = note->scene;
    SM::ReadSceneFile(note->scene);
    // Put back right after the read; otherwise later work with scenes would go to the recovery
    // folder.
    SM::ScenesPath = scenesPath;
    engine::Files::Delete(named);

    if (!note->land.empty()) {
        const auto bytes = engine::Files::ReadAll(In(kLandFile));
        ChunkFileResult r = bytes ? ParseChunkFile(*bytes) : ChunkFileResult{};
        Chunk* land = Chunk::LandChunk();
        // The cells go only into a land chunk with the noted name. Another land or an unreadable
        // file leaves the land as it is, and the restore still succeeds.
        if (r.data && land && land->ChunkFileName == note->land) {
            land->width = r.data->width;
            land->height = r.data->height;
            land->map = std::move(r.data->map);
            land->CreateVisualMesh();
            land->isSaved = false;
        }
    }
    SM::EditMode = EditModes::AnimationEdit;
    EditorDocument::Restored();
    if (Panels::ScenesBrowserScript) {
        Panels::ScenesBrowserScript->CloseBrowser();
        Panels::ScenesBrowserScript->RefreshAfterSceneChange();
    }
    return true;
}

// Works from the inside out, so that each folder has been emptied by the time it is deleted
// itself.
void Recovery::Discard() {
    for (const std::string& f : engine::Files::List(In(kClipsFolder))) engine::Files::Delete(In(kClipsFolder + "/" + f));
    engine::Files::Delete(In(kClipsFolder));
    for (const std::string& f : engine::Files::List(Folder())) engine::Files::Delete(In(f));
    engine::Files::Delete(Folder());
}

void RecoveryKeeper::Update() {
    if (offerPending) return;  // the earlier copy is the user's until they choose
    if (!Recovery::HasUnsavedWork()) {
        // Everything is saved: this run's copy has nothing left to keep.
        if (wroteCopy) Recovery::Discard();
        wroteCopy = false;
        // The next unsaved change then waits a full period before its first copy.
        sinceCopy = 0.0f;
        return;
    }
    sinceCopy += engine::Time::deltaTime;
    if (sinceCopy >= Recovery::PeriodSeconds) CopyNow();
}

void RecoveryKeeper::CopyNow() {
    // Reset before the attempt, so a failed write is tried again after another full period and not
    // on the next frame.
    sinceCopy = 0.0f;
    if (offerPending || !Recovery::HasUnsavedWork()) return;
    std::string why;
    if (Recovery::Write(&why))
        wroteCopy = true;
    else
        engine::Log::Dev("recovery copy not written: " + why);
}

void RecoveryOffer::Start() {
    const std::optional<RecoveryNote> note = Recovery::ReadNote();
    // Set before the choice is shown: while it is true, neither Update nor CopyNow touches the
    // folder.
    if (Keeper) Keeper->offerPending = note.has_value();
    if (!note) {
        gameObject()->SetActive(false);
        return;
    }
    char when[32] = "";
    // A time of 0 or less leaves `when` empty, and the label then omits the "from" part.
    if (std::tm tm{}; note->savedAt > 0 && localtime_r(&note->savedAt, &tm)) std::strftime(when, sizeof when, "%H:%M %d %b", &tm);
    if (Text)
        Text->SetText("unsaved work of scene " + note->scene + (when[0] ? std::string(" from ") + when : "") +
                      " was kept: restore it?");
    gameObject()->SetActive(true);
}

void RecoveryOffer::RestoreWork() {
    std::string why;
    if (Recovery::Restore(&why))
        DebugDisplay::DisplayText("unsaved work of scene " + SM::SceneName + " restored");
    else
        DebugDisplay::DisplayError("unsaved work not restored: " + why);
    // The copy stays until the work is saved: the keeper now keeps it up to date.
    if (Keeper) {
        Keeper->offerPending = false;
        // Marks the copy as this run's own, so Update discards it once nothing is unsaved.
        Keeper->wroteCopy = true;
    }
    gameObject()->SetActive(false);
}

void RecoveryOffer::DiscardWork() {
    Recovery::Discard();
    if (Keeper) Keeper->offerPending = false;
    gameObject()->SetActive(false);
}

RecoveryOffer* BuildRecovery(engine::GameObject* ui) {
    // Created outside the panel, so hiding the offer does not switch off the keeper with it.
    auto* keeper = engine::GameObject::Create("RecoveryKeeper")->AddComponent<RecoveryKeeper>();
    engine::GameObject* panel = engine::GameObject::Create("RecoveryOffer", ui);
    auto* offer = panel->AddComponent<RecoveryOffer>();
    offer->Keeper = keeper;
    auto* text = engine::GameObject::Create("RecoveryLbl", panel)->AddComponent<engine::UILabel>();
    text->anchor = engine::Anchor::Center;
    text->offset = {0, 250};
    offer->Text = text;
    auto button = [&](const char* name, engine::Vec2 at, const char* caption, void (RecoveryOffer::*act)()) {
        auto* b = engine::GameObject::Create(name, panel)->AddComponent<engine::UIButton>();
        b->anchor = engine::Anchor::Center;
        b->offset = at;
        b->caption = caption;
        b->size = {150, 40};
        // Captures by value, because `act` is a parameter that is gone by the time the button is
        // clicked.
        b->onClick = [offer, act] { (offer->*act)(); };
    };
    button("RestoreRecoveryBtn", {-85, 200}, "restore", &RecoveryOffer::RestoreWork);
    button("DiscardRecoveryBtn", {85, 200}, "throw away", &RecoveryOffer::DiscardWork);
    return offer;
}

}  // namespace zendra
