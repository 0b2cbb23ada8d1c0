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

    static void Reset() { state = {}; }
};

}  // namespace zendra
