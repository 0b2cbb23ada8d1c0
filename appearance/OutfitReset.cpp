/*
 * Sets each outfit link back to null, so the subsystems behind them must plug their functions in
 * again afterwards.
 */
#include "appearance/OutfitReset.h"

#include "appearance/OutfitLinks.h"

namespace zendra {

void OutfitLinks::Reset() {
    MenuCurrPanel = nullptr;
    ShowPropScaleBtns = nullptr;
    ShowPropUVBtns = nullptr;
    UserPropsCount = nullptr;
    UserPropImage = nullptr;
    UserPropMaterial = nullptr;
    ReadPanoramaInfo = nullptr;
}

void ResetOutfitState() {
    OutfitLinks::Reset();
}

}  // namespace zendra
