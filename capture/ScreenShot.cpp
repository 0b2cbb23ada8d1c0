/*
 * Makes a still image in steps the caller runs in order: BeginShot sets up the cameras, TakeShot
 * renders, reads the pixels back and restores the cameras, and EncodeShot and ShotFileName give
 * the bytes and name to save. Both camera steps need the same ShotCameras values, since nothing is
 * remembered between them.
 */
#include "capture/ScreenShot.h"

#include <cstdio>

#include "animation/AnimsController.h"
#include "core/Constansts.h"
#include "core/ISetFreeProp.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RenderHost.h"
#include "rig/TargsHider.h"

namespace zendra {

void BeginShot(const ShotCameras& cams) {
    if (!cams.withAlpha) return;
    // A mask of 0 selects no layer; TakeShot puts oldMask back.
    if (cams.mainCam) cams.mainCam->cullingMask = 0;
    if (cams.shutCamObject) cams.shutCamObject->SetActive(true);
}

bool TakeShot(const ShotCameras& cams, int width, int height, engine::PixelImage& tex1) {
    engine::RenderHost* host = engine::RenderHost::current;
    bool ok = false;
    if (cams.withAlpha) {
        if (host && cams.shutCam && cams.alphaTarget) {
            cams.shutCam->targetTexture = cams.alphaTarget;
            host->RenderCamera(*cams.shutCam);
            ok = host->ReadPixels(cams.alphaTarget.get(), 0, 0, width, height, 4, tex1);
        }
        // Outside the inner check, so the cameras are restored even when there was no host or
        // target to render with.
        if (cams.shutCamObject) cams.shutCamObject->SetActive(false);
        if (cams.mainCam) cams.mainCam->cullingMask = cams.oldMask;
    } else if (host && cams.mainCam) {
        // Drawn once more so the image has the scene alone, without the widgets over it.
        host->RenderCamera(*cams.mainCam);
        ok = host->ReadPixels(cams.mainCam->targetTexture.get(), 0, 0, width, height, 3, tex1);
    }
    // EncodeShot trusts these sizes, so a short buffer is refused here: 100 x 50 in RGBA needs
    // 20000 bytes.
    const size_t wanted = static_cast<size_t>(tex1.width) * static_cast<size_t>(tex1.height) *
                          static_cast<size_t>(tex1.channels);
    return ok && tex1.width > 0 && tex1.height > 0 && tex1.pixels.size() >= wanted;
}

std::vector<uint8_t> EncodeShot(const engine::PixelImage& tex1, bool toPNG, int jpegQuality, std::string& ext) {
    const bool bottomUp = !tex1.topDown;
    if (toPNG) {
        ext = ".png";
        return engine::ImageCodec::EncodePng(tex1.pixels.data(), tex1.width, tex1.height, tex1.channels, bottomUp);
    }
    ext = ".jpg";
    return engine::ImageCodec::EncodeJpeg(tex1.pixels.data(), tex1.width, tex1.height, tex1.channels, jpegQuality, bottomUp);
}

// Index 0 gives "01" and index 99 gives "100"; the number widens instead of being cut.
std::string ShotFileName(const std::string& sceneName, int frameIndex, const std::string& ext) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", frameIndex + 1);
    return sceneName + Constansts::OutImgNm + number + ext;
}

// Call it with true and later false, as a pair; characters without a TargsHiderScript are skipped.
void ShotHandles::Hide(bool hide) {
    for (AnimsController* c : SM::AnimsControllers) {
        if (!c || !c->TargsHiderScript) continue;
        if (hide)
            c->TargsHiderScript->HideOnPlay();
        else
            c->TargsHiderScript->ShowAfterPlay();
    }
    if (SM::FreePropScript) {
        if (hide)
            SM::FreePropScript->HideOnPlay();
        else
            SM::FreePropScript->ShowAfterPlay();
    }
}

}  // namespace zendra
