#pragma once
// The catalogue of objects for the free prop (registered as SM.ObjectsStoreScript), read once at
// creation; entry 0 is "none".

#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

namespace zendra {

class ObjectsStorer : public engine::Component {
public:
    std::vector<PropInfoStruct> ObjsInfos;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zendra
