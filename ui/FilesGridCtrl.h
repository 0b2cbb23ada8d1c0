#pragma once
// The clip files browser (registered as Panels.AnimFilesCtrlr): a column of reused name buttons over
// the sorted clip names of the clips folder, a window (startFileIndex) that the vertical scroll
// repositioner shifts one name at a time, and the add and replace buttons that hand the picked
// name to the queue editing.
//
// Names are listed at creation (Awake), the buttons are made before the first frame (Start), so
// the queue editing may ask for AnimFilesCount while the scene is still being built.

#include <memory>
#include <string>
#include <vector>

#include "ui/IFilesGridCtrl.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
struct SpriteAtlas;
}  // namespace engine

namespace zendra {

class FilesGridCtrl : public IFilesGridCtrl {
public:
    int BtnsCount = 10;
    std::shared_ptr<engine::SpriteAtlas> Atlas;  // frame of the name buttons (optional)
    std::string BorderSprite;
    float BtmWidth = 120.0f;  // UI units
    float BtmHeight = 30.0f;
    bool IsVis = false;
    bool CanMove = false;
    bool CanMoveToStart = false;
    bool CanMoveToEnd = false;
    engine::UIGrid* Grid = nullptr;  // set by the scene before the first frame
    engine::GameObject* gridGO = nullptr;
    std::vector<std::string> animFileNames;  // sorted, culture-aware
    std::vector<engine::UILabel*> filesLebels;  // button order
    std::string location;     // data folder + "/Anims"
    std::string oldLocation;  // data folder, where legacy clips were kept
    std::string animFileName;  // the picked name
    bool isMaked = false;
    int startFileIndex = 0;
    int activeBtn = 0;

    // Number of names listed; read by the queue editing when it names a new clip.
    int AnimFilesCount() const override { return static_cast<int>(animFileNames.size()); }
    // A clip was saved: lists its name if it is new.
    void AddBtnForFile(const std::string& fileName) override;
    // A clip was renamed: new clip names are allowed while at most MaxFilesToSave names are listed.
    void EnableAnimFileCreation();
    // Once the scene is ready: switches the touch area of the clip-name input on or off.
    static void EnableAnimFileCreation(bool enable);
    // The add and replace buttons. A pick that names no listed clip (the hidden button that holds
    // the pick after start-up) queues nothing: it would make a clip that has no file.
    void AddAnimation();
    void ReplaceAnimation();
    void SetAnimFileToProcess(const std::string& fileName);
    void MoveToEnd();
    void MoveToStart();
    void ReposGrid();
    void DeleteFileBtn(const std::string& fileName);
    // The picked name when it is a listed clip, else empty.
    std::string PickedClip() const;

    // Creates the clips folder and moves the legacy ".a01" files of the data folder into it.
    static void MoveAnims(const std::string& oldLocation, const std::string& location);
    // Ascending culture-aware order: letters compare without case first ("jump" < "Run" < "walk");
    // of two names that differ only in case the lower-case one comes first.
    static bool CultureLess(const std::string& a, const std::string& b);
    // Copies the built-in sample clips into a new clips folder (the first start).
    static void InstallSampleClips(const std::string& location);

    // Makes the name buttons once the grid is set (the scene calls it; Start does it otherwise,
    // but a browser that starts hidden has no Start before it is first shown).
    void MakeFileBtns();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListNames();
    engine::GameObject* CreateBtnOnGrid(engine::GameObject* parent, const std::string& name, bool enabled);
    void MarkActiveBtn();
    void RefreshBtns();
    void CheckIfCanMove();
    bool IsListed(const std::string& name) const;
};

}  // namespace zendra
