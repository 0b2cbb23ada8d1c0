#include "ui/SceneSteps.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/EditorDocument.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "ui/MenuCtrlr.h"
#include "ui/SceneGather.h"

namespace zendra {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes SceneNow() { return SM::SceneReady() ? WriteSceneFile(GatherCurrentScene()) : Bytes{}; }

bool OwnStep(DocChange what) {
    return what == DocChange::Pose || what == DocChange::Frames || what == DocChange::Land || what == DocChange::Sound;
}

bool Rebuild(const Bytes& bytes) {
    const SceneReadResult read = ParseSceneFile(bytes, SceneFormat::sc2);
    if (!read.data) return false;
    RebuildCurrentScene(*read.data);
    // The menu keeps its own controls; the editing ones follow the mode once it closes.
    MenuCtrlr* menu = MenuCtrlr::Current();
    if (menu && SM::EditMode != EditModes::IsMenu) menu->ShowBtnsByEditMode();
    return true;
}

}  // namespace

void InstallSceneSteps() {
    // The scene at the document's revision: the "before" of the next change.
    auto last = std::make_shared<Bytes>();
    EditorDocument::StepMaker maker;
    maker.make = [last](DocChange what) -> std::optional<EditorDocument::Apply> {
        // Before the first open (while the scene is being built) there is no state to go back to.
        if (OwnStep(what) || last->empty()) return std::nullopt;
        Bytes before = std::move(*last);
        *last = SceneNow();
        if (before == *last) return EditorDocument::Apply{};
        return [before = std::move(before), after = *last](bool redo) { return Rebuild(redo ? after : before); };
    };
    maker.sync = [last] { *last = SceneNow(); };
    EditorDocument::SetStepMaker(std::move(maker));
}

}  // namespace zendra
