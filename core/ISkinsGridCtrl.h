#pragma once
// What the rig assembly and the scene files ask of the built-in skins (registered as
// SM.InAppSkinsCtrlr). The catalogue and its picker are in appearance/.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Texture;
}

namespace zendra {

class ISkinsGridCtrl : public engine::Component {
public:
    std::vector<std::string> mapsResources;  // the skins' names; index = skin number

    // The skin image of that name, or nullptr.
    virtual std::shared_ptr<engine::Texture> GetTexture(const std::string& mapName) const = 0;
    // Skin image number textureIndex (the position of its name in "mcMaps"), or nullptr.
    virtual std::shared_ptr<engine::Texture> GetTexture(int textureIndex) const = 0;
    // Gives the active character skin textureInd when it is a valid skin number.
    virtual void SetSkinTextureByInd(int textureInd) = 0;
};

}  // namespace zendra
