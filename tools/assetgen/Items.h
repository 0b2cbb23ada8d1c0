#pragma once
// Hand props (Props/), objects for the free prop (Objects/), hats (Caps/), their materials and
// textures. Non-mc items are built from boxes of one colour each, sampled from the shared
// 16 x 16 "Textures/palette"; mc props are pixel plates whose texture stacks 16 variants.

#include "tools/assetgen/Characters.h"
#include "tools/assetgen/Output.h"

#include <string>
#include <vector>

namespace assetgen {

struct ItemInfo {
    std::string name;
    std::vector<std::string> materials;
    std::string mapType;  // props: "mc" or "none"
};

const std::vector<ItemInfo>& PropItems();
const std::vector<ItemInfo>& ObjectItems();  // index + 1 = catalogue index; "willBe" placeholders
const std::vector<ItemInfo>& HatItems();

// Writes meshes, textures and materials of all items; previews for the icons by kind, in catalogue order
// (the "willBe" objects get none).
struct ItemPreviews {
    std::vector<PreviewModel> props, objects, hats;
};
ItemPreviews BuildItems(Output& out);

// Compares a catalogue text with the item list of its kind; mismatches go to out.Fail.
void CheckCatalogue(Output& out, const std::string& resourceName, const std::string& text,
                    const std::vector<ItemInfo>& items, size_t linesPerRecord);

// The variant pitch of an mc prop texture: 16 variants stacked top to bottom.
inline constexpr int kPropVariants = 16;
inline constexpr int kPropCell = 16;  // pixels per variant cell side

}  // namespace assetgen
