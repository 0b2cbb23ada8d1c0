#pragma once
// The scenes browser (registered as Panels.ScenesBrowserScript): one scene name at a time in an
// editable field, back and forward arrows, a counter and one action button that opens the scene
// shown or creates a scene of the typed name. With no saved scene at all it makes the first scene
// by itself at start-up.

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "ui/Panels.h"

namespace engine {
class Collider;
class GameObject;
class UILabel;
class UITextInput;
}  // namespace engine

namespace zendra {

class ScenesFileCtrlr : public engine::Component {
public:
    engine::UILabel* ProcessBtnLbl = nullptr;
    engine::UILabel* NumLbl = nullptr;
    engine::UITextInput* SceneFileInput = nullptr;
    engine::Collider* BgCollider = nullptr;
    std::string createSceneText = "[aaaaaa]tap me to[-] create scene";
    std::string openSceneText = "[aaaaaa]tap me to[-] open scene";
    std::string SceneToOpen;
    SceneCreateModes sceneCreateMode = SceneCreateModes::Create;
    std::vector<std::string> scenesNames;  // listing order, extensions removed
    int sceneFileInd = 0;

    // The button panel's arrows and action button, handed over by the scene set-up.
    engine::GameObject* SceneFwdBtn = nullptr;
    engine::GameObject* SceneBackwdBtn = nullptr;
    engine::GameObject* ProcessSceneBtn = nullptr;

    // Bound to the controls.
    void SceneFwd();
    void SceneBckwd();
    void ProcessScene();
    void SetSceneFile();
    // After a scene save: lists the scene's name unless it is there already.
    void AddSceneNameToList();
    // Counter, arrows and field again after the list or the open scene changed.
    void RefreshAfterSceneChange();

    void InitDir();
    // announceOpened false keeps a problem message on the line instead of "opened".
    void DeActivateBtns(bool announceOpened = true);
    // The index in scenesNames of the saved scene of that name, -1 when there is none.
    int SavedSceneIndex(const std::string& name);
    void CreateNewScene();
    // Hides or shows the browser's panel (after a scene is opened or made; the scenes button).
    void CloseBrowser();
    void OpenBrowser();
    void ToggleBrowser();  // the scenes button
    void CreateFirstScene();
    void StandPersToStartAnims();

    void Awake() override;
    void Start() override;
    // However the browser comes up (its button, the menu's first panel), it shows the list as
    // it is on disk now, with the open scene.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Relist();
    bool started_ = false;
    void ProcessNamedScene(const std::string& name);
    void ShowNameAt(int ind);
    void ListSceneFiles();
    std::string FieldText() const;
};

}  // namespace zendra
