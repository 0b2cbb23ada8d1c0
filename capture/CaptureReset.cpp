/*
 * Runs the two static resets from a single entry point, writer before controller.
 */
#include "capture/CaptureReset.h"

#include "capture/AviCapture.h"
#include "capture/CaptureCtrlr.h"

namespace zendra {

void ResetCaptureState() {
    capture::AviCapture::Reset();
    CaptureCtrlr::Reset();
}

}  // namespace zendra
