#pragma once
// What the other subsystems ask of the item picker (registered as Panels.ItemsSelector): the strip
// of picture buttons for character types, hand props, built-in skins, objects and hats.

#include "core/Enums.h"
#include "engine/Component.h"

namespace zendra {

class IPersGridCtrl : public engine::Component {
public:
    // Shows items of that kind.
    virtual void RefreshBtnsForItems(ItemsType typeOfItems) = 0;
};

}  // namespace zendra
