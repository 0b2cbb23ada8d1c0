#pragma once
// What the interface asks of the user's own skins and prop images (registered as
// Panels.UserSkinsCtrlr): one grid serving both roles, switched by its item type.

#include <memory>
#include <string>

#include "core/Enums.h"
#include "engine/Component.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace zendra {

class IUserSkinsGridCtrlr : public engine::Component {
public:
    // The material put on a hand prop built from a user image.
    std::shared_ptr<engine::Material> UserPropMtl;

    // Switches the role (userSkins or userProps), marks its selected image and rebuilds the grid.
    virtual void RefreshBtnsForItems(ItemsType typeOfItems) = 0;
    // Selects image textureInd of the current role; with setMapToo it is applied too.
    virtual void SetSkinTextureByInd(int textureInd, bool setMapToo) = 0;
    // Copies a picked picture file into the current role's folder and refreshes.
    virtual void CopySkinToAppFolder(const std::string& sourceFile) = 0;
    // The loaded user skins: how many, and skin k (nullptr outside the list).
    virtual int GetSkinsCount() const = 0;
    virtual std::shared_ptr<engine::Texture> GetSkinTexture(int textureInd) const = 0;
    // The loaded user prop images: prop image k (nullptr outside the list) and how many.
    virtual std::shared_ptr<engine::Texture> GetPropTexture(int textureInd) const = 0;
    virtual int GetPropsCount() const = 0;

    // Registers as Panels.UserSkinsCtrlr and offers its pictures to the rig and the outfit
    // (SM.Pictures); Withdraw undoes both when it is still the registered one.
    void Offer();
    void Withdraw();
};

}  // namespace zendra
