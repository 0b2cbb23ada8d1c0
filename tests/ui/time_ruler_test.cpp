// The paths mode's time ruler shows the scene as the movie shows it: at a movie frame picked on
// the ruler every character's bones and place equal those the recording reaches at that frame,
// with eased and retimed keys, and nothing plays meanwhile.

#include <gtest/gtest.h>

#include <vector>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "assembly/SceneSetup.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIWidget.h"
#include "engine/World.h"
#include "TestSupport.h"
#include "ui/TimeRuler.h"

namespace zendra {
namespace {

using engine::Vec3;

class TimeRulerTest : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        scene = BuildEditorScene();
        for (int i = 0; i < 5; ++i) engine::World::Frame(1.0f / 30.0f);
        ASSERT_GE(SM::ValidCharsCount, 2);
        // Character 1 walks a path with a clip of three keys, one bouncing and one stretched.
        AnimsController* a = SM::AnimsControllers[0];
        AnimClass* clip = a->CurrClip();
        ASSERT_NE(clip, nullptr);
        clip->RotsFramesList.push_back(clip->RotsFramesList[0]);
        clip->PosFramesList.push_back(clip->PosFramesList[0] + Vec3(0, 0.4f, 0));
        for (size_t b = 0; b < clip->RotsFramesList[1].size(); ++b)
            clip->RotsFramesList[1][b] = engine::QuatFromEuler(Vec3(25.0f, 8.0f * b, -10.0f));
        KeyTiming bounce, slow;
        bounce.ease = EaseKind::BounceOut;
        slow.duration = 2.5f;
        clip->SetTiming(0, bounce);
        clip->SetTiming(1, slow);
        a->AnimStructs[0].OnPath = true;
        Vec3 start = SM::AnimsPaths[0].PathNodePoses[0];
        SM::AnimsPaths[0].PathNodePoses = {start, start + Vec3(2, 0, 3), start + Vec3(4, 0, 0)};
        TimelineClass::SingleAnimation = false;
        TimelineClass::SteppedMode = false;
        ruler = BuildTimeRuler(engine::GameObject::Create("UI"));
    }

    struct Shown {
        std::vector<BoneRots> rots;
        std::vector<Vec3> places;
    };
    static Shown Scene() {
        Shown s;
        for (int i = 0; i < SM::ValidCharsCount; ++i) {
            AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
            BoneRots r;
            for (size_t b = 0; b < r.size(); ++b) r[b] = c->bones[b]->localRotation.value();
            s.rots.push_back(r);
            s.places.push_back(c->gameObject()->transform().position());
        }
        return s;
    }

    EditorSceneObjects scene;
    TimeRuler* ruler = nullptr;
};

TEST_F(TimeRulerTest, FramePickedOnTheRulerIsTheMoviesFrame) {
    const int total = TimeRuler::MovieFrames();
    ASSERT_EQ(total, SM::AnimsControllers[0]->TotalFrames());
    const std::vector<int> picks = {1, 6, 13, total};
    std::vector<Shown> picked;
    for (int f : picks) {
        ruler->ShowFrame(f);
        EXPECT_EQ(ruler->frame, f);
        EXPECT_FALSE(TimelineClass::Play);
        picked.push_back(Scene());
    }
    // The walk went somewhere and the pose changed between the picks.
    EXPECT_GT(glm::length(picked.back().places[0] - picked.front().places[0]), 0.5f);
    EXPECT_NE(picked[1].rots[0][2], picked[2].rots[0][2]);
    ruler->ShowFrame(total + 50);
    EXPECT_EQ(ruler->frame, total);  // the movie's end at most

    // The recording: every character enters its first entry, then one step per movie frame.
    TimelineClass::RecordVideo = true;
    for (int i = 0; i < SM::ValidCharsCount; ++i) {
        SM::AnimsControllers[static_cast<size_t>(i)]->inbetwNum = 0.0f;
        SM::AnimsControllers[static_cast<size_t>(i)]->SelectAnimation(0);
    }
    size_t next = 0;
    for (int k = 1; k <= total && next < picks.size(); ++k) {
        for (int i = 0; i < SM::ValidCharsCount; ++i) SM::AnimsControllers[static_cast<size_t>(i)]->Play();
        if (k != picks[next]) continue;
        const Shown movie = Scene();
        for (size_t i = 0; i < movie.rots.size(); ++i) {
            for (size_t b = 0; b < movie.rots[i].size(); ++b)
                ASSERT_EQ(picked[next].rots[i][b], movie.rots[i][b]) << "frame " << k << " character " << i << " bone " << b;
            ASSERT_TRUE(test::VecNear(picked[next].places[i], movie.places[i], 1e-5f)) << "frame " << k << " character " << i;
        }
        ++next;
    }
    EXPECT_EQ(next, picks.size());
}

}  // namespace
}  // namespace zendra
