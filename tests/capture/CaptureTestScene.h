#pragma once
// Test scenes for movie capture and screenshots: a capture controller and menu wired into SM, a
// host that records what is asked of it, a renderer stand-in that serves a known picture, and a
// loop step that runs a frame and its end-of-frame routines.

#include <memory>
#include <string>
#include <vector>

#include "capture/AviCapture.h"
#include "capture/CaptureCtrlr.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/UIWidget.h"
#include "ui/MenuCtrlr.h"
#include "ui/View.h"
#include "ui/Panels.h"

namespace zendra::test {

struct RecordingHost : engine::Host {
    std::vector<std::string> gallery;
    std::vector<engine::ScreenOrientation> orientations;  // every SetOrientation, in order
    engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
    std::string ExternStorDir() override { return ""; }
    void AddImageToGallery(const std::string& path) override { gallery.push_back(path); }
    void ShareText(const std::string&, const std::string&, const std::string&) override {}
    bool OpenUrl(const std::string&) override { return true; }
    void LoadImageFromGallery(const std::string&, const std::string&) override {}
    bool PollMessage(engine::HostMessage&) override { return false; }
    engine::ScreenOrientation Orientation() const override { return orientation; }
    void SetOrientation(engine::ScreenOrientation o) override {
        orientation = o;
        orientations.push_back(o);
    }
};

// Serves a picture whose pixel (x, y) is (x, y, 100 or the camera's clear colour for the alpha
// target) and remembers what it was asked to draw and read.
struct FakeRenderHost : engine::RenderHost {
    std::vector<engine::Camera*> rendered;
    std::vector<const engine::RenderTexture*> readTargets;
    bool fail = false;
    void RenderCamera(engine::Camera& camera) override { rendered.push_back(&camera); }
    bool ReadPixels(const engine::RenderTexture* target, int x, int y, int w, int h, int channels,
                    engine::PixelImage& out) override {
        (void)x, (void)y;
        readTargets.push_back(target);
        if (fail) return false;
        out.width = w;
        out.height = h;
        out.channels = channels;
        out.topDown = false;
        out.pixels.assign(static_cast<size_t>(w) * h * channels, 0);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                uint8_t* p = &out.pixels[(static_cast<size_t>(py) * w + px) * channels];
                p[0] = static_cast<uint8_t>(px);
                p[1] = static_cast<uint8_t>(py);
                p[2] = 100;
                // The transparent-background camera clears to alpha 0; a 4 x 4 "character" in the
                // lower-left corner is opaque.
                if (channels == 4) p[3] = (target && target->withAlpha && (px >= 4 || py >= 4)) ? 0 : 255;
            }
        return true;
    }
};

// One rendered frame: updates, then (after drawing) the end-of-frame routines.
inline void RunFrame() {
    engine::World::Frame(0.02f);
    engine::World::EndOfFrame();
}

// The capture controller and the menu, as the editor scene makes them.
struct CaptureRig {
    CaptureCtrlr* capture = nullptr;
    MenuCtrlr* menu = nullptr;
    engine::GameObject* uiCam = nullptr;

    static CaptureRig Make() {
        CaptureRig r;
        r.uiCam = engine::GameObject::Create("UICam");
        auto* menuGo = engine::GameObject::Create("MenuCtrlr");
        r.menu = menuGo->AddComponent<MenuCtrlr>();
        zendra::Panels::MenuCtrlrScript = r.menu;
        r.menu->NavigatPanel = engine::GameObject::Create("NavigatPanel", menuGo);
        r.menu->PathsModeBtns = engine::GameObject::Create("PathsModeBtns", menuGo);
        for (engine::GameObject* go : {menuGo, r.menu->NavigatPanel, r.menu->PathsModeBtns})
            go->AddComponent<engine::UIWidget>();
        View::Do(ViewAction::NextMode);  // recording is in the paths mode
        auto* go = engine::GameObject::Create("CaptureCtrlr");
        r.capture = go->AddComponent<CaptureCtrlr>();
        r.capture->UICam = r.uiCam;
        return r;
    }
};

// Every grab gets a flat grey picture of the recording's size.
inline void InstallGreyScreenReader() {
    capture::AviCapture::screenReader = [](capture::FrameBuffer& f) {
        std::fill(f.pixels.begin(), f.pixels.end(), uint8_t{128});
        return true;
    };
}

inline bool LogHas(const std::string& text) {
    for (const std::string& line : engine::Log::Tail())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace zendra::test
