// Every wearable hat rests on every character type's head above the eyes: each type is drawn
// from the front with each hat and without, and the lowest row the hat changes must lie above
// the eye line (half-way up the head as drawn). A few pictures go to build/test-shots.

#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "app/EditorScene.h"
#include "appearance/HatsLoader.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "rig/TrsRestorer.h"
#include "tests/render/RenderTestScene.h"

namespace {

using zendra::SM;
using zendra::app::EditorScene;

constexpr int kW = 320, kH = 240;
const engine::Vec4 kBackground(1, 0, 1, 1);  // magenta: no character or hat has it

class HatsFitGlTest : public zendra::test::RenderTest {
protected:
    static void SetUpTestSuite() { StartGl(kW, kH); }
    static bool IsBackground(const engine::PixelImage& img, int x, int y) {
        const engine::Vec4 c = At(img, x, y);
        return c.r > 240 && c.g < 15 && c.b > 240;
    }
    static bool Differs(const engine::PixelImage& a, const engine::PixelImage& b, int x, int y) {
        const engine::Vec4 d = glm::abs(At(a, x, y) - At(b, x, y));
        return d.r + d.g + d.b > 30.0f;
    }
};

TEST_F(HatsFitGlTest, EveryWearableHatRestsAboveTheEyesOfEveryType) {
    engine::Screen::width = kW;
    engine::Screen::height = kH;
    EditorScene scene = EditorScene::Build();
    for (int i = 0; i < 3; ++i) engine::World::Frame(0.02f);
    scene.uiRoot->SetActive(false);
    zendra::AnimsController* c = SM::CurrAnimController();
    ASSERT_TRUE(c && c->Hat && SM::HatsStoreScript && SM::TrsRestore);
    for (zendra::AnimsController* other : SM::AnimsControllers)
        if (other != c) other->gameObject()->SetActive(false);
    // Straight at the face, without perspective: a row is a height.
    engine::Camera* cam = scene.camera;
    cam->orthographic = true;
    cam->orthographicSize = 0.75f;
    cam->clearFlags = engine::ClearFlags::SolidColor;
    cam->backgroundColor = kBackground;

    int checked = 0, types = 0;
    for (int type = 0; type < 32 && SM::TrsRestore->Def(type); ++type, ++types) {
        SCOPED_TRACE("type " + std::to_string(type));
        SM::SetPersType(type);
        SM::SetupHat(0);
        engine::World::Frame(0.02f);
        // The crown of a big head and a tall hat both fit: the view's middle is the head's top.
        const engine::Vec3 head = c->bones[4]->position();
        cam->transform()->SetPosition(head + engine::Vec3(0, 0.45f, 6.0f));
        cam->transform()->SetRotation(engine::QuatFromEuler(engine::Vec3(0, 180, 0)));
        const engine::PixelImage bare = Frame();
        // The head as drawn: its foot is the head bone, its top where its middle column ends going
        // up (ears and antennas stand at the sides, the number label floats clear above).
        const engine::Vec3 foot = cam->WorldToScreenPoint(head);
        const int mid = static_cast<int>(foot.x);
        int top = static_cast<int>(foot.y) + 1;
        while (top + 1 < kH && !IsBackground(bare, mid, top + 1)) ++top;
        ASSERT_GT(top, static_cast<int>(foot.y) + 4) << "no head drawn";
        const float eyes = (foot.y + static_cast<float>(top)) * 0.5f;
        for (int hat = 1; hat < static_cast<int>(SM::HatsStoreScript->HatsInfos.size()); ++hat) {
            SM::SetupHat(hat);
            if (!c->Hat->activeSelf()) continue;  // not offered for wearing
            SCOPED_TRACE("hat " + SM::HatsStoreScript->HatsInfos[static_cast<size_t>(hat)].PropMeshResource);
            engine::World::Frame(0.02f);
            const engine::PixelImage worn = Frame();
            int lowest = -1;
            for (int y = 0; y < kH && lowest < 0; ++y)
                for (int x = 0; x < kW && lowest < 0; ++x)
                    if (Differs(bare, worn, x, y)) lowest = y;
            ASSERT_GE(lowest, 0) << "the hat is not seen";
            EXPECT_GT(static_cast<float>(lowest), eyes) << "the hat reaches down to the eyes";
            if (static_cast<float>(lowest) <= eyes) {
                SavePng(bare, "hat_fail_bare");
                SavePng(worn, "hat_fail_worn");
            }
            if ((type == 5 || type == 15) && hat <= 3) SavePng(worn, "hat_type" + std::to_string(type) + "_" + std::to_string(hat));
            ++checked;
        }
    }
    EXPECT_EQ(types, 17);
    EXPECT_GE(checked, 17 * 9);
}

}  // namespace
