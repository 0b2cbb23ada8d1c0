/*
 * Publishes the hat list through SM while it lives; on destruction it clears the pointer only if
 * still its own.
 */
#include "appearance/HatsLoader.h"

#include "appearance/ItemCatalogue.h"
#include "core/SM.h"

namespace zendra {

void HatsLoader::Awake() {
    SM::HatsStoreScript = this;
    HatsInfos = LoadCatalogue("CapsDescriptions", 3, false);
}

void HatsLoader::OnDestroy() {
    if (SM::HatsStoreScript == this) SM::HatsStoreScript = nullptr;
}

}  // namespace zendra
