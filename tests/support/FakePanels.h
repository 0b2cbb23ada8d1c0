#pragma once
// Small stand-ins for the panels the subsystems reach through the registry, for tests that need
// one without building the real panel. Each records what it was asked.

#include <memory>
#include <string>
#include <vector>

#include "ui/IAnimsGridCtrlr.h"
#include "ui/IPickImageBtn.h"
#include "ui/ITwistController.h"
#include "core/ITrsRestorer.h"
#include "ui/IUserSkinsGridCtrlr.h"
#include "engine/Texture.h"

namespace zendra::test {

// The user's images: skins and prop pictures given by the test.
class FakeUserSkins : public IUserSkinsGridCtrlr {
public:
    std::vector<std::shared_ptr<engine::Texture>> skins;
    std::vector<std::shared_ptr<engine::Texture>> props;
    std::vector<ItemsType> refreshed;
    std::vector<int> selected;

    void RefreshBtnsForItems(ItemsType typeOfItems) override { refreshed.push_back(typeOfItems); }
    void SetSkinTextureByInd(int textureInd, bool) override { selected.push_back(textureInd); }
    void CopySkinToAppFolder(const std::string&) override {}
    int GetSkinsCount() const override { return static_cast<int>(skins.size()); }
    std::shared_ptr<engine::Texture> GetSkinTexture(int i) const override { return At(skins, i); }
    std::shared_ptr<engine::Texture> GetPropTexture(int i) const override { return At(props, i); }
    int GetPropsCount() const override { return static_cast<int>(props.size()); }

private:
    static std::shared_ptr<engine::Texture> At(const std::vector<std::shared_ptr<engine::Texture>>& v, int i) {
        return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : nullptr;
    }
};

// The block map's pick button: remembers its last look.
class FakePickImageBtn : public IPickImageBtn {
public:
    enum class Look { unset, open, del } look = Look::unset;
    void SetSpriteOpen() override { look = Look::open; }
    void SetSpriteDel() override { look = Look::del; }
};

// The rig assembler: counts what it is asked and changes nothing.
class FakeTrsRestorer : public ITrsRestorer {
public:
    int restores = 0;
    int ghostGeos = 0;
    const CharacterInfoStruct* Def(int) const override { return nullptr; }
    bool RestoreTrs(int, std::span<engine::Transform* const>) override { return ++restores, true; }
    bool RestoreTrsWithFeet(int, engine::GameObject*) override { return ++restores, true; }
    void SetGeos(int, MeshesStruct&) override {}
    void SetGeosForGhost(int, int) override { ++ghostGeos; }
};

// The twist control and the transformation pad: count how often they were switched off.
class FakeTwist : public engine::Component, public ITwistController {
public:
    int disabled = 0;
    void DisableBtn() override { ++disabled; }
};
class FakeTrsPad : public engine::Component, public ITransformationModeBtn {
public:
    int disabled = 0;
    void DisableBtn() override { ++disabled; }
};

// The queue panel: records the columns made and shown.
class FakeAnimsGrid : public IAnimsGridCtrlr {
public:
    std::vector<int> grids;  // CreateGrid calls
    int shownColumn = -1;    // the last ShowCurrAnimGrid
    void CreateGrid(int charInd) override { grids.push_back(charInd); }
    void ShowAnimGrid(bool) override {}
    void ShowCurrAnimGrid(int charInd) override { shownColumn = charInd; }
    void ShowAnimsInfos() override {}
    void AddAnimCtrlBtn(int) override {}
    void RemoveLastAnimBtn() override {}
    void RemoveAnimsBtns(int) override {}
    void SetActiveAnimBtn(int) override {}
    void SetAnimMovMode(int, bool) override {}
    void SetCycCountText(const std::string&) override {}
    void SetInbetwCountText(const std::string&) override {}
    void RenameAnimCtrlBtn(const std::string&) override {}
    void ShowAnimGridByBtn(bool show) override { byButton.push_back(show); }
    std::vector<bool> byButton;  // ShowAnimGridByBtn calls
};

}  // namespace zendra::test
