/*
 * Publishes the hand prop list through SM, the only one of the three stores that reads map types.
 */
#include "appearance/PropsStorer.h"

#include "appearance/ItemCatalogue.h"
#include "core/SM.h"

namespace zendra {

void PropsStorer::Awake() {
    SM::PropsStoreScript = this;
    PropsInfos = LoadCatalogue(Constansts::PropsDescriptFile, 4, true);
}

void PropsStorer::OnDestroy() {
    if (SM::PropsStoreScript == this) SM::PropsStoreScript = nullptr;
}

}  // namespace zendra
