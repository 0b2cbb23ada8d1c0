#pragma once
// The main menu (registered as Panels.MenuCtrlrScript). It decides which controls the editor shows:
// the edit mode (posing, paths, land; the two arrows cycle through them), the full-screen menu of
// nine panels that hosts the item pickers, and the clip files and scenes browsers. It also plays
// and stops the scene and hosts the record button.
//
// Hosting: every panel object of `Panels` (1 to 8) has a child "Content" (a full-size widget)
// where that panel's own controls go; panel 0 is the scenes browser's own object. The two item
// pickers are shared by several panels and lie over them, under the menu's "MenuPanels" object;
// the menu shows the one the current panel needs and has it list that panel's kind of item.
// Controls made after the menu's background ("BG") are drawn over it.

#include <array>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "ui/IMenuCtrlr.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zendra {

class CallMenuBtn;
class PersGridCtrl;
class UserSkinsGridCtrlr;
class ShowPosesPanelBtn;
class FrameHiderBtn;

class MenuCtrlr : public IMenuCtrlr {
public:
    static constexpr int PanelsCount = 9;

    std::string SingleAnimModeSprite = "characters";
    std::string PathsModeSprite = "path";
    std::string BricksModeSprite = "land";
    std::function<engine::GameObject*(engine::GameObject* parent)> PlayOnceBtnTemplate;
    std::array<engine::GameObject*, PanelsCount> Panels{};
    PersGridCtrl* ItemsSelector = nullptr;     // the built-in items picker
    UserSkinsGridCtrlr* UserPickers = nullptr;  // the user pictures' picker (Panels.UserSkinsCtrlr)
    engine::UILabel* TitleLebel = nullptr;
    ShowPosesPanelBtn* ShowPosesPanelBtnScr = nullptr;
    static inline CallMenuBtn* CallMenuBtnScript = nullptr;
    engine::GameObject* MenuCtrlrBtn = nullptr;
    engine::GameObject* SingleAnimPanel = nullptr;
    engine::GameObject* BrowserMenu = nullptr;
    engine::GameObject* LandBuildPanel = nullptr;
    engine::GameObject* PosesMenu = nullptr;
    engine::GameObject* AnimNameDispl = nullptr;
    engine::GameObject* InbetweensCtrlr = nullptr;
    engine::GameObject* NewDelAnimBtns = nullptr;
    engine::GameObject* SizeTweakBtns = nullptr;
    engine::GameObject* navigPanelScript = nullptr;
    FrameHiderBtn* FramesHiderBtnScript = nullptr;
    // The clip files browser's own buttons beside the queue (append, replace), shown with it.
    engine::GameObject* BrowserQueueBtns = nullptr;
    // The record button made from PlayOnceBtnTemplate.
    engine::GameObject* recordBtn = nullptr;
    // Address of the help pages, in front of their paths ("/helpMain.html"): this value when set,
    // else the preference "HelpBaseUrl", else the pages shipped in the resource folder.
    static inline std::string HelpBaseUrl;
    static inline const std::string HelpBaseUrlKey = "HelpBaseUrl";
    static std::string HelpBase();

    void CallMenu(bool call);
    void SetNextPanel();
    void SetPrevPanel();
    // The help page path of a panel, empty for a panel without one.
    static std::string HelpPath(int panel);
    // Opens the current panel's help page; false when there is none or it could not be opened.
    bool ShowHelp();
    void ChangeEditMode(bool fwd);
    void ShowBtnsByEditMode();
    void CallFilesMenu(bool call);
    void CallScenesMenu(bool call);
    void ShowScenesMenuOnly();
    void ResetPanels();
    // Lists the current panel's kind of item on the picker it uses.
    void RefreshPicker();
    // The dressing buttons follow the dressed item (a view pass).
    void ShowPropScaleBtns() override;
    void ShowPropUVBtns() override;
    // Shows or hides the poses panel.
    void DeActivatePosesBtns(bool show) override;
    bool CurrCharIsMC() const;
    int CurrPanel() const;
    static const char* PanelTitle(int panel);
    // What a panel's size buttons act on.
    static Dressed DressedOn(int panel);
    // What the view pass leaves to the menu: the title and the menu button's picture.
    void AfterViewPass();
    bool IsOpen() const;

    // ---- Playback ----
    // The play button: starts (true) or stops playback of every character, switching the
    // characters' colliders, handles, ghosts, path handles and number labels to suit.
    void Play(bool play) override;
    // Switches the ghosts the user wants (GhostPrevOn, GhostNextOn) on, in AnimationEdit only;
    // DeactivateGhosts switches both off.
    void ActivateGhosts() override;
    void DeactivateGhosts() override;

    // ---- Movie capture ----
    // The record button: starts a recording from every character's first queue entry, or stops
    // the recording that runs.
    void PlayOnce() override;
    // Sets the record flags and activates the capture controller's object.
    void RecordVideo() override;
    // Clears the record flag and lets the capture controller write the movie.
    void StopRecording() override;

    // The record button from PlayOnceBtnTemplate in PathsModeBtns (at creation, or once a scene
    // built in code has set both).
    void MakeRecordButton();

    // The registered menu as this class (nullptr without one or with another kind).
    static MenuCtrlr* Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetTitle();
};

}  // namespace zendra
