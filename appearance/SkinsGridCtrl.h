#pragma once
// The catalogue of built-in skins (registered as SM.InAppSkinsCtrlr): the names in "mcMaps", one a
// line, whose position is the skin number stored in MeshesStruct.TextureFileIndex and in scene
// files. The images are textures in "Maps/mcSkins/".

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Texture;
}

namespace zendra {

class SkinsGridCtrl : public engine::Component {
public:
    std::string mapsFolder = "Maps/mcSkins/";
    std::vector<std::string> mapsResources;  // the skins' names; index = skin number

    // The skin image, or nullptr when there is no such image.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& mapName) const;
    std::shared_ptr<engine::Texture> GetTexture(int textureIndex) const;
    // Gives the active character skin textureInd when it is a valid skin number; always releases
    // the resources nothing uses any more.
    void SetSkinTextureByInd(int textureInd);

    // Registers, reads "mcMaps" and offers the skins to the rig (SM.Pictures).
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zendra
