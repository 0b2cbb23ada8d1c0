/*
 * Publishes the object list through SM; a store that has since been replaced leaves its
 * successor's pointer alone.
 */
#include "appearance/ObjectsStorer.h"

#include "appearance/ItemCatalogue.h"
#include "core/SM.h"

namespace zendra {

void ObjectsStorer::Awake() {
    SM::ObjectsStoreScript = this;
    ObjsInfos = LoadCatalogue("ObjsDescriptions", 3, false);
}

void ObjectsStorer::OnDestroy() {
    if (SM::ObjectsStoreScript == this) SM::ObjectsStoreScript = nullptr;
}

}  // namespace zendra
