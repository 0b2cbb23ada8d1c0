#include "capture/CaptureReset.h"

#include "capture/AviCapture.h"
#include "capture/CaptureCtrlr.h"
#include "engine/Host.h"
#include "platform/KeyEvents.h"

namespace zendra {

void ResetCaptureState() {
    capture::AviCapture::Reset();
    CaptureCtrlr::Reset();
    platform::KeyEvents::Reset();
    engine::Host::current = nullptr;
}

}  // namespace zendra
