#include "ui/ScenesFileCtrlr.h"

#include <optional>

#include "animation/AnimsController.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Collider.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "ui/MenuCtrlr.h"
#include "ui/UnsavedChangesDialog.h"
#include "ui/View.h"
#include "ui/Panels.h"

namespace zendra {

namespace {

// The scene name of a listed file, or nothing: only a name that ends in a scene file's extension
// is a scene (a writer's "x.sc2.tmp123" or a stray "a.sc2b" is not).
std::optional<std::string> SceneNameOf(const std::string& file) {
    for (const std::string& ext : {Constansts::SceneFileExtns01, Constansts::SceneFileExtns02})
        if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
            return file.substr(0, file.size() - ext.size());
    return std::nullopt;
}

void SetShown(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

void ScenesFileCtrlr::Awake() { Panels::ScenesBrowserScript = this; }

void ScenesFileCtrlr::OnDestroy() {
    if (Panels::ScenesBrowserScript == this) Panels::ScenesBrowserScript = nullptr;
}

void ScenesFileCtrlr::Start() {
    if (BgCollider) BgCollider->SetEnabled(false);
    InitDir();
    started_ = true;
}

void ScenesFileCtrlr::OnEnable() {
    // Before its start the browser lists nothing yet: InitDir does that.
    if (started_) Relist();
}

std::string ScenesFileCtrlr::FieldText() const { return SceneFileInput ? SceneFileInput->value() : std::string(); }

void ScenesFileCtrlr::InitDir() {
    const std::string& dir = SM::ScenesPath;
    const bool exists = engine::Files::IsDirectory(dir);
    if (exists) ListSceneFiles();
    if (!scenesNames.empty()) {
        sceneFileInd = 0;
        SceneToOpen = scenesNames.front();
        // A stored name whose scene was renamed or deleted is stale: the first scene is offered instead.
        if (engine::Prefs::HasKey("UserScene")) {
            const std::string stored = engine::Prefs::GetString("UserScene");
            for (size_t i = 0; i < scenesNames.size(); ++i) {
                if (scenesNames[i] == stored) {
                    sceneFileInd = static_cast<int>(i);
                    SceneToOpen = stored;
                }
            }
        }
        if (SceneFileInput) SceneFileInput->SetValue(SceneToOpen);
        sceneCreateMode = SceneCreateModes::Open;
        DeActivateBtns();
        if (ProcessBtnLbl) ProcessBtnLbl->SetText(openSceneText);
        return;
    }
    if (!exists && !engine::Files::CreateDirectory(dir))
        DebugDisplay::DisplayError("cannot make the folder " + dir);
    CreateFirstScene();
}

void ScenesFileCtrlr::CreateFirstScene() {
    SM::SceneName = Constansts::reservedSceneName + "00";
    if (SceneFileInput) SceneFileInput->SetValue(SM::SceneName);
    if (BgCollider) BgCollider->SetEnabled(true);
    CloseBrowser();
    SM::CreateFirstScene();
}

void ScenesFileCtrlr::DeActivateBtns(bool announceOpened) {
    const int count = static_cast<int>(scenesNames.size());
    SetShown(SceneFwdBtn, sceneFileInd < count - 1);
    SetShown(SceneBackwdBtn, sceneFileInd > 0);
    if (sceneFileInd >= 0 && sceneFileInd < count) {
        if (scenesNames[static_cast<size_t>(sceneFileInd)] != SM::SceneName &&
            sceneCreateMode == SceneCreateModes::Open) {
            SetShown(ProcessSceneBtn, true);
        } else {
            SetShown(ProcessSceneBtn, false);
            if (announceOpened) DebugDisplay::DisplayText("opened");
        }
    } else {
        SetShown(ProcessSceneBtn, false);
    }
    // An empty list has no place to count (and no arrows).
    if (NumLbl) {
        NumLbl->gameObject()->SetActive(count > 0);
        NumLbl->SetText(count > 0 ? std::to_string(sceneFileInd + 1) + " of " + std::to_string(count) : "");
    }
}

void ScenesFileCtrlr::ShowNameAt(int ind) {
    sceneFileInd = ind;
    if (SceneFileInput && ind >= 0 && ind < static_cast<int>(scenesNames.size()))
        SceneFileInput->SetValue(scenesNames[static_cast<size_t>(ind)]);
    sceneCreateMode = SceneCreateModes::Open;
    DeActivateBtns();
    if (ProcessBtnLbl) ProcessBtnLbl->SetText(openSceneText);
}

void ScenesFileCtrlr::SceneFwd() {
    // The arrow only shows while the move stays in the list; a stray call must not leave it.
    if (sceneFileInd + 1 < static_cast<int>(scenesNames.size())) ShowNameAt(sceneFileInd + 1);
}

void ScenesFileCtrlr::SceneBckwd() {
    if (sceneFileInd > 0) ShowNameAt(sceneFileInd - 1);
}

int ScenesFileCtrlr::SavedSceneIndex(const std::string& name) {
    const auto listed = [&] {
        for (size_t i = 0; i < scenesNames.size(); ++i)
            if (scenesNames[i] == name) return static_cast<int>(i);
        return -1;
    };
    if (const int i = listed(); i >= 0 || !engine::Files::IsPlainName(name)) return i;
    // Saved by another run since the list was made.
    const std::string base = SM::ScenesPath + Constansts::Slash + name;
    if (!engine::Files::Exists(base + Constansts::SceneFileExtns02) && !engine::Files::Exists(base + Constansts::SceneFileExtns01))
        return -1;
    ListSceneFiles();
    return listed();
}

void ScenesFileCtrlr::SetSceneFile() {
    // A saved scene's name opens that scene: a new scene under it would be written over its file.
    if (const int ind = SavedSceneIndex(FieldText()); ind >= 0) {
        sceneFileInd = ind;
        sceneCreateMode = SceneCreateModes::Open;
        if (ProcessBtnLbl) ProcessBtnLbl->SetText(openSceneText);
        DeActivateBtns(false);
        return;
    }
    sceneCreateMode = SceneCreateModes::Create;
    if (ProcessBtnLbl) ProcessBtnLbl->SetText(createSceneText);
    SetShown(ProcessSceneBtn, true);
}

void ScenesFileCtrlr::ProcessScene() {
    const std::string name = FieldText();
    // The name becomes a file name: only a plain one may, or it could reach outside "Scenes".
    if (const std::string why = engine::Files::WhyNotPlainName(name); !why.empty()) {
        DebugDisplay::DisplayError("\"" + name + "\" cannot be a scene name: " + why);
        return;
    }
    if (sceneCreateMode == SceneCreateModes::Create && SavedSceneIndex(name) >= 0) {
        SetSceneFile();  // the browser now offers to open it
        DebugDisplay::DisplayError("scene " + name + " exists: it is not made anew");
        return;
    }
    // Opening or making a scene clears the one open: ask first when it has unsaved work.
    UnsavedChangesDialog::Guard(sceneCreateMode == SceneCreateModes::Open ? "open another scene" : "make a new scene",
                                [this, name] { ProcessNamedScene(name); });
}

void ScenesFileCtrlr::ProcessNamedScene(const std::string& name) {
    bool readClean = true;
    if (sceneCreateMode == SceneCreateModes::Open) {
        if (SM::CharactersCount() > 0) SM::ClearScene();
        SM::SceneName = name;
        readClean = SM::ReadSceneFile(name);
        CloseBrowser();
        if (BgCollider) BgCollider->SetEnabled(true);
    } else {
        SM::SceneName = name;
        if (SM::CharactersCount() > 0) SM::ClearScene();
        CreateNewScene();
    }
    DeActivateBtns(readClean);
    if (MenuCtrlr* menu = MenuCtrlr::Current()) {
        if (SM::EditMode == EditModes::IsMenu) menu->CallMenu(false);
        // The view goes to posing with the mode: from the menu over land or paths, that mode's
        // controls stayed up over a scene in posing.
        View::Do(ViewAction::SetPosing);
        menu->ShowBtnsByEditMode();
        SM::ShowOrHideCharDigits();
    } else {
        SM::EditMode = EditModes::AnimationEdit;
    }
    StandPersToStartAnims();
}

void ScenesFileCtrlr::CloseBrowser() {
    // The menu hides the browser (its panel 0) and brings back the editing controls.
    if (MenuCtrlr* menu = MenuCtrlr::Current())
        menu->CallScenesMenu(false);
    else
        gameObject()->SetActive(false);
}

void ScenesFileCtrlr::Relist() {
    // Scenes saved since start-up, or by another run, are listed; so is the open scene before its first save.
    ListSceneFiles();
    if (!SM::SceneName.empty()) {
        bool listed = false;
        for (const auto& n : scenesNames) listed |= n == SM::SceneName;
        if (!listed) scenesNames.push_back(SM::SceneName);
    }
    RefreshAfterSceneChange();
}

void ScenesFileCtrlr::OpenBrowser() {
    if (gameObject()->activeInHierarchy()) Relist();
    gameObject()->SetActive(true);  // OnEnable lists when it was hidden
}

void ScenesFileCtrlr::ToggleBrowser() {
    // With the open scene shown there is no action to close it by, so the scenes button closes it too.
    if (gameObject()->activeSelf())
        CloseBrowser();
    else
        OpenBrowser();
}

void ScenesFileCtrlr::CreateNewScene() {
    CloseBrowser();
    if (BgCollider) BgCollider->SetEnabled(true);
    SM::NewScene();
}

void ScenesFileCtrlr::StandPersToStartAnims() {
    engine::World::WaitSeconds(this, 0.2f, [] {
        for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i)
            // As a tap on the entry does: the character goes to its stored node and heading.
            SM::AnimsControllers[static_cast<size_t>(i)]->SelectAnimation(0);
        SM::SetGhostsByCharInd();
        SM::SetGhostsRotPos();
    });
}

void ScenesFileCtrlr::ListSceneFiles() {
    scenesNames.clear();
    for (const std::string& file : engine::Files::List(SM::ScenesPath))
        if (auto name = SceneNameOf(file)) scenesNames.push_back(std::move(*name));
}

void ScenesFileCtrlr::AddSceneNameToList() {
    bool listed = false;
    for (const auto& n : scenesNames) listed |= n == SM::SceneName;
    if (!listed) scenesNames.push_back(SM::SceneName);
    RefreshAfterSceneChange();
}

void ScenesFileCtrlr::RefreshAfterSceneChange() {
    // The counter, the arrows and the action button describe the list as it is now, with the
    // open scene shown when it is listed.
    for (size_t i = 0; i < scenesNames.size(); ++i)
        if (scenesNames[i] == SM::SceneName) sceneFileInd = static_cast<int>(i);
    if (sceneFileInd >= static_cast<int>(scenesNames.size())) sceneFileInd = 0;
    if (SceneFileInput && sceneFileInd < static_cast<int>(scenesNames.size()) &&
        scenesNames[static_cast<size_t>(sceneFileInd)] == SM::SceneName)
        SceneFileInput->SetValue(SM::SceneName);
    sceneCreateMode = SceneCreateModes::Open;
    if (ProcessBtnLbl) ProcessBtnLbl->SetText(openSceneText);
    DeActivateBtns(false);
}

}  // namespace zendra
