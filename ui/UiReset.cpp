#include "ui/UiReset.h"

#include "ui/GetBrickFromWidget.h"
#include "ui/ReadBytesWWW.h"
#include "ui/PanelEvents.h"
#include "ui/Panels.h"
#include "ui/TexturesSelectBtn.h"
#include "ui/View.h"
#include "ui/Zoomer.h"

namespace zendra {

void ResetUiState() {
    zoomer::Reset();
    ReadBytesWWW::state = {};
    View::Reset();
    Panels::Reset();
    ResetPanelEvents();
    GetBrickFromWidget::state = {};
    TexturesSelectBtn::state = {};
}

}  // namespace zendra
