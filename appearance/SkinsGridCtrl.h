#pragma once
// The catalogue of built-in skins (registered as SM.InAppSkinsCtrlr): the names in "mcMaps", one a
// line, whose position is the skin number stored in MeshesStruct.TextureFileIndex and in scene
// files. The images are textures in "Maps/mcSkins/".

#include <memory>
#include <string>
#include <vector>

#include "core/ISkinsGridCtrl.h"

namespace engine {
class Texture;
}

namespace zendra {

class SkinsGridCtrl : public ISkinsGridCtrl {
public:
    std::string mapsFolder = "Maps/mcSkins/";

    // The skin image, or nullptr when there is no such image.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& mapName) const override;
    std::shared_ptr<engine::Texture> GetTexture(int textureIndex) const override;
    // Gives the active character skin textureInd when it is a valid skin number; always releases
    // the resources nothing uses any more.
    void SetSkinTextureByInd(int textureInd) override;

    // Registers, reads "mcMaps" and offers the skins to the rig assembly.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zendra
