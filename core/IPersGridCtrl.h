#pragma once
// What the other subsystems ask of the item picker (registered as SM.ItemsSelector): the strip
// of picture buttons for character types, hand props, built-in skins, objects and hats.

#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"

namespace zendra {

class IPersGridCtrl : public engine::Component {
public:
    // Number of items of each kind, by ItemsType; the scene manager fills slots 0 to 4 before the
    // first frame.
    std::vector<int> itemsCount = std::vector<int>(7, 0);

    // Shows items of that kind.
    virtual void RefreshBtnsForItems(ItemsType typeOfItems) = 0;
};

}  // namespace zendra
