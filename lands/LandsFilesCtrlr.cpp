/*
 * Lists the stored lands and loads the one named in the input. The arrows move landsFileInd and
 * put that name into the input, then DeActivateBtns reads it back, so stepped and typed names pass
 * the same check in AcceptInput. An accepted name goes through SetLandName to the scene manager,
 * the land chunk and the registered browser before the chunk is read or created.
 */
#include "lands/LandsFilesCtrlr.h"

#include <algorithm>

#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/UITextInput.h"
#include "lands/Chunk.h"
#include "lands/LandsConstants.h"

namespace zendra {
namespace {
// `what` must not be empty: an empty string is found at every position, and the loop would not
// end.
void RemoveAll(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

LandsFilesCtrlr* LandsFilesCtrlr::Registered() { return SM::LandFilesScript; }

void LandsFilesCtrlr::Awake() { SM::LandFilesScript = this; }

void LandsFilesCtrlr::OnDestroy() {
    // A browser that woke later may have taken the registration; destroying this one must not
    // clear it.
    if (SM::LandFilesScript == this) SM::LandFilesScript = nullptr;
}

void LandsFilesCtrlr::SetLandName(const std::string& name) {
    SM::landName = name;
    if (Chunk* land = Chunk::LandChunk()) land->ChunkFileName = name;
    if (SM::LandFilesScript) SM::LandFilesScript->DisplLandName();
}

void LandsFilesCtrlr::DisplLandName() { ShowName(SM::landName); }

void LandsFilesCtrlr::ShowName(const std::string& name) {
    LandFileInput = name;
    if (InputField) InputField->SetValue(name);
}

void LandsFilesCtrlr::Start() {
    if (engine::Files::IsDirectory(Chunk::ChunksPath)) {
        for (std::string name : engine::Files::List(Chunk::ChunksPath)) {
            RemoveAll(name, Constansts::ChunksExtns);
            landsNames.push_back(name);
        }
    }
    // A browser that starts before any scene has named its land has nothing to load yet.
    if ((InputField ? InputField->value() : LandFileInput).empty()) {
        const int count = static_cast<int>(landsNames.size());
        if (fwdArrow) fwdArrow->SetActive(landsFileInd < count - 1);
        if (bckArrow) bckArrow->SetActive(landsFileInd > 0);
        return;
    }
    DeActivateBtns();
}

// The field's text, when there is a field, replaces LandFileInput. `name` is filled even when
// refused, so callers must go by the result.
bool LandsFilesCtrlr::AcceptInput(std::string& name) {
    if (InputField) LandFileInput = InputField->value();
    name = LandFileInput;
    // The name becomes a path below the land folder: refuse anything that could leave it.
    if (!engine::Files::IsPlainName(name)) {
        DebugDisplay::DisplayError("Land name \"" + name + "\" can not be used");
        return false;
    }
    return true;
}

void LandsFilesCtrlr::DeActivateBtns() {
    std::string name;
    if (AcceptInput(name)) {
        SetLandName(name);
        Chunk::ReadOrCreateChunk(name);
    }
    // The signed count matters for an empty list: count - 1 is -1 and both arrows go off, where an
    // unsigned value would wrap round. With three lands, index 2 hides the forward arrow. This
    // also runs after a refused name, which loads nothing.
    const int count = static_cast<int>(landsNames.size());
    if (fwdArrow) fwdArrow->SetActive(landsFileInd < count - 1);
    if (bckArrow) bckArrow->SetActive(landsFileInd > 0);
}

void LandsFilesCtrlr::LandFwd() {
    if (landsFileInd + 1 >= static_cast<int>(landsNames.size())) return;
    ++landsFileInd;
    ShowName(landsNames[static_cast<size_t>(landsFileInd)]);
    DeActivateBtns();
}

void LandsFilesCtrlr::LandBckwd() {
    if (landsFileInd <= 0 || landsNames.empty()) return;
    --landsFileInd;
    ShowName(landsNames[static_cast<size_t>(landsFileInd)]);
    DeActivateBtns();
}

void LandsFilesCtrlr::NewLandCreate() {
    std::string name;
    if (!AcceptInput(name)) return;
    SetLandName(name);
    // A name already listed is just loaded, without a second entry or the message.
    if (std::find(landsNames.begin(), landsNames.end(), name) == landsNames.end()) {
        landsNames.push_back(name);
        DebugDisplay::DisplayInfo("New land created");
    }
    Chunk::ReadOrCreateChunk(name);
}

}  // namespace zendra
