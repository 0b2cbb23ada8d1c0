/*
 * Collects the active character's current bone and foot offsets and saves them as one rig setup
 * file. The path is derived from the character's type, and an empty path is how TrsPath reports
 * that saving is impossible.
 */
#include "rig/TrsStorer.h"

#include "animation/AnimsController.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "rig/TrsFile.h"
#include "rig/TrsRestorer.h"

namespace zendra {

std::string TrsStorer::TrsPath() const {
    AnimsController* a = SM::CurrAnimController();
    const CharacterInfoStruct* d = a && SM::TrsRestore ? SM::TrsRestore->Def(a->PersType) : nullptr;
    // The type name comes from a resource, but it still must not steer the path out of the folder.
    if (!d || !engine::Files::IsPlainName(d->TrsResourceName + fileExtens)) return {};
    return engine::Files::DataDir() + Constansts::Slash + d->TrsResourceName + fileExtens;
}

bool TrsStorer::WriteTrs() {
    AnimsController* a = SM::CurrAnimController();
    const std::string path = TrsPath();
    if (!a || path.empty()) {
        DebugDisplay::DisplayError("no rig setup to save");
        return false;
    }
    TrsBones bones{};
    // The array index is both bone number and record number. A missing bone keeps its zero entry,
    // so the records after it stay in place; the feet below work the same way.
    for (size_t b = 0; b < bones.size(); ++b)
        if (a->bones[b]) bones[b] = a->bones[b]->localPosition;
    TrsFeet feet{};
    for (size_t i = 0; i < feet.size(); ++i)
        if (engine::Transform* t = a->transform()->Find(kFootIkPaths[i])) feet[i] = t->localPosition;
    std::string error;
    if (!engine::Files::WriteAll(path, WriteTrsBytes(bones, feet), &error)) {
        // The detailed reason goes to the developer log, while the user sees just the path.
        engine::Log::Dev("rig setup " + path + ": " + error);
        DebugDisplay::DisplayError(path + " not saved");
        return false;
    }
    return true;
}

}  // namespace zendra
