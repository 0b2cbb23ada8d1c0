/*
 * Loads the list of built-in skin names, turns skin numbers into textures and puts a chosen one on
 * the active character. Awake fills the list and hands SM::Pictures a function that looks skins up
 * here, and OnDestroy withdraws it.
 */
#include "appearance/SkinsGridCtrl.h"

#include "core/SM.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "rig/TextLines.h"

namespace zendra {
void SkinsGridCtrl::Awake() {
    SM::InAppSkinsCtrlr = this;
    SM::Pictures.BuiltInSkin = [this](int i) { return GetTexture(i); };
    mapsResources.clear();
    auto text = engine::Resources::LoadText("mcMaps");
    if (!text) {
        engine::Log::Dev("mcMaps is missing: no built-in skins");
        return;
    }
    // Blank lines are kept: they hold a skin number even without an image.
    for (auto& line : KeptLines(*text)) mapsResources.push_back(std::move(line.text));
}

void SkinsGridCtrl::OnDestroy() {
    // The BuiltInSkin function holds this object's pointer, so it must go with it, unless another
    // catalogue has registered since.
    if (SM::InAppSkinsCtrlr != this) return;
    SM::InAppSkinsCtrlr = nullptr;
    SM::Pictures.BuiltInSkin = nullptr;
}

std::shared_ptr<engine::Texture> SkinsGridCtrl::GetTexture(const std::string& mapName) const {
    if (mapName.empty()) return nullptr;
    return engine::Resources::LoadTexture(mapsFolder + mapName);
}

std::shared_ptr<engine::Texture> SkinsGridCtrl::GetTexture(int textureIndex) const {
    if (textureIndex < 0 || static_cast<size_t>(textureIndex) >= mapsResources.size()) return nullptr;
    return GetTexture(mapsResources[static_cast<size_t>(textureIndex)]);
}

void SkinsGridCtrl::SetSkinTextureByInd(int textureInd) {
    // A number whose line is blank passes this test, but its null texture makes SetSkin keep the
    // current skin.
    if (textureInd >= 0 && static_cast<size_t>(textureInd) < mapsResources.size())
        SM::SetSkin(GetTexture(textureInd));
    engine::Resources::ReleaseUnused();
}

}  // namespace zendra
