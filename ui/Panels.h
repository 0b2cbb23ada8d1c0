#pragma once
// The interface's panels and buttons that other parts of the interface reach, each registered
// by the panel itself when it is made. The model knows none of them: it changes its data and
// raises events (GameEventManager), which these panels follow.

#include "engine/GameObject.h"

namespace zendra {

class IMenuCtrlr;
class IButtonsController;
class IAnimsGridCtrlr;
class IFilesGridCtrl;
class ICharsGridCtrlr;
class IUserSkinsGridCtrlr;
class IPersGridCtrl;
class IPickImageBtn;
class ITransformationModeBtn;
class ITwistController;
class ScenesFileCtrlr;
class LandsFilesCtrlr;

struct PanelsState {
    IMenuCtrlr* MenuCtrlrScript = nullptr;
    IButtonsController* BtnsCtrlr = nullptr;
    IAnimsGridCtrlr* AnimBtnsCtrlr = nullptr;  // the queue panel
    IFilesGridCtrl* AnimFilesCtrlr = nullptr;  // the clip files browser
    ICharsGridCtrlr* CharsGridScript = nullptr;
    IUserSkinsGridCtrlr* UserSkinsCtrlr = nullptr;
    IPersGridCtrl* ItemsSelector = nullptr;
    IPickImageBtn* GetChMapBtn = nullptr;  // the block map's pick button
    engine::GameObject* PasteBtn = nullptr;
    ITransformationModeBtn* TrsBtnScript = nullptr;  // the transformation pad
    ITwistController* TwistCtrlr = nullptr;           // the twist control
    engine::GameObject* JointsDisplayPanel = nullptr;  // the joint markers, a child panel per character
    ScenesFileCtrlr* ScenesBrowserScript = nullptr;    // the scenes browser (menu panel 0)
    LandsFilesCtrlr* LandFilesScript = nullptr;        // the land browser (land mode)
};

class Panels {
public:
    static inline PanelsState state;
    static inline IMenuCtrlr*& MenuCtrlrScript = state.MenuCtrlrScript;
    static inline IButtonsController*& BtnsCtrlr = state.BtnsCtrlr;
    static inline IAnimsGridCtrlr*& AnimBtnsCtrlr = state.AnimBtnsCtrlr;
    static inline IFilesGridCtrl*& AnimFilesCtrlr = state.AnimFilesCtrlr;
    static inline ICharsGridCtrlr*& CharsGridScript = state.CharsGridScript;
    static inline IUserSkinsGridCtrlr*& UserSkinsCtrlr = state.UserSkinsCtrlr;
    static inline IPersGridCtrl*& ItemsSelector = state.ItemsSelector;
    static inline IPickImageBtn*& GetChMapBtn = state.GetChMapBtn;
    static inline engine::GameObject*& PasteBtn = state.PasteBtn;
    static inline ITransformationModeBtn*& TrsBtnScript = state.TrsBtnScript;
    static inline ITwistController*& TwistCtrlr = state.TwistCtrlr;
    static inline engine::GameObject*& JointsDisplayPanel = state.JointsDisplayPanel;
    static inline ScenesFileCtrlr*& ScenesBrowserScript = state.ScenesBrowserScript;
    static inline LandsFilesCtrlr*& LandFilesScript = state.LandFilesScript;

    static void Reset() { state = {}; }
};

}  // namespace zendra
