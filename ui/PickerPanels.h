#pragma once
// Factories of the pickers' object trees: the clip files browser with its add, replace and
// download buttons, the button that opens it, and the item strip with its arrows. Each returns
// the controller; the panel is its object (hidden until something opens it, except where noted).

#include <functional>

namespace engine {
class GameObject;
}

namespace zendra {

class CallBrowserBtn;
class FilesGridCtrl;
class PersGridCtrl;
class UserSkinsGridCtrlr;

// The browser's panel "AnimFilesPanel": a scrolled column of clip buttons, "AddAnimToListBtn",
// "ReplaceAnimBtn" and "SampleDownloadBtn" (the sample download, ReadBytesWWW, on that button).
FilesGridCtrl* MakeFilesBrowser(engine::GameObject* parent);
// "CallAnimFilesBtn", which opens and closes the browser's panel.
CallBrowserBtn* MakeCallBrowserBtn(engine::GameObject* parent, FilesGridCtrl* browser);
// The item strip "ItemsPicker" with "ItemsPrevBtn" and "ItemsNextBtn"; shown.
PersGridCtrl* MakeItemsPicker(engine::GameObject* parent);
// The user images panel "UserImagesPanel" with "UserImage_N" thumbnails, "AddUsetSkinBtn" (calls
// onAdd, which asks the host for a picture) and "DelUserSkinBtn"; hidden.
UserSkinsGridCtrlr* MakeUserSkinsPanel(engine::GameObject* parent, std::function<void()> onAdd);

}  // namespace zendra
