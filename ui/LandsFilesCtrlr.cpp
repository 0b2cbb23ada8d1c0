#include "ui/LandsFilesCtrlr.h"

#include <algorithm>

#include "core/DebugDisplay.h"
#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/UITextInput.h"
#include "lands/Chunk.h"
#include "lands/LandsConstants.h"
#include "ui/PanelEvents.h"
#include "ui/Panels.h"

namespace zendra {
namespace {
void RemoveAll(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

void LandsFilesCtrlr::Awake() {
    Panels::LandFilesScript = this;
    ListenToModel();
}

void LandsFilesCtrlr::OnDestroy() {
    if (Panels::LandFilesScript == this) Panels::LandFilesScript = nullptr;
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
    // The land named in the input, unless it is open already (the scene loads its own land).
    std::string name;
    if (!(InputField ? InputField->value() : LandFileInput).empty() && AcceptInput(name)) SM::SwitchLand(name);
    DeActivateBtns();
}

bool LandsFilesCtrlr::AcceptInput(std::string& name) {
    if (InputField) LandFileInput = InputField->value();
    name = LandFileInput;
    // The name becomes a path below the land folder: refuse anything that could leave it.
    if (const std::string why = engine::Files::WhyNotPlainName(name); !why.empty()) {
        DebugDisplay::DisplayError("Land name \"" + name + "\" can not be used: " + why);
        return false;
    }
    return true;
}

bool LandsFilesCtrlr::OpenLand(const std::string& name) {
    const std::string before = SM::landName;
    if (name == before) return true;
    if (!SM::SwitchLand(name)) {
        ShowName(before);  // the changed land could not be written: it stays, under its name
        return false;
    }
    EditorDocument::Changed(DocChange::Scene);
    return true;
}

void LandsFilesCtrlr::DeActivateBtns() {
    const int count = static_cast<int>(landsNames.size());
    if (fwdArrow) fwdArrow->SetActive(landsFileInd < count - 1);
    if (bckArrow) bckArrow->SetActive(landsFileInd > 0);
}

void LandsFilesCtrlr::StepTo(int ind) {
    if (ind < 0 || ind >= static_cast<int>(landsNames.size())) return;
    const std::string& name = landsNames[static_cast<size_t>(ind)];
    ShowName(name);
    if (OpenLand(name)) landsFileInd = ind;
    DeActivateBtns();
}

void LandsFilesCtrlr::LandFwd() { StepTo(landsFileInd + 1); }
void LandsFilesCtrlr::LandBckwd() { StepTo(landsFileInd - 1); }

void LandsFilesCtrlr::NewLandCreate() {
    std::string name;
    if (!AcceptInput(name)) {
        ShowName(SM::landName);
        return;
    }
    const std::string before = SM::landName;
    if (!OpenLand(name)) return;
    // The land left stays within reach of the arrows (it may not have had a file at start).
    if (std::find(landsNames.begin(), landsNames.end(), before) == landsNames.end()) landsNames.push_back(before);
    if (std::find(landsNames.begin(), landsNames.end(), name) == landsNames.end()) {
        landsNames.push_back(name);
        DebugDisplay::DisplayInfo("New land created");
    }
    landsFileInd = static_cast<int>(std::find(landsNames.begin(), landsNames.end(), name) - landsNames.begin());
    DeActivateBtns();
}

}  // namespace zendra
