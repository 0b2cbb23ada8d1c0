/*
 * Routes a click to the controller's add or delete call, chosen by `add`.
 */
#include "lands/AddDelBrickBtn.h"

#include "lands/ChunksCtrlr.h"

namespace zendra {

void AddDelBrickBtn::OnClick(const engine::PointerEvent&) {
    // Null until assigned; clicks before then do nothing.
    if (!ChunkController) return;
    if (add) {
        ChunkController->AddBrick();
    } else {
        ChunkController->DeleteBrick();
    }
}

}  // namespace zendra
