#pragma once
// The catalogue of hats (registered as SM.HatsStoreScript), read once at creation; entry 0 is "none".

#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

namespace zendra {

class HatsLoader : public engine::Component {
public:
    std::vector<PropInfoStruct> HatsInfos;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zendra
