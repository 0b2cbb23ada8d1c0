/*
 * A tap hands this object's name to the files controller, so the object must be named after its
 * clip; release sets Pan whatever was set before.
 */
#include "ui/SetFileToProcessBtn.h"

#include "engine/GameObject.h"
#include "ui/FilesGridCtrl.h"
#include "ui/Zoomer.h"

namespace zendra {

void SetFileToProcessBtn::OnClick(const engine::PointerEvent&) {
    if (FilesController) FilesController->SetAnimFileToProcess(gameObject()->name);
}

void SetFileToProcessBtn::OnPress(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::ScrollFiles; }

void SetFileToProcessBtn::OnRelease(const engine::PointerEvent&) { zoomer::TypeOfPan = PanType::Pan; }

}  // namespace zendra
