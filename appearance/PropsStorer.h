#pragma once
// The catalogue of hand props (registered as SM.PropsStoreScript), four lines a record, read once at
// creation; entry 0 is "none".

#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

namespace zendra {

class PropsStorer : public engine::Component {
public:
    std::vector<PropInfoStruct> PropsInfos;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zendra
