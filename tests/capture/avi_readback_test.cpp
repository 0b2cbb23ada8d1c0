// The read-back layouts of the movie writer and keeping its encoder between recordings.

#include "CaptureTestScene.h"
#include "TestSupport.h"

namespace zendra::test {
namespace {

using capture::AviCapture;

class AviReadbackTest : public ZendraTest {
protected:
    // Records `frames` frames of a gradient through the end-of-frame routine, as the capture
    // controller does, reading them in `channels` layout.
    std::vector<uint8_t> Record(int channels, int frames) {
        AviCapture::readChannels = channels;
        AviCapture::workerThreads = 2;
        AviCapture::SetScreenSize(40, 30);
        AviCapture::screenReader = [](capture::FrameBuffer& f) {
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    uint8_t* p = &f.pixels[(static_cast<size_t>(y) * f.width + x) * f.channels];
                    p[0] = static_cast<uint8_t>(x * 6);
                    p[1] = static_cast<uint8_t>(y * 8);
                    p[2] = static_cast<uint8_t>(x + y);
                    if (f.channels == 4) p[3] = 7;  // whatever alpha the target holds
                }
            return true;
        };
        AviCapture::PrepareVideo(90);
        auto* owner = engine::GameObject::Create("owner")->AddComponent<CaptureCtrlr>();
        for (int i = 0; i < frames; ++i) {
            AviCapture::AddFrame(owner, nullptr);
            engine::World::EndOfFrame();
        }
        return AviCapture::GetBinary();
    }
};

TEST_F(AviReadbackTest, RgbaReadBackGivesTheSameMovieAsRgb) {
    const auto rgb = Record(3, 3);
    const auto rgba = Record(4, 3);
    ASSERT_GT(rgb.size(), 334u);
    EXPECT_EQ(rgb, rgba);
}

TEST_F(AviReadbackTest, ASecondRecordingOfTheSameSizeStartsAfresh) {
    const auto first = Record(4, 2);
    // A grab that arrives after the movie was written belongs to no movie.
    AviCapture::AddFrame();
    const auto second = Record(4, 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(AviCapture::frameIndex, 1);
}

}  // namespace
}  // namespace zendra::test
