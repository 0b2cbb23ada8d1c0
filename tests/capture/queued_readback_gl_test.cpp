// The read-back pipeline: the read of frame N is queued behind its drawing into a ring of pixel
// buffers and encoded from there, and the movie holds the same frames in the same order, byte for
// byte, as the read that waits for each frame. The render command reads a target; the editor's
// record button reads the window, which is swapped and drawn again before the read is mapped.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../render/RenderTestScene.h"
#include "capture/AviCapture.h"
#include "capture/FrameImage.h"
#include "engine/RenderHost.h"
#include "engine/World.h"

using namespace engine;
using namespace zendra::test;
using capture::AviCapture;

namespace {

class QueuedReadbackGlTest : public RenderTest {
protected:
    // Records `frames` frames of a quad that changes colour every frame, drawn into a target (or
    // the window, swapped after each frame as the editor does).
    std::vector<uint8_t> Record(bool queued, bool window, int frames) {
        AviCapture::Reset();
        const int w = window ? kShotW : 64, h = window ? kShotH : 48;
        auto target = window ? nullptr : std::make_shared<RenderTexture>(w, h, false);
        Camera* cam = MakeCamera(Vec3(0, 0, -3));
        cam->targetTexture = target;
        GameObject* quad = MakeMeshObject("quad", QuadMesh(), "unlit", Vec4(1));
        auto mat = quad->GetComponent<MeshRenderer>()->material();
        AviCapture::SetScreenSize(w, h);
        AviCapture::readChannels = 4;
        AviCapture::screenReader = capture::RenderHostReader(target);
        if (queued) AviCapture::grabTarget = [cam] { return cam->targetTexture.get(); };
        AviCapture::PrepareVideo(90);
        int done = 0;
        for (int i = 0; i < frames; ++i) {
            mat->color = Vec4(static_cast<float>(i) / frames, 1.0f - static_cast<float>(i) / frames, 0.5f, 1);
            if (!window) AviCapture::CollectQueuedReads();  // as the render command does before it draws
            RenderHost::current->RenderCamera(*cam);
            AviCapture::AddFrame(cam, [&done] { ++done; });
            World::EndOfFrame();
            if (window) SDL_GL_SwapWindow(gl->window());
        }
        EXPECT_EQ(done, frames);
        std::vector<uint8_t> movie = AviCapture::GetBinary();
        EXPECT_EQ(AviCapture::frameIndex + 1, frames);
        EXPECT_EQ(AviCapture::DroppedFrames(), 0);
        GameObject::Destroy(quad);
        GameObject::Destroy(cam->gameObject());
        AviCapture::Reset();
        return movie;
    }
};

TEST_F(QueuedReadbackGlTest, QueuedReadsMakeTheSameMovieAsWaitingReads) {
    for (bool window : {false, true}) {
        for (int frames : {1, 2, 7}) {  // the last frame is still queued when the movie is assembled
            SCOPED_TRACE(testing::Message() << (window ? "window, " : "target, ") << frames << " frames");
            const std::vector<uint8_t> waiting = Record(false, window, frames);
            const std::vector<uint8_t> queued = Record(true, window, frames);
            ASSERT_GT(waiting.size(), 334u);  // more than an empty movie
            EXPECT_EQ(queued, waiting);
        }
    }
}

}  // namespace
